/*
 * Builds the settings table on first use and hands it out as shared, read-only data, with a hash
 * that turns a key name into its place in the table. Each entry starts in key() and may pass
 * through bounded(), between() or colour(), which add the members its rule needs. buildKeys()
 * strings the entries together in file order, calls appendLineBlock() once per line block, then
 * fills in the bounds of the frame positions in a last pass. Limits that depend on the screen are
 * kept symbolic and become numbers only in SettingLimit::on(), so one table serves any desktop
 * size. No settings text is parsed here: the entries only describe how that is to be done.
 */
#include "SettingsKeys.h"

#include <QHash>

namespace {

using Plus = SettingLimit::Plus;
using T = SettingTarget;
using R = SettingRule;
using K = SettingKind;

// A double holds whole-number bounds such as 65535 exactly and also carries the fractional ones of
// JumpBase, 0.1 and 1.0.
SettingLimit fixed(double value)
{
    return SettingLimit {value, Plus::Nothing};
}

// Records the offset and a marker, not a width: the screen is unknown while the table is built.
// With no argument the limit is the full width; screenWidth(-2) gives 1918 on a desktop 1920 wide.
SettingLimit screenWidth(double offset = 0.0)
{
    return SettingLimit {offset, Plus::ScreenWidth};
}

// The counterpart for vertical limits; on() adds the height that is current at the time of the
// call.
SettingLimit screenHeight(double offset = 0.0)
{
    return SettingLimit {offset, Plus::ScreenHeight};
}

// The bounds records of the controller: the value outside them becomes the start value.
struct Record
{
    SettingLimit low;
    SettingLimit high;
    // Kept apart from the bounds because it need not be the nearer one: with rowsHeig a height of
    // 101 becomes 30, whereas clamping would give 100.
    SettingLimit start;
};

// Both 0 and 5 lines lead to 4, the start value, so too small a number does not become 1.
const Record rowsNumb {fixed(1), fixed(4), fixed(4)};
const Record rowsHeig {fixed(0), fixed(100), fixed(30)};
// Negative spacing is valid down to -20; -21 falls outside and gives 0.
const Record rowsSpac {fixed(-20), fixed(200), fixed(0)};
// On a desktop 1920 wide this is 100..1918 with start 1918. The widths have "-1" as default text,
// which lies below 100 on purpose of the rule: it turns into the start value and so means "as wide
// as the screen allows". The lower bound must stay above -1 for that to work.
const Record rowsWidt {fixed(100), screenWidth(-2), screenWidth(-2)}; // basW = width - 2

// Sets the members that every key has and leaves the others at the defaults of SettingKey: line
// -1, decimals -1, no fallback and all three limits 0. A key whose rule uses low and high must
// therefore also go through between() or bounded(); otherwise its range would be 0..0. The feeds
// text is a description only, and nothing here ties it to the state it names.
SettingKey key(const QString &name, K kind, T target, R rule, const QString &defaultText,
               const QString &comment, const QString &feeds)
{
    SettingKey k;
    k.name = name;
    k.kind = kind;
    k.target = target;
    k.rule = rule;
    k.defaultText = defaultText;
    k.comment = comment;
    k.feeds = feeds;
    return k;
}

// For keys under StartValueOutside, the one rule that needs a start value. The entry is taken by
// value, so the result of key() can be wrapped directly in the list expressions below. The record
// does not touch defaultText: a new default for such a key has to be changed in both places, as
// with OscPort, which holds "53535" as text and 53535 as start.
SettingKey bounded(SettingKey k, const Record &record)
{
    k.low = record.low;
    k.high = record.high;
    k.start = record.start;
    return k;
}

// For keys under Clamped and UnchangedOutside. The start limit stays 0, which does no harm as
// neither rule uses it; a key under StartValueOutside built this way would jump to 0 instead of
// its default.
SettingKey between(SettingKey k, SettingLimit low, SettingLimit high)
{
    k.low = low;
    k.high = high;
    return k;
}

// Colours are always AsRead, so the fallback decides what unreadable text gives. It is separate
// from defaultText: Row1TextColo has the default "#ffffff", yet with bad text it takes the current
// text colour, whatever that is by then. WindBack alone goes back to its own default.
SettingKey colour(const QString &name, T target, ColourFallback fallback,
                  const QString &defaultText, const QString &comment, const QString &feeds)
{
    SettingKey k = key(name, K::Colour, target, R::AsRead, defaultText, comment, feeds);
    k.fallback = fallback;
    return k;
}

// The block of one display line; row 0 is the all-lines record.
void appendLineBlock(QList<SettingKey> &keys, int row)
{
    // The row number makes the names unique, for example Row0Heig and Row4Heig, while the targets
    // are the same in every block.
    const QString prefix = QStringLiteral("Row") + QString::number(row);
    const QString record = QStringLiteral("objRow") + QString::number(row);
    const QString indent = QStringLiteral("     ");
    const QString tops[] = {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("30"),
                            QStringLiteral("60"), QStringLiteral("90")};

    // Collected in a list of its own so that the loop at the end numbers this row's keys and no
    // others.
    QList<SettingKey> block;
    // The rules differ from key to key on purpose of what a bad number should do: a font size of 0
    // leaves the font as it is, an outline of 31 is brought to 30, and a height of 101 goes to the
    // start value 30. The order of the entries is the order in the file.
    block << colour(prefix + QStringLiteral("BackColo"), T::LineBackColour,
                    ColourFallback::CurrentBack, QStringLiteral("#000000"),
                    QStringLiteral("line ") + QString::number(row)
                        + QStringLiteral(" background color"),
                    record + QStringLiteral(".colB"))
          << key(prefix + QStringLiteral("FontItal"), K::Boolean, T::LineFontItalic, R::AsRead,
                 QStringLiteral("false"), indent + QStringLiteral("font italic"),
                 record + QStringLiteral(".font italic"))
          << key(prefix + QStringLiteral("FontName"), K::FontFamily, T::LineFontFamily, R::AsRead,
                 QStringLiteral("?"), indent + QStringLiteral("font"),
                 record + QStringLiteral(".font family"))
          << between(key(prefix + QStringLiteral("FontSize"), K::Integer, T::LineFontSize,
                         R::UnchangedOutside, QStringLiteral("22"),
                         indent + QStringLiteral("font size"),
                         record + QStringLiteral(".font point size")),
                     fixed(1), fixed(200))
          << between(key(prefix + QStringLiteral("FontWeig"), K::Integer, T::LineFontWeight,
                         R::UnchangedOutside, QStringLiteral("50"),
                         indent + QStringLiteral("font weight"),
                         record + QStringLiteral(".font weight (0-99: 50 normal, 75 bold)")),
                     fixed(0), fixed(99))
          << bounded(key(prefix + QStringLiteral("Heig"), K::Integer, T::LineHeight,
                         R::StartValueOutside, QStringLiteral("30"),
                         indent + QStringLiteral("height"),
                         record + QStringLiteral(".heig and .savH")),
                     rowsHeig)
          << between(key(prefix + QStringLiteral("Hori"), K::Integer, T::LineHorizontal, R::Clamped,
                         QStringLiteral("0"),
                         indent + QStringLiteral("alignment hori. (left=-1,center=0,right=1)"),
                         record + QStringLiteral(".hori")),
                     fixed(-1), fixed(1))
          << between(key(prefix + QStringLiteral("Outl"), K::Integer, T::LineOutline, R::Clamped,
                         QStringLiteral("0"), indent + QStringLiteral("outline thickness"),
                         record + QStringLiteral(".outl")),
                     fixed(0), fixed(30))
          << colour(prefix + QStringLiteral("OutlColo"), T::LineOutlineColour,
                    ColourFallback::CurrentOutline, QStringLiteral("#ffff00"),
                    indent + QStringLiteral("outline color"), record + QStringLiteral(".colO"))
          << between(key(prefix + QStringLiteral("Rota"), K::Decimal, T::LineRotation, R::Clamped,
                         QStringLiteral("0"), indent + QStringLiteral("rotation"),
                         record + QStringLiteral(".rota")),
                     fixed(-5), fixed(5))
          << key(prefix + QStringLiteral("Show"), K::Boolean, T::LineShown, R::TrueOrFalse,
                 QStringLiteral("true"), indent + QStringLiteral("shown"),
                 record + QStringLiteral(".show")
                     + (row > 0 ? QStringLiteral(", radShedSho") + QString::number(row)
                                : QString()));
    // Line 4 has no bottom spacing.
    if (row < 4) {
        // Added between Show and TextColo to keep the file order, which is why the block is built
        // in three steps. Rows 0 to 3 thus have 17 keys and row 4 has 16.
        block << bounded(key(prefix + QStringLiteral("Spac"), K::Integer, T::LineSpacing,
                             R::StartValueOutside, QStringLiteral("0"),
                             indent + QStringLiteral("spacing"),
                             record + QStringLiteral(".spac and .savS")),
                         rowsSpac);
    }
    // Left and top are clamped to the full screen extent, without regard to the line's own size:
    // on 1920 x 1080 a top of 1080 is still accepted by these bounds.
    block << colour(prefix + QStringLiteral("TextColo"), T::LineTextColour,
                    ColourFallback::CurrentText, QStringLiteral("#ffffff"),
                    indent + QStringLiteral("text colour"), record + QStringLiteral(".colF"))
          << between(key(prefix + QStringLiteral("Vert"), K::Integer, T::LineVertical, R::Clamped,
                         QStringLiteral("0"),
                         indent + QStringLiteral("alignment vert. (top=1,center=0,bottom=-1)"),
                         record + QStringLiteral(".vert")),
                     fixed(-1), fixed(1))
          << bounded(key(prefix + QStringLiteral("Widt"), K::Integer, T::LineWidth,
                         R::StartValueOutside, QStringLiteral("-1"),
                         indent + QStringLiteral("width"), record + QStringLiteral(".widt")),
                     rowsWidt)
          << between(key(prefix + QStringLiteral("-X"), K::Integer, T::LineLeft, R::Clamped,
                         QStringLiteral("0"), indent + QStringLiteral("left (always 0)"),
                         record + QStringLiteral(".x")),
                     fixed(0), screenWidth())
          << between(key(prefix + QStringLiteral("-Y"), K::Integer, T::LineTop, R::Clamped,
                         tops[row], indent + QStringLiteral("top"), record + QStringLiteral(".y")),
                     fixed(0), screenHeight());
    // key() left line at -1, and the target alone does not tell which of the five blocks is meant.
    // Without this step Row1Heig and Row2Heig would differ in name only.
    for (SettingKey &k : block)
        k.line = row;
    keys << block;
}

// The order of the entries is the file order and also gives the indexes that settingsKeyIndex()
// returns. The count is 15 keys up to Menu-Y, 4 x 17 + 16 = 84 in the line blocks and 28 after
// them, 127 in all. Adding or removing a key means changing settingsKeyCount as well.
QList<SettingKey> buildKeys()
{
    QList<SettingKey> keys;
    // The two centre keys are NotRead, so their zero limits play no part. Height and width of a
    // frame stand before its left and top, whose rules measure against the frame's size at that
    // moment. The grid height runs from 7 * 18 + 34 = 160, which is also its default, to 16 * 18 +
    // 34 = 322.
    keys << key(QStringLiteral("Cent-H"), K::Integer, T::DisplayCentreX, R::NotRead,
                QStringLiteral("-1"), QStringLiteral("center left"), QStringLiteral("gRowsHcen"))
         << key(QStringLiteral("Cent-V"), K::Integer, T::DisplayCentreY, R::NotRead,
                QStringLiteral("-1"), QStringLiteral("center top"), QStringLiteral("gRowsVcen"))
         << between(key(QStringLiteral("Grid-H"), K::Integer, T::GridHeight, R::Clamped,
                        QStringLiteral("160"), QStringLiteral("grid frame height"),
                        QStringLiteral("diaGrid.iH")),
                    fixed(gridLeastHeight), fixed(gridMostHeight))
         << between(key(QStringLiteral("Grid-W"), K::Integer, T::GridWidth, R::Clamped,
                        QStringLiteral("1278"), QStringLiteral("grid frame width"),
                        QStringLiteral("diaGrid.iW")),
                    fixed(gridLeastWidth), screenWidth(-2))
         << key(QStringLiteral("Grid-X"), K::Integer, T::GridLeft, R::PlacedIfNegative,
                QStringLiteral("-1"), QStringLiteral("grid frame left"),
                QStringLiteral("diaGrid.iX"))
         << key(QStringLiteral("Grid-Y"), K::Integer, T::GridTop, R::PlacedIfNegative,
                QStringLiteral("-1"), QStringLiteral("grid frame top"),
                QStringLiteral("diaGrid.iY"))
         << key(QStringLiteral("GridFontFami"), K::FontFamily, T::GridFontFamily, R::AsRead,
                QStringLiteral("?"), QStringLiteral("grid font"),
                QStringLiteral("gGridFont family"))
         << between(key(QStringLiteral("GridFontSize"), K::Integer, T::GridFontSize, R::Clamped,
                        QStringLiteral("9"), QStringLiteral("grid font size"),
                        QStringLiteral("gGridFont point size")),
                    fixed(8), fixed(16));
    SettingKey jump = between(key(QStringLiteral("JumpBase"), K::Decimal, T::JumpStep, R::Clamped,
                                  QStringLiteral("0.2"), QStringLiteral("jump base (1/10 sec.)"),
                                  QStringLiteral("gJumpBase, spiJumpBase")),
                              fixed(0.1), fixed(1.0));
    // No helper sets decimals, so the entry is held in a variable and must be completed before it
    // is appended, since the list takes a copy.
    jump.decimals = 1; // the jump spin box shows one decimal
    keys << jump
         << bounded(key(QStringLiteral("Lang"), K::Integer, T::Language, R::StartValueOutside,
                        QStringLiteral("0"),
                        QStringLiteral("0=english,1=other (from Kivra_Lang.txt)"),
                        QStringLiteral("gLang, radLangEngl / radLangOthe")),
                    Record {fixed(0), fixed(1), fixed(0)})
         << key(QStringLiteral("MenuLink"), K::Boolean, T::MenuLink, R::AsRead,
                QStringLiteral("true"), QStringLiteral("menu linked to grid"),
                QStringLiteral("diaGrid.bLink, butGridLink icon"))
         << between(key(QStringLiteral("Menu-H"), K::Integer, T::MenuHeight, R::Clamped,
                        QStringLiteral("40"), QStringLiteral("menu height"),
                        QStringLiteral("fraMenu.iH")),
                    fixed(barLeastHeight), fixed(barMostHeight))
         << between(key(QStringLiteral("Menu-W"), K::Integer, T::MenuWidth, R::Clamped,
                        QStringLiteral("236"), QStringLiteral("menu width"),
                        QStringLiteral("fraMenu.iW")),
                    fixed(barLeastWidth), fixed(barMostWidth))
         << key(QStringLiteral("Menu-X"), K::Integer, T::MenuLeft, R::PlacedIfNegative,
                QStringLiteral("-1"), QStringLiteral("menu left"), QStringLiteral("fraMenu.iX"))
         << key(QStringLiteral("Menu-Y"), K::Integer, T::MenuTop, R::PlacedIfNegative,
                QStringLiteral("-1"), QStringLiteral("menu top"), QStringLiteral("fraMenu.iY"));
    // Row 0 comes first, then the lines in order, so Row0BackColo has index 15 and Row1BackColo
    // index 32.
    for (int row = 0; row <= 4; ++row)
        appendLineBlock(keys, row);
    // The display frame's defaults fit together: width "-1" becomes the screen width less 2 and
    // left is 1, so on 1920 the frame covers 1 to 1919 with one pixel free on either side. Ports
    // outside their range go to the start value, not to the nearest bound: an OscPort of 80 gives
    // 53535, not 1024.
    keys << bounded(key(QStringLiteral("RowsHone"), K::Integer, T::LinesHeight,
                        R::StartValueOutside, QStringLiteral("30"),
                        QStringLiteral("height of one line"), QStringLiteral("objRowsHeig.valu")),
                    rowsHeig)
         << bounded(key(QStringLiteral("RowsNumb"), K::Integer, T::LinesCount, R::StartValueOutside,
                        QStringLiteral("4"), QStringLiteral("number of lines (min=1,max=4)"),
                        QStringLiteral("objRowsNumb.valu")),
                    rowsNumb)
         << bounded(key(QStringLiteral("RowsSpac"), K::Integer, T::LinesSpacing,
                        R::StartValueOutside, QStringLiteral("0"),
                        QStringLiteral("space between lines"), QStringLiteral("objRowsSpac.valu")),
                    rowsSpac)
         << between(key(QStringLiteral("Rows-H"), K::Integer, T::DisplayHeight, R::Clamped,
                        QStringLiteral("120"), QStringLiteral("display frame height"),
                        QStringLiteral("fraRows.iH")),
                    fixed(0), screenHeight())
         << bounded(key(QStringLiteral("Rows-W"), K::Integer, T::DisplayWidth, R::StartValueOutside,
                        QStringLiteral("-1"), QStringLiteral("display frame width"),
                        QStringLiteral("fraRows.iW")),
                    rowsWidt)
         << key(QStringLiteral("Rows-X"), K::Integer, T::DisplayLeft, R::FramePosition,
                QStringLiteral("1"), QStringLiteral("display frame left"),
                QStringLiteral("fraRows.iX"))
         << key(QStringLiteral("Rows-Y"), K::Integer, T::DisplayTop, R::FramePosition,
                QStringLiteral("1"), QStringLiteral("display frame top"),
                QStringLiteral("fraRows.iY"))
         << key(QStringLiteral("TextSecoItal"), K::Boolean, T::SecondLineItalic, R::AsRead,
                QStringLiteral("false"), QStringLiteral("Second text line in italic"),
                QStringLiteral("gSecoItal, chkSecoItal"))
         << key(QStringLiteral("TextSecoText"), K::Boolean, T::SecondLineText, R::AsRead,
                QStringLiteral("false"),
                QStringLiteral("Single text line displayed on second line"),
                QStringLiteral("gSecoText, chkSecoText"))
         << colour(QStringLiteral("WindBack"), T::ScreenColour, ColourFallback::KeyDefault,
                   QStringLiteral("#000000"), QStringLiteral("screen background color"),
                   QStringLiteral("gWindBack"))
         << key(QStringLiteral("CueBlind"), K::Boolean, T::CueBlind, R::TrueOrFalse,
                QStringLiteral("false"),
                QStringLiteral("go to, find and a click cue the next title, the display stays"),
                QStringLiteral("gCueBlind, chkCueBlind"))
         << key(QStringLiteral("BlankStep"), K::Boolean, T::BlankBetween, R::TrueOrFalse,
                QStringLiteral("true"), QStringLiteral("a blank step between two titles"),
                QStringLiteral("gBlankStep, chkBlankStep"))
         << key(QStringLiteral("RemoteKeys"), K::Boolean, T::RemoteKeys, R::TrueOrFalse,
                QStringLiteral("false"),
                QStringLiteral("presenter remote: Page Down/Up step, b and . hide/show"),
                QStringLiteral("gRemoteKeys, chkRemoteKeys"))
         << key(QStringLiteral("OscOn"), K::Boolean, T::OscOn, R::TrueOrFalse,
                QStringLiteral("false"), QStringLiteral("show control by OSC"),
                QStringLiteral("gOscOn, chkOscOn"))
         << bounded(key(QStringLiteral("OscPort"), K::Integer, T::OscPort, R::StartValueOutside,
                        QStringLiteral("53535"), QStringLiteral("OSC UDP port"),
                        QStringLiteral("gOscPort, spiOscPort")),
                    Record {fixed(1024), fixed(65535), fixed(53535)})
         << key(QStringLiteral("OscListen"), K::Text, T::OscListen, R::AsRead,
                QStringLiteral("127.0.0.1"), QStringLiteral("OSC: address listened on"),
                QStringLiteral("gOscListen, ediOscListen"))
         << key(QStringLiteral("OscAllow"), K::Text, T::OscAllow, R::AsRead, QString(),
                QStringLiteral("OSC: senders allowed, by address (empty: the address listened on)"),
                QStringLiteral("gOscAllow, ediOscAllow"))
         << key(QStringLiteral("OscFeedback"), K::Text, T::OscFeedback, R::AsRead, QString(),
                QStringLiteral("OSC: feedback to host:port, separated by blanks"),
                QStringLiteral("gOscFeedback, ediOscFeedback"))
         << key(QStringLiteral("FeedOn"), K::Boolean, T::FeedOn, R::AsRead, QStringLiteral("false"),
                QStringLiteral("live title feed for devices on"), QStringLiteral("gFeedOn"))
         << bounded(key(QStringLiteral("FeedPort"), K::Integer, T::FeedPort, R::StartValueOutside,
                        QStringLiteral("8080"), QStringLiteral("live feed port (1-65535)"),
                        QStringLiteral("gFeedPort")),
                    Record {fixed(1), fixed(65535), fixed(8080)})
         << key(QStringLiteral("FeedAddr"), K::Address, T::FeedAddress, R::AsRead,
                QStringLiteral("127.0.0.1"),
                QStringLiteral("live feed address to listen on (127.0.0.1: this computer)"),
                QStringLiteral("gFeedAddr"))
         << bounded(key(QStringLiteral("FeedMaxi"), K::Integer, T::FeedMaxDevices,
                        R::StartValueOutside, QStringLiteral("2000"),
                        QStringLiteral("live feed: most devices at once"),
                        QStringLiteral("gFeedMaxi")),
                    Record {fixed(1), fixed(100000), fixed(2000)})
         << key(QStringLiteral("MqttHost"), K::Address, T::BrokerHost, R::AsRead, QString(),
                QStringLiteral("MQTT broker address (empty: no broker)"),
                QStringLiteral("gMqttHost"))
         << bounded(key(QStringLiteral("MqttPort"), K::Integer, T::BrokerPort, R::StartValueOutside,
                        QStringLiteral("1883"), QStringLiteral("MQTT broker port (1-65535)"),
                        QStringLiteral("gMqttPort")),
                    Record {fixed(1), fixed(65535), fixed(1883)})
         << key(QStringLiteral("MqttPrfx"), K::Text, T::BrokerPrefix, R::AsRead,
                QStringLiteral("kivra"), QStringLiteral("MQTT topic prefix: <prefix>/<show>/shown"),
                QStringLiteral("gMqttPrfx"))
         << key(QStringLiteral("MqttUser"), K::Text, T::BrokerUser, R::AsRead, QString(),
                QStringLiteral("MQTT user (the password is never kept in a file)"),
                QStringLiteral("gMqttUser"))
         // Appended after the first keys, so that older files still read: without them a
         // show keeps the automatic audience screen and the operator's view.
         << key(QStringLiteral("ScreAudi"), K::Text, T::AudienceScreen, R::AsRead,
                QStringLiteral("automatic"),
                QStringLiteral("audience screen: automatic or a screen's identity"),
                QStringLiteral("gScreAudi"))
         << key(QStringLiteral("ViewShow"), K::Boolean, T::OperatorView, R::TrueOrFalse,
                QStringLiteral("true"), QStringLiteral("operator's view of the audience image"),
                QStringLiteral("gViewShow"));
    // The frame positions are bounded by the screen through their rule.
    for (SettingKey &k : keys) {
        // Catches the six left and top keys of grid, menu and display, which were made with key()
        // alone and still have the range 0..0. The left and top of a text line are Clamped and
        // already have their bounds.
        if (k.rule == R::FramePosition || k.rule == R::PlacedIfNegative) {
            // A new frame whose left edge gets one of these rules must be added here, or it would
            // be bounded by the height of the screen.
            const bool left =
                k.target == T::GridLeft || k.target == T::MenuLeft || k.target == T::DisplayLeft;
            k.low = fixed(0);
            // The upper bound is the whole extent, as the frame's size is not known here; the rule
            // itself takes it off. For a grid 1278 wide on 1920 that leaves 0..642. Likewise the
            // default -1 of the PlacedIfNegative keys lies below low, so the sign has to be looked
            // at before clamping.
            k.high = left ? screenWidth() : screenHeight();
        }
    }
    return keys;
}

} // namespace

// Turns a limit into a number for the given screen, afresh at each call, so a changed desktop size
// needs no new table. Offset -2 with ScreenWidth on 1920 gives 1918; a fixed limit ignores the
// screen.
double SettingLimit::on(const ScreenBounds &screen) const
{
    switch (plus) {
    case Plus::ScreenWidth:
        return offset + screen.width;
    case Plus::ScreenHeight:
        return offset + screen.height;
    // Leads to the plain offset below. With no default branch, compilers can warn when a new Plus
    // value is not handled.
    case Plus::Nothing:
        break;
    }
    return offset;
}

// The reference stays valid until the program's statics are destroyed, so callers may keep it or
// pointers to entries.
const QList<SettingKey> &settingsKeys()
{
    // Built by the first caller; C++ makes other threads wait until it is ready. The bounds
    // records above must be initialised by then, so do not call this from the initialiser of a
    // global object in another source file.
    static const QList<SettingKey> keys = buildKeys();
    return keys;
}

// Index 0 is a real key, Cent-H, so test the result against -1 and not for zero. Case counts:
// "Lang" is found, "lang" gives -1.
int settingsKeyIndex(const QString &name)
{
    // Filled once, on the first lookup, and calls settingsKeys(), which builds the table if need
    // be. It holds positions, which stay right because the table does not change afterwards.
    static const QHash<QString, int> index = [] {
        QHash<QString, int> h;
        const QList<SettingKey> &keys = settingsKeys();
        // Names must be unique: for a repeated name insert() replaces the earlier index, and the
        // first of the two entries could no longer be found by name.
        for (int i = 0; i < keys.size(); ++i)
            h.insert(keys.at(i).name, i);
        return h;
    }();
    return index.value(name, -1);
}
