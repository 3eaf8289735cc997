/*
 * Reads settings text into SettingsValues and writes the values back as commented key=value lines,
 * both driven by the table settingsKeys(). Reading splits the text into lines, finds each key, and
 * lets applySetting() check and store the value by the key's kind and rule; slips become problems
 * in the outcome, not failures. Writing takes each value through settingValueText(), which gives
 * text the reader accepts. Small accessors map a key's target to its field for both directions.
 * Frames are brought back onto their screens after the last key, because a position may be read
 * before the size it depends on.
 */
#include "SettingsFile.h"

#include "OutsideFile.h"
#include "WholeFileWrite.h"

#include <QFileInfo>
#include <QStringView>
#include <algorithm>
#include <arpa/inet.h>
#include <climits>
#include <cmath>
#include <iterator>

namespace {

constexpr int keyValueWidth = 39; // the apostrophe stands in column 40
constexpr int quotedLength = 48; // what a problem text quotes of a key or a value

// The white-space steps of a title line, and only those: trim, tabs to blanks, each run of
// blanks to one. Settings lines hold no titles, so the style tags are left alone and no
// tag state is read or changed; brackets are left as they are, since only a font family
// could hold one and it must read back as written.
QString settingsLineWhiteSpace(QStringView line)
{
    const QStringView trimmed = line.trimmed();
    QString out;
    out.reserve(trimmed.size());
    for (QChar c : trimmed) {
        // A tab turns into a blank before the test for a run, so a tab followed by a blank leaves
        // one blank, not two.
        if (c == u'\t')
            c = u' ';
        if (c == u' ' && out.endsWith(u' '))
            continue;
        out.append(c);
    }
    return out;
}

// Stricter than QColor, which would also take colour names and the short "#rgb" form. Exactly "#"
// and six hexadecimal digits pass, the form settingValueText() writes.
bool isColourText(const QString &text)
{
    if (text.size() != 7 || text.at(0) != u'#')
        return false;
    return std::all_of(text.cbegin() + 1, text.cend(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    });
}

// An IPv4 address in dotted form or an IPv6 address, as the system reads them.
bool isAddressText(const QString &text)
{
    // toLatin1() replaces characters it cannot hold, so the text is converted back and compared: a
    // foreign character refuses the address instead of being altered on the way to inet_pton().
    const QByteArray bytes = text.toLatin1();
    if (bytes.isEmpty() || bytes.size() > 64 || QString::fromLatin1(bytes) != text)
        return false;
    // Sixteen bytes hold an IPv6 address, the longer of the two; the bytes themselves are not
    // used, only whether the text could be read.
    unsigned char buffer[16];
    return inet_pton(AF_INET, bytes.constData(), buffer) == 1
           || inet_pton(AF_INET6, bytes.constData(), buffer) == 1;
}

// The accessors below serve both reading (SettingsValues) and writing (const
// SettingsValues): V is either.
template<typename V>
auto &lineOf(V &values, const SettingKey &key)
{
    // A line number outside 0 to 4 is taken as the nearest end, so the index stays within those
    // five entries.
    return values.lines[std::size_t(std::clamp(key.line, 0, 4))];
}

// The integer a key holds, for the integer keys; nullptr for the keys kept in a font.
template<typename V>
auto intField(V &v, const SettingKey &key) -> decltype(&v.centreX)
{
    // The return type follows V: a const SettingsValues gives a pointer to const int, so the
    // writing side cannot change a value through it. A new integer target needs its case here, or
    // numberOf() reads it as 0 and setNumber() stores nothing.
    switch (key.target) {
    case SettingTarget::DisplayCentreX:
        return &v.centreX;
    case SettingTarget::DisplayCentreY:
        return &v.centreY;
    case SettingTarget::GridHeight:
        return &v.grid.height;
    case SettingTarget::GridWidth:
        return &v.grid.width;
    case SettingTarget::GridLeft:
        return &v.grid.x;
    case SettingTarget::GridTop:
        return &v.grid.y;
    case SettingTarget::Language:
        return &v.language;
    case SettingTarget::MenuHeight:
        return &v.menu.height;
    case SettingTarget::MenuWidth:
        return &v.menu.width;
    case SettingTarget::MenuLeft:
        return &v.menu.x;
    case SettingTarget::MenuTop:
        return &v.menu.y;
    case SettingTarget::LineHeight:
        return &lineOf(v, key).height;
    case SettingTarget::LineHorizontal:
        return &lineOf(v, key).horizontal;
    case SettingTarget::LineOutline:
        return &lineOf(v, key).outlineWidth;
    case SettingTarget::LineSpacing:
        return &lineOf(v, key).spacing;
    case SettingTarget::LineVertical:
        return &lineOf(v, key).vertical;
    case SettingTarget::LineWidth:
        return &lineOf(v, key).width;
    case SettingTarget::LineLeft:
        return &lineOf(v, key).x;
    case SettingTarget::LineTop:
        return &lineOf(v, key).y;
    case SettingTarget::LinesHeight:
        return &v.linesHeight;
    case SettingTarget::LinesCount:
        return &v.linesCount;
    case SettingTarget::LinesSpacing:
        return &v.linesSpacing;
    case SettingTarget::DisplayHeight:
        return &v.display.height;
    case SettingTarget::DisplayWidth:
        return &v.display.width;
    case SettingTarget::DisplayLeft:
        return &v.display.x;
    case SettingTarget::DisplayTop:
        return &v.display.y;
    case SettingTarget::OscPort:
        return &v.oscPort;
    case SettingTarget::FeedPort:
        return &v.feedPort;
    case SettingTarget::FeedMaxDevices:
        return &v.feedMaxDevices;
    case SettingTarget::BrokerPort:
        return &v.brokerPort;
    default:
        return nullptr;
    }
}

// Family, size, weight and italic of one text line share a single QFont, so each of these keys
// must change its own property and leave the rest of the font alone.
template<typename V>
auto fontOf(V &v, const SettingKey &key) -> decltype(&v.gridFont)
{
    switch (key.target) {
    case SettingTarget::GridFontFamily:
    case SettingTarget::GridFontSize:
        return &v.gridFont;
    case SettingTarget::LineFontItalic:
    case SettingTarget::LineFontFamily:
    case SettingTarget::LineFontSize:
    case SettingTarget::LineFontWeight:
        return &lineOf(v, key).font;
    default:
        return nullptr;
    }
}

// LineFontItalic has no bool of its own and yields nullptr here; boolOf() and setBool() deal with
// it before they ask for a field.
template<typename V>
auto boolField(V &v, const SettingKey &key) -> decltype(&v.menuLink)
{
    switch (key.target) {
    case SettingTarget::MenuLink:
        return &v.menuLink;
    case SettingTarget::LineShown:
        return &lineOf(v, key).shown;
    case SettingTarget::SecondLineItalic:
        return &v.secondLineItalic;
    case SettingTarget::SecondLineText:
        return &v.secondLineText;
    case SettingTarget::CueBlind:
        return &v.cueBlind;
    case SettingTarget::BlankBetween:
        return &v.blankBetween;
    case SettingTarget::RemoteKeys:
        return &v.remoteKeys;
    case SettingTarget::OscOn:
        return &v.oscOn;
    case SettingTarget::FeedOn:
        return &v.feedOn;
    case SettingTarget::OperatorView:
        return &v.operatorView;
    default:
        return nullptr;
    }
}

// applySetting() ignores a colour key that gets nullptr here, and settingValueText() writes that
// key's default.
template<typename V>
auto colourField(V &v, const SettingKey &key) -> decltype(&v.screen)
{
    switch (key.target) {
    case SettingTarget::LineBackColour:
        return &lineOf(v, key).back;
    case SettingTarget::LineTextColour:
        return &lineOf(v, key).text;
    case SettingTarget::LineOutlineColour:
        return &lineOf(v, key).outline;
    case SettingTarget::ScreenColour:
        return &v.screen;
    default:
        return nullptr;
    }
}

// FeedAddress and BrokerHost are not among these: they are of the kind Address and are checked
// before they are stored, while these texts are taken as they stand.
template<typename V>
auto textField(V &v, const SettingKey &key) -> decltype(&v.oscListen)
{
    switch (key.target) {
    case SettingTarget::OscListen:
        return &v.oscListen;
    case SettingTarget::OscAllow:
        return &v.oscAllow;
    case SettingTarget::OscFeedback:
        return &v.oscFeedback;
    case SettingTarget::BrokerPrefix:
        return &v.brokerPrefix;
    case SettingTarget::BrokerUser:
        return &v.brokerUser;
    case SettingTarget::AudienceScreen:
        return &v.audienceScreen;
    default:
        return nullptr;
    }
}

// Asked after intField() by numberOf() and setNumber(), so a target must be listed in one of the
// two, not in both.
template<typename V>
auto doubleField(V &v, const SettingKey &key) -> decltype(&v.jumpStep)
{
    switch (key.target) {
    case SettingTarget::JumpStep:
        return &v.jumpStep;
    case SettingTarget::LineRotation:
        return &lineOf(v, key).rotation;
    default:
        return nullptr;
    }
}

// A key without a field reads as false.
bool boolOf(const SettingsValues &v, const SettingKey &key)
{
    if (key.target == SettingTarget::LineFontItalic)
        return lineOf(v, key).font.italic();
    const bool *field = boolField(v, key);
    return field && *field;
}

void setBool(SettingsValues &v, const SettingKey &key, bool value)
{
    if (key.target == SettingTarget::LineFontItalic)
        lineOf(v, key).font.setItalic(value);
    else if (bool *field = boolField(v, key))
        *field = value;
}

// The number a numeric key holds now.
double numberOf(const SettingsValues &v, const SettingKey &key)
{
    if (const int *field = intField(v, key))
        return *field;
    if (const double *field = doubleField(v, key))
        return *field;
    if (const QFont *font = fontOf(v, key))
        return key.target == SettingTarget::LineFontWeight ? fileFontWeight(*font)
                                                           : font->pointSize();
    return 0.0;
}

// Looks for the field in the same order as numberOf(), so that what is stored is what is read
// back. For integer and font fields int() cuts a fraction off towards zero. A font weight outside
// 0 to 99 leaves the font as it is, since setFileFontWeight() refuses it.
void setNumber(SettingsValues &v, const SettingKey &key, double number)
{
    if (int *field = intField(v, key)) {
        *field = int(number);
    } else if (double *field = doubleField(v, key)) {
        *field = number;
    } else if (QFont *font = fontOf(v, key)) {
        if (key.target == SettingTarget::LineFontWeight)
            setFileFontWeight(*font, int(number));
        else
            font->setPointSize(int(number));
    }
}

// The frame a position key places, and the part of the screen its size takes.
const SettingsFrame *frameOf(const SettingsValues &v, const SettingKey &key)
{
    // applyNumber() and placedPosition() use the result without a test for nullptr, so each key
    // with the rule PlacedIfNegative or FramePosition must have its case here.
    switch (key.target) {
    case SettingTarget::GridLeft:
    case SettingTarget::GridTop:
        return &v.grid;
    case SettingTarget::MenuLeft:
    case SettingTarget::MenuTop:
        return &v.menu;
    case SettingTarget::DisplayLeft:
    case SettingTarget::DisplayTop:
        return &v.display;
    default:
        return nullptr;
    }
}

// Chooses between width and height for a position key: any position that is not a left is taken as
// a top.
bool isLeft(const SettingKey &key)
{
    return key.target == SettingTarget::GridLeft || key.target == SettingTarget::MenuLeft
           || key.target == SettingTarget::DisplayLeft;
}

// Where a negative left or top puts the frame: centred on the screen; the control bar at
// the bottom of the screen and the grid right above it.
// Worked out in 64 bits, so that no frame size the controller hands in can overflow.
double placedPosition(const SettingsValues &v, const SettingKey &key, const ScreenBounds &screen)
{
    // On a screen 1920 by 1080 with a bar 60 high and a grid 800 by 400, the grid's left is (1920
    // - 800) / 2 = 560, its top 1080 - 60 - 400 = 620 and the bar's top 1020. The sizes are those
    // held at this moment, so a size read after the position is not yet counted.
    const SettingsFrame &frame = *frameOf(v, key);
    if (isLeft(key))
        return double((qint64(screen.width) - frame.width) / 2);
    if (key.target == SettingTarget::GridTop)
        return double(qint64(screen.height) - v.menu.height - v.grid.height);
    return double(qint64(screen.height) - frame.height);
}

// Reads the text as a number of the key's kind; false when it is none.
bool readNumber(const SettingKey &key, const QString &text, double &number)
{
    bool ok = false;
    if (key.kind == SettingKind::Decimal) {
        number = text.toDouble(&ok);
        ok = ok && std::isfinite(number);
    } else {
        number = text.toInt(&ok, 10);
    }
    // Text that is no number counts as 0 from here on, and the rules in applyNumber() that clamp
    // work on that 0.
    if (!ok)
        number = 0.0;
    return ok;
}

bool onOperatorScreen(SettingTarget target)
{
    switch (target) {
    case SettingTarget::GridHeight:
    case SettingTarget::GridWidth:
    case SettingTarget::GridLeft:
    case SettingTarget::GridTop:
    case SettingTarget::MenuHeight:
    case SettingTarget::MenuWidth:
    case SettingTarget::MenuLeft:
    case SettingTarget::MenuTop:
        return true;
    default:
        return false;
    }
}

// The screen whose size bounds the key: the operator's for the bar and the grid.
const ScreenBounds &screenOf(SettingTarget target, const SettingsReadContext &context)
{
    // An operator screen of width 0 counts as not given, and the bounds then come from the one
    // general screen.
    return onOperatorScreen(target) && context.operatorScreen.width > 0 ? context.operatorScreen
                                                                        : context.screen;
}

// Reads the number, lets the key's rule decide what is used, rounds it and stores it. The bounds
// are worked out for the key's own screen at the time of the call, so one settings file can give
// different values on different screens. The result is Taken only when the text was a number and
// is stored exactly as read.
SettingApplied applyNumber(const SettingKey &key, const QString &text,
                           const SettingsReadContext &context, SettingsValues &values)
{
    double number = 0.0;
    const bool isNumber = readNumber(key, text, number);
    const ScreenBounds &screen = screenOf(key.target, context);
    const double low = key.low.on(screen);
    const double high = key.high.on(screen);
    const bool outside = number < low || number > high;
    double used = number;

    switch (key.rule) {
    // Out of bounds is replaced by the start value, not by the nearest bound.
    case SettingRule::StartValueOutside:
        if (!isNumber || outside)
            used = key.start.on(screen);
        break;
    case SettingRule::Clamped:
        // std::clamp needs a high no lower than the low, which a small screen may not give, hence
        // the max: a low of 100 against a high of 80 yields 100. Unreadable text enters as 0, so
        // between 1 and 5 it becomes 1 and is reported as corrected.
        used = std::clamp(number, low, std::max(low, high));
        break;
    case SettingRule::UnchangedOutside:
        // Returns before anything is stored, so the value held until now stays.
        if (!isNumber || outside)
            return SettingApplied::Corrected;
        break;
    case SettingRule::PlacedIfNegative:
    case SettingRule::FramePosition: {
        // `number` is set along with `used`, so that an automatic place counts as taken and not as
        // a slip. It is reported as corrected only if the clamp below moves it.
        if (key.rule == SettingRule::PlacedIfNegative && isNumber && number < 0)
            number = used = placedPosition(values, key, screen);
        const SettingsFrame &frame = *frameOf(values, key);
        // The furthest position at which the whole frame still fits: with a high of 1920 and a
        // frame 800 wide, 1120. If the frame is larger than the space, room falls below low and
        // the position is low.
        const double room = high - (isLeft(key) ? frame.width : frame.height);
        used = std::clamp(number, low, std::max(low, room));
        break;
    }
    // These rules say nothing about a number, so a numeric key that carries one is left untouched.
    case SettingRule::NotRead:
    case SettingRule::AsRead:
    case SettingRule::TrueOrFalse:
        return SettingApplied::Ignored;
    }

    if (key.kind == SettingKind::Decimal) {
        // Rounded through text to the digits the file shows, so a value written and read again
        // does not drift. With one decimal 2.34 is stored as 2.3 and reported as corrected;
        // negative decimals mean no rounding.
        if (key.decimals >= 0)
            used = QString::number(used, 'f', key.decimals).toDouble();
        used += 0.0; // no "-0" in the file
    }
    setNumber(values, key, used);
    return isNumber && used == number ? SettingApplied::Taken : SettingApplied::Corrected;
}

// A frame whose size grew after its position was read could reach past the screen; every
// frame is brought back onto it once all keys are read.
void keepFramesOnScreen(SettingsValues &v, const SettingsReadContext &context)
{
    for (SettingsFrame *frame : {&v.grid, &v.menu, &v.display}) {
        // The targets only stand for a screen: DisplayLeft for the audience's, MenuLeft for the
        // operator's, which the bar and the grid share.
        const ScreenBounds &screen = screenOf(
            frame == &v.display ? SettingTarget::DisplayLeft : SettingTarget::MenuLeft, context);
        // A frame wider than its screen leaves no room, so it moves to 0 and reaches past the
        // right edge; sizes are not changed here.
        const qint64 roomX = std::max<qint64>(0, qint64(screen.width) - frame->width);
        const qint64 roomY = std::max<qint64>(0, qint64(screen.height) - frame->height);
        frame->x = int(std::clamp<qint64>(frame->x, 0, roomX));
        frame->y = int(std::clamp<qint64>(frame->y, 0, roomY));
    }
}

// The current colour replaces an unusable one where the key asks for that; if the context holds no
// valid colour, the key's default text is used as well.
QColor fallbackColour(const SettingKey &key, const SettingsReadContext &context)
{
    QColor colour;
    switch (key.fallback) {
    case ColourFallback::CurrentBack:
        colour = context.currentBack;
        break;
    case ColourFallback::CurrentText:
        colour = context.currentText;
        break;
    case ColourFallback::CurrentOutline:
        colour = context.currentOutline;
        break;
    case ColourFallback::KeyDefault:
    case ColourFallback::None:
        break;
    }
    return colour.isValid() ? colour : QColor(key.defaultText);
}

// Settings text as lines, without their line ends: CR LF, LF and a lone CR each end one.
QList<QStringView> splitLines(QStringView text)
{
    // The views point into `text`, so the caller must keep that string alive and unchanged while
    // it uses them. Empty lines are kept, because a line's place in the list gives the number
    // shown in problems.
    QList<QStringView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\n' && c != u'\r')
            continue;
        lines.append(text.mid(start, i - start));
        // CR LF is one line end; counted as two, it would double the line numbers of such a file.
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

// Keeps the first maxProblems in full and only counts the rest, with the lines of the first and
// last left out, so a file full of slips cannot grow the list without end. The range is right
// because readSettings() reports in line order.
void addProblem(SettingsReadOutcome &outcome, SettingsProblem problem)
{
    if (outcome.problems.size() < SettingsReadOutcome::maxProblems) {
        outcome.problems.append(std::move(problem));
        return;
    }
    if (outcome.problemsLeftOut++ == 0)
        outcome.firstLineLeftOut = problem.line;
    outcome.lastLineLeftOut = problem.line;
}

// The beginning of a long key or value, so that a problem stays one readable line.
QString quoted(const QString &text)
{
    if (text.size() <= quotedLength)
        return text;
    // 47 characters and the ellipsis make 48, so the result never exceeds quotedLength.
    return text.left(quotedLength - 1) + QChar(0x2026);
}

// A font family as the reader takes it back: the reader's white-space steps, and nothing
// from an apostrophe on, which would start the comment.
QString familyAsRead(QString family)
{
    // Line breaks go first, since one inside the name would split the setting into two lines.
    // "Foo'Bar" becomes "Foo", and a name with nothing left becomes "?", which applySetting()
    // reads as the system's font family.
    family.replace(u'\r', u' ').replace(u'\n', u' ');
    const qsizetype quote = family.indexOf(u'\'');
    if (quote >= 0)
        family.truncate(quote);
    family = settingsLineWhiteSpace(family);
    return family.isEmpty() ? QStringLiteral("?") : family;
}

// The file weights (0-99) against Qt's (1-1000) at the points where both name the same
// weight; between them the scales are joined by straight lines. Every step of the file
// scale is at least four of Qt's, so each file weight comes back unchanged.
constexpr int weightPoints[][2] = {
    {0, QFont::Thin},    {12, QFont::ExtraLight}, {25, QFont::Light},
    {50, QFont::Normal}, {57, QFont::Medium},     {63, QFont::DemiBold},
    {75, QFont::Bold},   {81, QFont::ExtraBold},  {87, QFont::Black},
    {99, 1000},
};

// Maps a weight from the scale in column `from` to the one in column `to`, rounded.
int mapWeight(int weight, int from, int to)
{
    // File weight 60 lies halfway between 57 (Medium, 500) and 63 (DemiBold, 600), so it maps to
    // 550; on the way back 550 is halfway again and gives 60. Weights beyond either end take the
    // end's value.
    constexpr int last = int(std::size(weightPoints)) - 1;
    if (weight <= weightPoints[0][from])
        return weightPoints[0][to];
    for (int i = 1; i <= last; ++i) {
        const int *a = weightPoints[i - 1];
        const int *b = weightPoints[i];
        if (weight <= b[from]) {
            const double t = double(weight - a[from]) / (b[from] - a[from]);
            return int(std::lround(a[to] + t * (b[to] - a[to])));
        }
    }
    return weightPoints[last][to];
}

// Replaces an extension of exactly three characters and otherwise appends: with ".cfg", "show.txt"
// gives "show.cfg" and "show.html" gives "show.html.cfg". An empty title file gives an empty path.
QString settingsSuffixPath(const QString &titleFile, const QString &suffix)
{
    if (titleFile.isEmpty())
        return QString();
    // Only the name after the last slash is searched for the dot. For a file "a" in a folder
    // "shows.d" the fourth character from the end is the folder's dot, and the path would be cut
    // there.
    const qsizetype nameStart = titleFile.lastIndexOf(u'/') + 1;
    const QStringView name = QStringView(titleFile).mid(nameStart);
    if (name.size() >= 4 && name.at(name.size() - 4) == u'.' && !name.right(3).contains(u'.')) {
        const QString replaced = titleFile.left(titleFile.size() - 4) + suffix;
        // The result must never be the title file itself, or writing the settings would overwrite
        // the titles. Case is ignored because some file systems do so: "SHOW.CFG" becomes
        // "SHOW.CFG.cfg".
        if (replaced.compare(titleFile, Qt::CaseInsensitive) != 0)
            return replaced;
    }
    return titleFile + suffix;
}

} // namespace

QString settingsProblemText(const SettingsProblem &problem)
{
    const QString line = QString::number(problem.line);
    switch (problem.kind) {
    case SettingsProblem::Kind::NoEquals:
        return QStringLiteral("Line %1: no \"=\" in the line; it is skipped").arg(line);
    case SettingsProblem::Kind::UnknownKey:
        // All arguments go into one arg() call, which fills the places in a single pass; a "%1"
        // inside a key or value from the file is then shown as text and not filled in.
        return QStringLiteral("Line %1: unknown key \"%2\"; the line is skipped")
            .arg(line, quoted(problem.key));
    case SettingsProblem::Kind::RepeatedKey:
        return QStringLiteral("Line %1: %2 was read before; this later value counts")
            .arg(line, problem.key);
    case SettingsProblem::Kind::ValueCorrected:
        return QStringLiteral("Line %1: %2=%3 cannot be used; %4 is taken")
            .arg(line, problem.key, quoted(problem.value), quoted(problem.used));
    case SettingsProblem::Kind::ValueTooLong:
        return QStringLiteral("Line %1: the value of %2 is %3 characters long (at most %4); "
                              "the line is skipped")
            .arg(line, problem.key, QString::number(problem.value.size()),
                 QString::number(SettingsReadOutcome::maxValueLength));
    }
    return QString();
}

// One text per problem kept, and a last line for those left out, if there are any. In restText %1
// is their count, %2 and %3 the first and last line they were found on.
QStringList settingsProblemLines(const SettingsReadOutcome &outcome, const QString &restText)
{
    QStringList lines;
    lines.reserve(outcome.problems.size() + 1);
    for (const SettingsProblem &problem : outcome.problems)
        lines << settingsProblemText(problem);
    if (outcome.problemsLeftOut > 0) {
        lines << restText.arg(QString::number(outcome.problemsLeftOut),
                              QString::number(outcome.firstLineLeftOut),
                              QString::number(outcome.lastLineLeftOut));
    }
    return lines;
}

// Stores one value by the key's kind. Taken means the text was usable as it stood, Corrected that
// it was not and the key's rule decided what is held now, Ignored that nothing was stored.
SettingApplied applySetting(const SettingKey &key, const QString &value,
                            const SettingsReadContext &context, SettingsValues &values)
{
    if (key.rule == SettingRule::NotRead)
        return SettingApplied::Ignored;

    switch (key.kind) {
    case SettingKind::Integer:
    case SettingKind::Decimal:
        return applyNumber(key, value, context, values);
    case SettingKind::Boolean: {
        // Exactly "true" or "false" in lower case. Any other text stores false, except under the
        // rule TrueOrFalse, where the value held so far stays.
        const bool isTrue = value == QLatin1String("true");
        const bool isBoolean = isTrue || value == QLatin1String("false");
        if (isBoolean || key.rule != SettingRule::TrueOrFalse)
            setBool(values, key, isTrue);
        return isBoolean ? SettingApplied::Taken : SettingApplied::Corrected;
    }
    case SettingKind::Colour: {
        QColor *field = colourField(values, key);
        if (!field)
            return SettingApplied::Ignored;
        const bool isColour = isColourText(value);
        *field = isColour ? QColor(value) : fallbackColour(key, context);
        return isColour ? SettingApplied::Taken : SettingApplied::Corrected;
    }
    case SettingKind::FontFamily: {
        QFont *font = fontOf(values, key);
        if (!font)
            return SettingApplied::Ignored;
        // "?" is the file's way to ask for the system family and counts as taken; an empty value
        // has the same effect but is reported.
        const bool system = value.isEmpty() || value == QLatin1String("?");
        font->setFamily(system ? context.systemFamily : value);
        return value.isEmpty() ? SettingApplied::Corrected : SettingApplied::Taken;
    }
    case SettingKind::Address: {
        QString *field = key.target == SettingTarget::FeedAddress  ? &values.feedAddress
                         : key.target == SettingTarget::BrokerHost ? &values.brokerHost
                                                                   : nullptr;
        if (!field)
            return SettingApplied::Ignored;
        // An empty address is a valid choice only for a key whose default is empty too; elsewhere
        // the default is put in its place.
        const bool isAddress =
            isAddressText(value) || (value.isEmpty() && key.defaultText.isEmpty());
        *field = isAddress ? value : key.defaultText;
        return isAddress ? SettingApplied::Taken : SettingApplied::Corrected;
    }
    case SettingKind::Text: {
        QString *field = textField(values, key);
        if (!field)
            return SettingApplied::Ignored;
        *field = value;
        return SettingApplied::Taken;
    }
    }
    return SettingApplied::Ignored;
}

// The counterpart of applySetting(): the text written for a key is one the reader takes back. It
// also supplies the "is taken" part of a problem's text, so that names the value really held.
QString settingValueText(const SettingKey &key, const SettingsValues &values)
{
    const SettingsValues &v = values;
    switch (key.kind) {
    case SettingKind::Integer:
        return QString::number(int(numberOf(v, key)));
    case SettingKind::Decimal: {
        // Adding 0.0 turns a negative zero into a plain one, so the file never shows "-0".
        const double number = numberOf(v, key) + 0.0;
        return key.decimals >= 0 ? QString::number(number, 'f', key.decimals)
                                 : QString::number(number, 'g', 6);
    }
    case SettingKind::Boolean:
        return boolOf(v, key) ? QStringLiteral("true") : QStringLiteral("false");
    case SettingKind::Colour: {
        const QColor *field = colourField(v, key);
        // HexRgb leaves out any transparency and gives "#rrggbb", the one form isColourText()
        // accepts.
        return field ? field->name(QColor::HexRgb) : key.defaultText;
    }
    case SettingKind::FontFamily: {
        const QFont *font = fontOf(v, key);
        return familyAsRead(font ? font->family() : QString());
    }
    case SettingKind::Text: {
        // One line, no comment mark, no longer than the reader takes.
        QString text = textField(v, key) ? *textField(v, key) : key.defaultText;
        text.replace(u'\'', u' ').replace(u'\n', u' ').replace(u'\r', u' ');
        // Shortened after the white space is reduced, so the limit counts the characters that are
        // really written.
        return settingsLineWhiteSpace(text).left(SettingsReadOutcome::maxValueLength);
    }
    case SettingKind::Address: {
        const QString &a = key.target == SettingTarget::FeedAddress ? v.feedAddress : v.brokerHost;
        // An address changed to something unreadable while the program runs is not written; the
        // key's default goes into the file.
        return isAddressText(a) ? a : key.defaultText;
    }
    }
    return QString();
}

// "a=1" is 3 characters and gets 36 blanks, which puts the apostrophe in column 40. A longer pair
// is not cut; its comment starts right behind it, and the reader still ends the value at the
// apostrophe.
QString settingsLineText(const QString &keyValue, const QString &comment)
{
    QString line = keyValue;
    if (line.size() < keyValueWidth)
        line.append(QString(keyValueWidth - line.size(), u' '));
    return line + QStringLiteral("' ") + comment;
}

// Writes one line for each key in the table's order, with a plain LF. writeSettingsFile() passes
// QIODevice::Text, which turns that into the platform's line end.
QByteArray settingsFileBytes(const SettingsValues &values)
{
    QString text;
    text.reserve(settingsKeyCount * 80);
    for (const SettingKey &key : settingsKeys()) {
        text += settingsLineText(key.name + u'=' + settingValueText(key, values), key.comment);
        text += u'\n';
    }
    return text.toUtf8();
}

// Applies the lines from top to bottom onto the values passed in; a key that does not appear keeps
// what it held, so the caller chooses the starting values. No slip stops the reading.
SettingsReadOutcome readSettings(const QByteArray &bytes, const SettingsReadContext &context,
                                 SettingsValues &values)
{
    SettingsReadOutcome outcome;
    QByteArrayView view(bytes);
    // Some editors put a UTF-8 byte order mark in front; left in place, it would become part of
    // the first key's name and make it unknown.
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);
    const QString text = QString::fromUtf8(view);
    const QList<SettingKey> &keys = settingsKeys();
    std::array<bool, settingsKeyCount> seen {};

    const QList<QStringView> lines = splitLines(text);
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const int lineNumber = int(std::min<qsizetype>(n + 1, INT_MAX));
        QString line = settingsLineWhiteSpace(lines.at(n));
        // Everything from the first apostrophe is comment; a line that starts with one holds
        // nothing else.
        const qsizetype quote = line.indexOf(u'\'');
        if (quote >= 0)
            line.truncate(quote);
        if (line.trimmed().isEmpty())
            continue;
        // The first "=" divides the line, so a value may contain further ones.
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0) {
            addProblem(outcome, {SettingsProblem::Kind::NoEquals, lineNumber, QString(),
                                 line.trimmed(), QString()});
            continue;
        }
        const QString name = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        const int index = settingsKeyIndex(name);
        if (index < 0) {
            addProblem(outcome,
                       {SettingsProblem::Kind::UnknownKey, lineNumber, name, value, QString()});
            continue;
        }
        const SettingKey &key = keys.at(index);
        // Reported but still applied: of two lines with the same key the later one wins. The key
        // is marked as seen before its length is checked, so a line skipped as too long also makes
        // the next one a repeat.
        if (seen[std::size_t(index)])
            addProblem(outcome,
                       {SettingsProblem::Kind::RepeatedKey, lineNumber, name, value, QString()});
        seen[std::size_t(index)] = true;
        if (value.size() > SettingsReadOutcome::maxValueLength) {
            addProblem(outcome,
                       {SettingsProblem::Kind::ValueTooLong, lineNumber, name, value, QString()});
            // Skipped, not shortened: the value held before this line stays.
            continue;
        }

        // The built-in default is never a slip: its "-1" for a width means the start value.
        if (applySetting(key, value, context, values) == SettingApplied::Corrected
            && value != key.defaultText) {
            // Asked after the value was applied, so the problem names what is in force now.
            addProblem(outcome, {SettingsProblem::Kind::ValueCorrected, lineNumber, name, value,
                                 settingValueText(key, values)});
        }
        // Corrected and ignored lines are listed too, and a repeated key appears once for each of
        // its lines.
        outcome.keysRead.append(index);
    }
    // Has to wait for the last line: a frame put at 1100 with width 800 on a 1920 screen fits, but
    // a later width of 1000 moves it back to 920.
    keepFramesOnScreen(values, context);
    return outcome;
}

SettingsReadOutcome readSettingsFile(const QString &path, const SettingsReadContext &context,
                                     SettingsValues &values)
{
    SettingsReadOutcome outcome;
    const OutsideFileBytes file =
        readOutsideFile(path, SettingsReadOutcome::maxFileSize, QStringLiteral("settings file"));
    if (!file.error.isEmpty()) {
        // The values have not been touched at this point, so after a failed read the caller still
        // has those it passed in.
        outcome.error = file.error;
        return outcome;
    }
    const QByteArray &bytes = file.bytes;
    return readSettings(bytes, context, values);
}

// Holds the writer to the reader's own limits on value length and file size, so that no file is
// written that readSettingsFile() would refuse or read with gaps.
QString settingsWriteRefusal(const SettingsValues &values)
{
    for (const SettingKey &key : settingsKeys()) {
        const qsizetype length = settingValueText(key, values).size();
        if (length > SettingsReadOutcome::maxValueLength) {
            return QStringLiteral("The value of %1 is %2 characters long (at most %3)")
                .arg(key.name, QString::number(length),
                     QString::number(SettingsReadOutcome::maxValueLength));
        }
    }
    // Each line ends in CR LF where the platform writes it so.
    const qint64 size = settingsFileBytes(values).size() + settingsKeyCount;
    if (size > SettingsReadOutcome::maxFileSize)
        return outsideFileTooLarge(size, SettingsReadOutcome::maxFileSize,
                                   QStringLiteral("settings file"));
    return QString();
}

// Both refusals come before the file is touched, so settings that cannot be written leave an
// existing file as it was. A path derived from a title file is written by way of
// writeDerivedFile(), which is given that title file as well.
QString writeSettingsFile(const QString &path, const SettingsValues &values,
                          const QString &titleFile)
{
    if (path.isEmpty())
        return QStringLiteral("No file name was given.");
    const QString refusal = settingsWriteRefusal(values);
    if (!refusal.isEmpty())
        return refusal;
    if (!titleFile.isEmpty())
        return writeDerivedFile(path, titleFile, settingsFileBytes(values), QIODevice::Text);
    return writeWholeFile(path, settingsFileBytes(values), QIODevice::Text);
}

// A folder that happens to have this name is not offered.
bool settingsFileOffered(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

SettingsValues defaultSettingsValues(const ScreenBounds &screen, const QString &systemFamily)
{
    SettingsReadContext context;
    context.screen = screen;
    context.systemFamily = systemFamily;
    SettingsValues values;
    // Two passes, because an automatic position needs sizes that may come later in the table. In
    // the first pass a grid's top may be worked out from a bar height not yet set; in the second
    // all sizes hold their defaults.
    for (int pass = 0; pass < 2; ++pass) {
        for (const SettingKey &key : settingsKeys())
            applySetting(key, key.defaultText, context, values);
    }
    keepFramesOnScreen(values, context);
    return values;
}

// For "show.txt" this is "show.cfg", beside the title file.
QString settingsPathFor(const QString &titleFile)
{
    return settingsSuffixPath(titleFile, QStringLiteral(".cfg"));
}

QString logPathFor(const QString &titleFile)
{
    return settingsSuffixPath(titleFile, QStringLiteral(".log"));
}

// A weight outside 0 to 99 returns false and leaves the font unchanged; the caller decides whether
// that matters.
bool setFileFontWeight(QFont &font, int weight)
{
    if (weight < 0 || weight > 99)
        return false;
    font.setWeight(QFont::Weight(mapWeight(weight, 0, 1)));
    return true;
}

// A Qt weight set from a file weight comes back as the same number; one set elsewhere is rounded
// to the nearest step of the file scale.
int fileFontWeight(const QFont &font)
{
    return mapWeight(font.weight(), 1, 0);
}

// Anything heavier than Normal counts, not just Bold: file weight 50 does not, while 51 maps to
// 414 and does.
bool drawsBold(const QFont &font)
{
    return font.weight() > QFont::Normal;
}
