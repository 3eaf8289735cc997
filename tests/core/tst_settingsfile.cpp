/*
 * Checks the settings reader, the writer and the path helpers against each other and against
 * values worked out by hand. In most tests a short text is read over a fresh set of start values,
 * the result is written out again, and one key's written value, the list of problems or the whole
 * byte text is compared. The built-in settings file serves as the measure for the key table and
 * for the start values. The tests share two constants, the screen and the system family, but no
 * changing state, so their order does not matter. Tests that need a real file work in a temporary
 * folder of their own.
 */
#include "SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

// Many expected literals below are worked out from this size: 1918 is 1920 - 2, 1040 is 1080 - 40
// and 842 is (1920 - 236) / 2. Another size here means working them all out again.
const ScreenBounds screen {1920, 1080};
// The font need not be installed: QFont::family() gives back the name that was asked for. Expected
// lines below spell the name out with its padding, so they depend on its length too.
const QString family = QStringLiteral("Test Sans");

// The colours a line falls back to; unlike the defaults, so that a fallback shows.
SettingsReadContext context()
{
    // The operator's screen is left as the context makes it; the test with two screens sets it
    // itself. The three colours differ from each other, so a result also tells which of them was
    // used: Row1BackColo=#zzzzzz ends as #102030, Row4OutlColo with no value as #00ff80.
    SettingsReadContext c;
    c.screen = screen;
    c.systemFamily = family;
    c.currentBack = QColor(QStringLiteral("#102030"));
    c.currentText = QColor(QStringLiteral("#abcdef"));
    c.currentOutline = QColor(QStringLiteral("#00ff80"));
    return c;
}

// Gives a new object at each call, so a test may change its values and still call this again for
// an unchanged set to compare with.
SettingsValues defaults()
{
    return defaultSettingsValues(screen, family);
}

// The source folder is compiled in as a string literal and joined to the rest of the path. The
// file is opened without text mode, so its CR LF ends stay in the bytes. If it cannot be opened
// the result is empty, and the tests that count its lines then fail at the count.
QByteArray builtinBytes()
{
    QFile file(QStringLiteral(KIVRA_SOURCE_DIR "/resources/Help/Kivra_Default.cfg"));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// A file that cannot be opened looks like an empty one. The callers compare the result with bytes
// that are not empty, so both cases fail there.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Cuts one line end off the bottom, as split would otherwise add an empty last line. The split
// itself is at LF even for CR LF text, so "a\r\nb\r\n" gives "a\r" and "b": the callers have to
// drop the CR that stays on every line but the last.
QList<QByteArray> linesOf(QByteArray bytes, const QByteArray &lineEnd)
{
    if (bytes.endsWith(lineEnd))
        bytes.chop(lineEnd.size());
    return bytes.split('\n');
}

// The value the written file holds for the key, as the reader sees it.
QString writtenValue(const SettingsValues &values, const QString &key)
{
    // The value is looked up in the writer's own output, not in the fields, so a comparison covers
    // the formatting as well as the reading.
    const QString text = QString::fromUtf8(settingsFileBytes(values));
    for (const QString &line : text.split(u'\n')) {
        // The equals sign is part of the search, so a key that is the beginning of a longer one
        // does not match it. The value ends at the first apostrophe and loses its padding:
        // "Row1Heig=30", blanks and "' height" give "30".
        if (line.startsWith(key + u'='))
            return line.mid(key.size() + 1).section(u'\'', 0, 0).trimmed();
    }
    // A text of its own, because an empty result is a real value for some keys, such as ScreAudi.
    return QStringLiteral("<missing>");
}

// Reads the text into the default values.
SettingsValues readIntoDefaults(const QByteArray &text, SettingsReadOutcome *outcome = nullptr)
{
    SettingsValues values = defaults();
    // The context holds what the text cannot tell: the screen sizes, the system family and the
    // fallback colours.
    const SettingsReadOutcome result = readSettings(text, context(), values);
    // The whole outcome is replaced, not added to, so a test may pass the same variable to a
    // second read and find only that read's problems.
    if (outcome)
        *outcome = result;
    return values;
}

// Spells a number as the writer is expected to: whole for an integer key, with a fixed number of
// decimals where the key has one, else with up to six significant digits. With one decimal 1
// becomes "1.0"; without a fixed number 5 becomes "5" and -5.1 stays "-5.1".
QString numberText(const SettingKey &key, double value)
{
    if (key.kind == SettingKind::Integer)
        return QString::number(qRound(value));
    return key.decimals >= 0 ? QString::number(value, 'f', key.decimals)
                             : QString::number(value, 'g', 6);
}

// How much of the screen the frame of a position key leaves for its left or top.
double frameRoom(const SettingKey &key, const SettingsValues &v)
{
    // Worked out with the start values: Grid-X has 1920 - 1278 = 642, Menu-Y has 1080 - 40 = 1040
    // and the display's top has 1080 - 120 = 960. The default branch answers for the display's
    // top, so a new position target needs a case of its own or it gets that room.
    switch (key.target) {
    case SettingTarget::GridLeft:
        return screen.width - v.grid.width;
    case SettingTarget::GridTop:
        return screen.height - v.grid.height;
    case SettingTarget::MenuLeft:
        return screen.width - v.menu.width;
    case SettingTarget::MenuTop:
        return screen.height - v.menu.height;
    case SettingTarget::DisplayLeft:
        return screen.width - v.display.width;
    default:
        return screen.height - v.display.height;
    }
}

} // namespace

// Qt Test runs the private slots one after another. Where a slot has a partner ending in _data,
// the partner runs first and fills a table, and the slot then runs once for each row, taking its
// columns with QFETCH by name and type. A renamed column must be changed in both.
class tst_SettingsFile : public QObject
{
    Q_OBJECT

private slots:
    void keyTable_matchesBuiltinFile();
    void builtinFile_givesControllerStartValues();
    void startValues_writtenDifferFromBuiltinOnlyInResolvedValuesCommentsAndLineEnds();
    void writtenLines_apostropheInColumn40();

    void numbers_atAndPastTheirBounds_roundTrip_data();
    void numbers_atAndPastTheirBounds_roundTrip();
    void otherKinds_roundTrip_data();
    void otherKinds_roundTrip();
    void values_byHand_data();
    void values_byHand();

    void feedKeys_read_data();
    void feedKeys_read();
    void feedAddress_roundTrip();
    void brokerKeys_read_data();
    void brokerKeys_read();

    void gridTop_usesBarHeightInForceWhenRead();
    void onlyTheKeysReadChange();
    void twoScreens_barAndGridBoundedByTheOperatorsScreen_data();
    void twoScreens_barAndGridBoundedByTheOperatorsScreen();
    void lineEnds_data();
    void lineEnds();
    void problems_data();
    void problems();
    void problems_areCapped();
    void hostileFiles_readBackAsWrittenWithoutAProblem_data();
    void hostileFiles_readBackAsWrittenWithoutAProblem();
    void writer_neverWritesWhatTheReaderRefuses_data();
    void writer_neverWritesWhatTheReaderRefuses();

    void fontWeights_everyFileWeightComesBack();
    void fontWeights_outsideScaleLeaveFontAlone_data();
    void fontWeights_outsideScaleLeaveFontAlone();
    void fontWeights_boldMeansHeavierThanNormal_data();
    void fontWeights_boldMeansHeavierThanNormal();

    void longFontFamily_keptWholeAndReadBack_data();
    void longFontFamily_keptWholeAndReadBack();

    void write_replacesFileWithFormattedText();
    void write_failureReportsReasonAndLeavesOldFileWhole_data();
    void write_failureReportsReasonAndLeavesOldFileWhole();
    void readFile_unreadableChangesNothing_data();
    void readFile_unreadableChangesNothing();
    void offered_onlyARegularFile_data();
    void offered_onlyARegularFile();

    void settingsPathFor_data();
    void settingsPathFor();
    void logPathFor_data();
    void logPathFor();
};

// Holds the key table to the built-in file line by line: the same order, names, default values and
// comments. A key added to the table therefore needs its line at the same place in the file.
void tst_SettingsFile::keyTable_matchesBuiltinFile()
{
    // The writer's comments differ from the built-in file's in seven keys only.
    const QHash<QString, QString> builtinComments {
        {QStringLiteral("RowsHone"), QStringLiteral("height of one row")},
        {QStringLiteral("RowsNumb"), QStringLiteral("number of rows (min=1,max=4)")},
        {QStringLiteral("RowsSpac"), QStringLiteral("space between rows")},
        {QStringLiteral("Rows-H"), QStringLiteral("rows frame height")},
        {QStringLiteral("Rows-W"), QStringLiteral("rows frame width")},
        {QStringLiteral("Rows-X"), QStringLiteral("rows frame left")},
        {QStringLiteral("Rows-Y"), QStringLiteral("rows frame top")},
    };
    const QList<QByteArray> lines = linesOf(builtinBytes(), "\r\n");
    const QList<SettingKey> &keys = settingsKeys();
    // Both counts are checked before the loop. QCOMPARE leaves the function when it fails, so a
    // file with too few lines does not get as far as lines.at(i).
    QCOMPARE(keys.size(), settingsKeyCount);
    QCOMPARE(lines.size(), settingsKeyCount);
    for (int i = 0; i < keys.size(); ++i) {
        // The split at LF left the CR of CR LF on the line.
        const QString line = QString::fromUtf8(lines.at(i)).remove(u'\r');
        const SettingKey &key = keys.at(i);
        QCOMPARE(line.section(u'=', 0, 0), key.name);
        // The first 39 characters hold key, equals sign, value and padding. The section from field
        // 1 on takes everything after the first equals sign, so a default value with an equals
        // sign in it would stay whole.
        QCOMPARE(line.left(39).section(u'=', 1).trimmed(), key.defaultText);
        // Index 39 is the apostrophe and 40 a blank, so the comment starts at 41. For a key
        // outside the seven, the hash gives back the table's own comment as its fallback.
        QCOMPARE(line.mid(41), builtinComments.value(key.name, key.comment));
        QCOMPARE(settingsKeyIndex(key.name), i);
    }
    // Keys are looked up with their exact case, so "rowsnumb" is not found. Row4Spac is no key
    // either, although Row1Spac is.
    QCOMPARE(settingsKeyIndex(QStringLiteral("rowsnumb")), -1);
    QCOMPARE(settingsKeyIndex(QStringLiteral("Row4Spac")), -1);
}

// Reads into a plain SettingsValues instead of the prepared start values, so that what is checked
// below comes from the file or from the struct's own initial values. At the end both ways to the
// start values must give the same file.
void tst_SettingsFile::builtinFile_givesControllerStartValues()
{
    // The frames as the controller builds them before the built-in file is read: the
    // control bar is 40 high.
    SettingsValues v;
    // Grid-Y comes before Menu-H in the file, so the grid is placed with the bar height that
    // stands here: 1080 - 40 - 160 = 880. With another height the grid's top below would differ.
    v.menu.height = 40;
    const SettingsReadOutcome outcome = readSettings(builtinBytes(), context(), v);
    QVERIFY(outcome.error.isEmpty());
    QCOMPARE(outcome.problems.size(), 0);
    // The count includes keys whose value is not taken over, such as Cent-H: they are read without
    // a problem and change nothing.
    QCOMPARE(outcome.keysRead.size(), settingsKeyCount);

    // The file holds -1 for these widths, and that stands for the screen's width less 2, here
    // 1918.
    const int basW = screen.width - 2;
    QCOMPARE(v.linesCount, 4); // objRowsNumb
    QCOMPARE(v.linesHeight, 30); // objRowsHeig
    QCOMPARE(v.linesSpacing, 0); // objRowsSpac
    QCOMPARE(v.display.width, basW); // objRowsWidt
    QCOMPARE(v.jumpStep, 0.2);
    QCOMPARE(v.language, 0);
    QCOMPARE(v.secondLineText, false);
    QCOMPARE(v.secondLineItalic, false);
    QCOMPARE(v.menuLink, true);
    QCOMPARE(v.screen, QColor(QStringLiteral("#000000")));
    QCOMPARE(v.gridFont.family(), family);
    QCOMPARE(v.gridFont.pointSize(), 9);
    QCOMPARE(v.gridFont.weight(), QFont::Normal);
    QCOMPARE(v.gridFont.italic(), false);

    const int tops[] = {0, 0, 30, 60, 90};
    for (int n = 0; n <= 4; ++n) {
        const SettingsLine &line = v.lines[std::size_t(n)];
        QCOMPARE(line.font.family(), family); // gRowsFont: system family, 22 pt, 50
        QCOMPARE(line.font.pointSize(), 22);
        QCOMPARE(line.font.weight(), QFont::Normal);
        // The file has its own weight scale, where 50 is normal; QFont::weight() uses Qt's scale.
        // Both are checked, so a value stored without conversion would show.
        QCOMPARE(fileFontWeight(line.font), 50);
        QCOMPARE(line.font.italic(), false);
        QCOMPARE(line.text.name(), QStringLiteral("#ffffff")); // gRowsColo
        QCOMPARE(line.back.name(), QStringLiteral("#000000")); // gRowsBack
        QCOMPARE(line.outline.name(), QStringLiteral("#ffff00")); // gOutlColo
        QCOMPARE(line.shown, true);
        QCOMPARE(line.height, 30);
        QCOMPARE(line.spacing, 0);
        QCOMPARE(line.outlineWidth, 0); // objRowsOutl
        QCOMPARE(line.rotation, 0.0); // objRowsRota.dbas
        QCOMPARE(line.horizontal, 0);
        QCOMPARE(line.vertical, 0);
        QCOMPARE(line.width, basW);
        QCOMPARE(line.x, 0);
        QCOMPARE(line.y, tops[n]);
    }

    // Negative frame positions place the frames: the bar centred at the bottom, the grid
    // centred right above it.
    QCOMPARE(v.menu.width, 236);
    // 842, as half of the 1684 that the bar leaves free.
    QCOMPARE(v.menu.x, (1920 - 236) / 2);
    QCOMPARE(v.menu.y, 1080 - 40);
    QCOMPARE(v.grid.width, 1278);
    QCOMPARE(v.grid.height, 160);
    QCOMPARE(v.grid.x, (1920 - 1278) / 2);
    // The bar's height and the grid's own height come off the bottom: 880.
    QCOMPARE(v.grid.y, 1080 - 40 - 160);
    QCOMPARE(v.display.x, 1);
    QCOMPARE(v.display.y, 1);
    QCOMPARE(v.display.height, 120);
    QCOMPARE(v.centreX, -1); // never read
    QCOMPARE(v.centreY, -1);

    // Compares whole files, so it also covers the fields not checked one by one above.
    QCOMPARE(settingsFileBytes(v), settingsFileBytes(defaults()));
}

// Names every line in which the written start values differ from the built-in file. The table is
// compared in both directions: the listed lines must differ in just this way, and no other line
// may differ at all.
void tst_SettingsFile::startValues_writtenDifferFromBuiltinOnlyInResolvedValuesCommentsAndLineEnds()
{
    struct Difference
    {
        // Counted from 1, as an editor shows it, so the lookups below take 1 off. A key put in
        // further up moves these numbers. Row4Widt is 11 lines after its font name where the other
        // rows have 12, which fits Row4Spac being no key.
        int line;
        const char *builtin;
        const char *written;
    };
    // Positions and widths written as placed (never -1), families by name (never "?"),
    // and the writer's comments of RowsHone .. Rows-Y.
    const Difference expected[] = {
        {5, "Grid-X=-1                              ' grid frame left",
         "Grid-X=321                             ' grid frame left"},
        {6, "Grid-Y=-1                              ' grid frame top",
         "Grid-Y=880                             ' grid frame top"},
        {7, "GridFontFami=?                         ' grid font",
         "GridFontFami=Test Sans                 ' grid font"},
        {14, "Menu-X=-1                              ' menu left",
         "Menu-X=842                             ' menu left"},
        {15, "Menu-Y=-1                              ' menu top",
         "Menu-Y=1040                            ' menu top"},
        {18, "Row0FontName=?                         '      font",
         "Row0FontName=Test Sans                 '      font"},
        {30, "Row0Widt=-1                            '      width",
         "Row0Widt=1918                          '      width"},
        {35, "Row1FontName=?                         '      font",
         "Row1FontName=Test Sans                 '      font"},
        {47, "Row1Widt=-1                            '      width",
         "Row1Widt=1918                          '      width"},
        {52, "Row2FontName=?                         '      font",
         "Row2FontName=Test Sans                 '      font"},
        {64, "Row2Widt=-1                            '      width",
         "Row2Widt=1918                          '      width"},
        {69, "Row3FontName=?                         '      font",
         "Row3FontName=Test Sans                 '      font"},
        {81, "Row3Widt=-1                            '      width",
         "Row3Widt=1918                          '      width"},
        {86, "Row4FontName=?                         '      font",
         "Row4FontName=Test Sans                 '      font"},
        {97, "Row4Widt=-1                            '      width",
         "Row4Widt=1918                          '      width"},
        {100, "RowsHone=30                            ' height of one row",
         "RowsHone=30                            ' height of one line"},
        {101, "RowsNumb=4                             ' number of rows (min=1,max=4)",
         "RowsNumb=4                             ' number of lines (min=1,max=4)"},
        {102, "RowsSpac=0                             ' space between rows",
         "RowsSpac=0                             ' space between lines"},
        {103, "Rows-H=120                             ' rows frame height",
         "Rows-H=120                             ' display frame height"},
        {104, "Rows-W=-1                              ' rows frame width",
         "Rows-W=1918                            ' display frame width"},
        {105, "Rows-X=1                               ' rows frame left",
         "Rows-X=1                               ' display frame left"},
        {106, "Rows-Y=1                               ' rows frame top",
         "Rows-Y=1                               ' display frame top"},
    };

    const QByteArray builtin = builtinBytes();
    const QByteArray written = settingsFileBytes(defaults());
    // One CR LF for each key shows that the built-in file has no blank line and that its last line
    // is ended too.
    QCOMPARE(builtin.count("\r\n"), settingsKeyCount);
    QVERIFY(!written.contains('\r')); // LF: the file is written in the platform's text mode
    QCOMPARE(written.count('\n'), settingsKeyCount);
    QVERIFY(written.endsWith('\n'));
    // The reader accepts a byte-order mark, but the writer puts none in.
    QVERIFY(!written.startsWith("\xEF\xBB\xBF"));

    const QList<QByteArray> builtinLines = linesOf(builtin, "\r\n");
    const QList<QByteArray> writtenLines = linesOf(written, "\n");
    QCOMPARE(writtenLines.size(), builtinLines.size());
    QList<int> differing;
    for (int i = 0; i < builtinLines.size(); ++i) {
        QByteArray b = builtinLines.at(i);
        // The last line has lost its CR together with the final line end, so the cut depends on
        // whether one is there. Without it nearly every line would count as different.
        b.chop(b.endsWith('\r') ? 1 : 0);
        if (b != writtenLines.at(i))
            differing.append(i + 1);
    }
    QList<int> expectedLines;
    for (const Difference &d : expected) {
        expectedLines.append(d.line);
        QCOMPARE(QByteArray(builtinLines.at(d.line - 1)).replace('\r', ""), d.builtin);
        QCOMPARE(writtenLines.at(d.line - 1), d.written);
    }
    // Both lists run from top to bottom, so they can be compared as they are. A difference missing
    // from the table fails here, even if all the listed lines were right.
    QCOMPARE(differing, expectedLines);
}

// Holds for the start values because each key with its value fits in 39 characters. A longer value
// pushes the apostrophe to the right, which the long family names further down test.
void tst_SettingsFile::writtenLines_apostropheInColumn40()
{
    for (const QByteArray &line : linesOf(settingsFileBytes(defaults()), "\n")) {
        // Searches for the first apostrophe in the line, so one inside a value would fail as well.
        QVERIFY2(line.indexOf('\'') == 39, line.constData());
        QVERIFY2(line.mid(39, 2) == "' ", line.constData());
    }
}

// Builds four rows for each number that is read, from the key table itself: at both bounds and one
// step outside each. A new number key is thus tested without a change here. Whether the table's
// bounds are the right ones is left to the rows written by hand.
void tst_SettingsFile::numbers_atAndPastTheirBounds_roundTrip_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("corrected");

    const SettingsValues base = defaults();
    for (const SettingKey &key : settingsKeys()) {
        const bool numeric = key.kind == SettingKind::Integer || key.kind == SettingKind::Decimal;
        // A key that is not read keeps its value whatever the text says, so bounds have no effect
        // on it.
        if (!numeric || key.rule == SettingRule::NotRead)
            continue;
        // The smallest step that shows in the written value: an outline of 30 is followed by 31, a
        // rotation of 5 by 5.1.
        const double step = key.kind == SettingKind::Integer ? 1.0 : 0.1;
        // A bound may depend on the screen, so it has to be worked out for this one.
        const double low = key.low.on(screen);
        // How far a frame may move depends on its size as well as on the screen. For these keys
        // the upper bound comes from the frame in the start values: 642 for Grid-X, with the grid
        // 1278 wide.
        const bool position =
            key.rule == SettingRule::FramePosition || key.rule == SettingRule::PlacedIfNegative;
        const double high = position ? frameRoom(key, base) : key.high.on(screen);
        const QString unchanged = writtenValue(base, key.name);

        QString belowLow;
        QString aboveHigh;
        // What becomes of a number outside its bounds depends on the key's rule, and the expected
        // values follow the same four ways.
        switch (key.rule) {
        case SettingRule::StartValueOutside:
            // Both sides lead to the start value, not to the nearer bound: a Row1Heig of 101 gives
            // 30, not the highest height allowed.
            belowLow = aboveHigh = numberText(key, key.start.on(screen));
            break;
        case SettingRule::UnchangedOutside:
            // The value that was in force before the line stays: a font size of 201 leaves 22.
            belowLow = aboveHigh = unchanged;
            break;
        case SettingRule::PlacedIfNegative:
            // A negative number asks for placing, so -1 for Grid-X gives the centred 321. Too
            // large a number is brought back to the edge, 643 to 642.
            belowLow = unchanged; // the default -1 places the frame too
            aboveHigh = numberText(key, high);
            break;
        default:
            // The remaining rules take the nearest bound: an outline of 31 becomes 30 and one of
            // -1 becomes 0.
            belowLow = numberText(key, low);
            aboveHigh = numberText(key, high);
            break;
        }
        const QByteArray name = key.name.toUtf8();
        // The row's name is a temporary that lives to the end of this statement; Qt Test keeps a
        // copy of it.
        QTest::newRow(QByteArray(name + " at its low").constData())
            << key.name << numberText(key, low) << numberText(key, low) << false;
        QTest::newRow(QByteArray(name + " at its high").constData())
            << key.name << numberText(key, high) << numberText(key, high) << false;
        // For a key that places its frame, one below the low is a request and not a mistake, so no
        // correction is expected. The display's left has another rule and does report one.
        QTest::newRow(QByteArray(name + " one below").constData())
            << key.name << numberText(key, low - step) << belowLow
            << (key.rule != SettingRule::PlacedIfNegative);
        QTest::newRow(QByteArray(name + " one above").constData())
            << key.name << numberText(key, high + step) << aboveHigh << true;
    }
}

// The text is a single line with no comment and no line end, so the reader has to accept the
// shortest form of a setting.
void tst_SettingsFile::numbers_atAndPastTheirBounds_roundTrip()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, expected);
    QFETCH(bool, corrected);

    SettingsReadOutcome outcome;
    const SettingsValues v = readIntoDefaults((key + u'=' + value).toUtf8(), &outcome);
    QCOMPARE(writtenValue(v, key), expected);
    QCOMPARE(outcome.problems.size(), corrected ? 1 : 0);
    if (corrected) {
        QCOMPARE(outcome.problems.at(0).kind, SettingsProblem::Kind::ValueCorrected);
        // The problem quotes the value used in the same spelling as the writer, so a message and
        // the file agree: "1.0" and not "1" for a jump step.
        QCOMPARE(outcome.problems.at(0).used, expected);
    }

    // What was written reads back as the same file, without a problem.
    const QByteArray written = settingsFileBytes(v);
    // Reads a full file now, with the corrected value in it. A correction that gave something the
    // reader corrects again would show here as a problem.
    const SettingsValues again = readIntoDefaults(written, &outcome);
    QCOMPARE(outcome.problems.size(), 0);
    QCOMPARE(settingsFileBytes(again), written);
}

// A refused value leaves the default of that key alone standing. Each row lists all four values,
// so a line that changed a neighbouring key would show as well.
void tst_SettingsFile::feedKeys_read_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("on");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("maxDevices");
    QTest::addColumn<int>("problems");

    // A missing key is no problem, so older files are read without a message.
    QTest::newRow("a file from before the feed keeps the defaults")
        << QByteArray("WindBack=#000000\r\n") << false << 8080 << "127.0.0.1" << 2000 << 0;
    QTest::newRow("all four set") << QByteArray(
        "FeedOn=true\nFeedPort=9000\nFeedAddr=0.0.0.0\nFeedMaxi=50\n")
                                  << true << 9000 << "0.0.0.0" << 50 << 0;
    QTest::newRow("IPv6 loopback")
        << QByteArray("FeedAddr=::1\n") << false << 8080 << "::1" << 2000 << 0;
    // This row and the next are just outside the range of ports, 1 to 65535. The default 8080
    // stays instead of the nearest bound.
    QTest::newRow("port zero") << QByteArray("FeedPort=0\n") << false << 8080 << "127.0.0.1" << 2000
                               << 1;
    QTest::newRow("port past 65535")
        << QByteArray("FeedPort=65536\n") << false << 8080 << "127.0.0.1" << 2000 << 1;
    QTest::newRow("no devices") << QByteArray("FeedMaxi=0\n") << false << 8080 << "127.0.0.1"
                                << 2000 << 1;
    // A name would need a lookup before it could be used; the reader takes numeric addresses only.
    QTest::newRow("a host name is no address")
        << QByteArray("FeedAddr=localhost\n") << false << 8080 << "127.0.0.1" << 2000 << 1;
    // The C function inet_aton would accept this short form and take it as 10.1.0.2. The reader
    // wants the address written in full.
    QTest::newRow("three parts are no address")
        << QByteArray("FeedAddr=10.1.2\n") << false << 8080 << "127.0.0.1" << 2000 << 1;
    // The value must be an address from beginning to end. A valid beginning with text after it is
    // refused as a whole.
    QTest::newRow("an address with a command after it")
        << QByteArray("FeedAddr=127.0.0.1;reboot\n") << false << 8080 << "127.0.0.1" << 2000 << 1;
    // False is the default too, so the value cannot show that "yes" was refused; the problem count
    // does.
    QTest::newRow("on is true only for true")
        << QByteArray("FeedOn=yes\n") << false << 8080 << "127.0.0.1" << 2000 << 1;
}

void tst_SettingsFile::feedKeys_read()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, on);
    QFETCH(int, port);
    QFETCH(QString, address);
    QFETCH(int, maxDevices);
    QFETCH(int, problems);
    SettingsReadOutcome outcome;
    const SettingsValues v = readIntoDefaults(text, &outcome);
    QCOMPARE(v.feedOn, on);
    QCOMPARE(v.feedPort, port);
    QCOMPARE(v.feedAddress, address);
    QCOMPARE(v.feedMaxDevices, maxDevices);
    // Comes on top of the values because a refusal and a default can look alike, as with
    // FeedOn=yes.
    QCOMPARE(outcome.problems.size(), problems);
}

// The rows with one problem show that a refused host counts as no broker and a refused port falls
// back to the default 1883.
void tst_SettingsFile::brokerKeys_read_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("user");
    QTest::addColumn<int>("problems");

    QTest::newRow("a file from before the broker: none")
        << QByteArray("WindBack=#000000\n") << "" << 1883 << "kivra"
        << "" << 0;
    // An empty value is a real choice here. For a colour such as Row4OutlColo it leads to the
    // fallback instead.
    QTest::newRow("an empty host is no broker, and no problem")
        << QByteArray("MqttHost=\n") << "" << 1883 << "kivra"
        << "" << 0;
    // Two literals next to each other are one text to the compiler, so the prefix is "house/hall
    // 2". The slash and the single blank inside it must be kept.
    QTest::newRow("all set") << QByteArray("MqttHost=::1\nMqttPort=1884\nMqttPrfx=house/hall "
                                           "2\nMqttUser=booth\n")
                             << "::1" << 1884 << "house/hall 2"
                             << "booth" << 0;
    // As with the feed address, only a numeric address is taken; the refusal leaves the host
    // empty.
    QTest::newRow("a host name is refused")
        << QByteArray("MqttHost=broker.local\n") << "" << 1883 << "kivra"
        << "" << 1;
    QTest::newRow("port zero") << QByteArray("MqttPort=0\n") << "" << 1883 << "kivra"
                               << "" << 1;
}

void tst_SettingsFile::brokerKeys_read()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(QString, prefix);
    QFETCH(QString, user);
    QFETCH(int, problems);
    SettingsReadOutcome outcome;
    const SettingsValues v = readIntoDefaults(text, &outcome);
    QCOMPARE(v.brokerHost, host);
    QCOMPARE(v.brokerPort, port);
    QCOMPARE(v.brokerPrefix, prefix);
    QCOMPARE(v.brokerUser, user);
    QCOMPARE(outcome.problems.size(), problems);
    // Written and read again, the values come back.
    const SettingsValues back = readIntoDefaults(settingsFileBytes(v));
    // Covers the empty host too: it is written as a line with no value and must read back as
    // empty, not as missing.
    QCOMPARE(back.brokerHost, host);
    QCOMPARE(back.brokerPrefix, prefix);
    QCOMPARE(back.brokerUser, user);
}

// Sets the field directly, without the reader, so the writer is tested on its own first and the
// reader on the writer's output after that.
void tst_SettingsFile::feedAddress_roundTrip()
{
    SettingsValues v = defaults();
    v.feedAddress = QStringLiteral("fe80::1");
    QCOMPARE(writtenValue(v, QStringLiteral("FeedAddr")), QStringLiteral("fe80::1"));
    const SettingsValues back = readIntoDefaults(settingsFileBytes(v));
    QCOMPARE(back.feedAddress, QStringLiteral("fe80::1"));
    // The keys come after every key files held before them: the first ones, then cueing
    // and show control.
    const QList<SettingKey> &keys = settingsKeys();
    // Finds a key's place in the table, which is also its place in the file. A key that is not
    // there gives -1.
    const auto at = [&keys](const char *name) {
        for (int i = 0; i < keys.size(); ++i) {
            if (keys.at(i).name == QLatin1String(name))
                return i;
        }
        return -1;
    };
    // There are four feed keys and four broker keys. Eight keys in a row put the last one 7 places
    // after the first, so a key slipped in between them fails here.
    QCOMPARE(at("MqttUser") - at("FeedOn"), 7);
    QVERIFY(at("FeedOn") > at("OscFeedback"));
    QVERIFY(at("OscFeedback") > at("WindBack"));
}

// The number keys have their own table above. This one takes the other kinds from the key table,
// so a new key of a kind listed here is tested without a change.
void tst_SettingsFile::otherKinds_roundTrip_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");

    for (const SettingKey &key : settingsKeys()) {
        const QByteArray name = key.name.toUtf8();
        switch (key.kind) {
        case SettingKind::Boolean:
            QTest::newRow(QByteArray(name + " true").constData()) << key.name << "true"
                                                                  << "true";
            QTest::newRow(QByteArray(name + " false").constData()) << key.name << "false"
                                                                   << "false";
            break;
        case SettingKind::Colour:
            // A colour is read in either case and written in lower case, which is also how
            // QColor::name() spells it.
            QTest::newRow(QByteArray(name + " mixed case").constData()) << key.name << "#12abEF"
                                                                        << "#12abef";
            break;
        case SettingKind::FontFamily:
            QTest::newRow(QByteArray(name + " family").constData()) << key.name << "DejaVu Serif"
                                                                    << "DejaVu Serif";
            // The question mark is replaced by the system family when it is read. The next write
            // therefore holds the family's name, and the mark is gone from the file.
            QTest::newRow(QByteArray(name + " system family").constData())
                << key.name << "?" << family;
            break;
        case SettingKind::Text:
            // Every Text key gets this same value, with one blank inside. A Text key with stricter
            // rules for its value would fail here and need a row of its own.
            QTest::newRow(QByteArray(name + " text").constData())
                << key.name << "127.0.0.2 10.0.0.5"
                << "127.0.0.2 10.0.0.5";
            break;
        // Numbers are left to the table above, and kinds without a case here to tests of their
        // own.
        default:
            break;
        }
    }
}

void tst_SettingsFile::otherKinds_roundTrip()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, expected);

    SettingsReadOutcome outcome;
    const SettingsValues v = readIntoDefaults((key + u'=' + value).toUtf8(), &outcome);
    QCOMPARE(outcome.problems.size(), 0);
    QCOMPARE(writtenValue(v, key), expected);
    const QByteArray written = settingsFileBytes(v);
    // Compares the whole file after a second round, so the other keys are shown to be stable as
    // well.
    QCOMPARE(settingsFileBytes(readIntoDefaults(written)), written);
}

// The expected values are worked out by hand and not taken from the key table. A wrong bound or
// start value in the table passes the generated rows, which follow the table, but fails here.
void tst_SettingsFile::values_byHand_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    // Bounds records: outside them the start value, not the nearest bound.
    QTest::newRow("display width -1 is the screen less 2") << QByteArray("Rows-W=-1") << "Rows-W"
                                                           << "1918";
    // Gives 1920 - 2 = 1918, the start value, and not the nearest bound of 100.
    QTest::newRow("display width 50 is below 100") << QByteArray("Rows-W=50") << "Rows-W"
                                                   << "1918";
    QTest::newRow("line width -1") << QByteArray("Row2Widt=-1") << "Row2Widt"
                                   << "1918";
    QTest::newRow("line count 0") << QByteArray("RowsNumb=0") << "RowsNumb"
                                  << "4";
    QTest::newRow("line count 9") << QByteArray("RowsNumb=9") << "RowsNumb"
                                  << "4";
    QTest::newRow("line count 2") << QByteArray("RowsNumb=2") << "RowsNumb"
                                  << "2";
    QTest::newRow("height 101") << QByteArray("Row1Heig=101") << "Row1Heig"
                                << "30";
    QTest::newRow("spacing -21") << QByteArray("Row1Spac=-21") << "Row1Spac"
                                 << "0";
    // A height that cannot be parsed takes the start value. Taking it as 0 would leave nothing of
    // the line to see.
    QTest::newRow("height not a number cannot hide the line")
        << QByteArray("Row1Heig=abc") << "Row1Heig"
        << "30";
    QTest::newRow("language 2 is English") << QByteArray("Lang=2") << "Lang"
                                           << "0";
    // The value ends at the apostrophe, so the equals signs and digits in the comment have no
    // effect.
    QTest::newRow("language 1") << QByteArray("Lang=1 ' 0=english,1=other") << "Lang"
                                << "1";

    // Colours: "#" and six hexadecimal digits, else the key's fallback.
    QTest::newRow("colour name") << QByteArray("Row3TextColo=red") << "Row3TextColo"
                                 << "#abcdef";
    // QColor itself would accept this short form, and the name in the row before. The reader is
    // stricter and takes the current text colour instead.
    QTest::newRow("short colour") << QByteArray("Row3TextColo=#fff") << "Row3TextColo"
                                  << "#abcdef";
    // Has the right length and the right first character, so only a check of the digits can refuse
    // it.
    QTest::newRow("seven characters no hex") << QByteArray("Row1TextColo=#zzzzzz") << "Row1TextColo"
                                             << "#abcdef";
    // The fallback goes by the key: a background takes the current background, a text colour the
    // current text colour.
    QTest::newRow("background fallback") << QByteArray("Row1BackColo=#zzzzzz") << "Row1BackColo"
                                         << "#102030";
    QTest::newRow("outline fallback") << QByteArray("Row4OutlColo=") << "Row4OutlColo"
                                      << "#00ff80";
    // The screen colour does not use the context's colours. It falls back to black, which is also
    // its start value.
    QTest::newRow("screen colour five digits") << QByteArray("WindBack=#12345") << "WindBack"
                                               << "#000000";
    QTest::newRow("screen colour no hex") << QByteArray("WindBack=#zzzzzz") << "WindBack"
                                          << "#000000";
    QTest::newRow("screen colour") << QByteArray("WindBack=#FF8000") << "WindBack"
                                   << "#ff8000";

    // Font families.
    QTest::newRow("question mark") << QByteArray("Row2FontName=?") << "Row2FontName" << family;
    // The comment is cut off first and the blanks before it are trimmed after that; the blanks
    // inside the name stay.
    QTest::newRow("family before a comment")
        << QByteArray("Row2FontName=Times New Roman ' serif") << "Row2FontName"
        << "Times New Roman";
    QTest::newRow("empty family") << QByteArray("Row2FontName=") << "Row2FontName" << family;
    // Four blanks and two blanks become one each. The writer does the same, so a name keeps its
    // spelling from one save to the next.
    QTest::newRow("runs of blanks become one")
        << QByteArray("Row1FontName=Times    New  Roman") << "Row1FontName"
        << "Times New Roman";
    // There are tabs before the key, on both sides of the equals sign and before the apostrophe.
    // They are trimmed like blanks.
    QTest::newRow("tabs are blanks")
        << QByteArray("\tRow1FontSize\t=\t30\t' size") << "Row1FontSize"
        << "30";
    QTest::newRow("blanks around the equals sign")
        << QByteArray("Row1FontSize = 30") << "Row1FontSize"
        << "30";
    QTest::newRow("style tag not completed")
        << QByteArray("Row1FontName=<b>Serif") << "Row1FontName"
        << "<b>Serif";
    QTest::newRow("brackets untouched") << QByteArray("Row1FontName=( Serif )") << "Row1FontName"
                                        << "( Serif )";
    // Only the first equals sign parts key and value.
    QTest::newRow("equals sign in a value") << QByteArray("Row1FontName=A=B") << "Row1FontName"
                                            << "A=B";

    // The audience screen: a screen's identity as written, or the program's own choice.
    QTest::newRow("audience screen by identity")
        << QByteArray("ScreAudi=HDMI-1 Epson  EB-W05 ' projector") << "ScreAudi"
        << "HDMI-1 Epson EB-W05";
    // Empty must not fall back to "automatic": the row after next shows that a file without the
    // key gives that. Absent and empty are two different settings here.
    QTest::newRow("audience screen empty: the program picks it")
        << QByteArray("ScreAudi=") << "ScreAudi"
        << "";
    QTest::newRow("older file without the key keeps automatic")
        << QByteArray("WindBack=#000000") << "ScreAudi"
        << "automatic";
    QTest::newRow("older file without the key keeps the operator's view")
        << QByteArray("WindBack=#000000") << "ViewShow"
        << "true";
    // A slip in a true-or-false value does not fall to the same side for every key: ViewShow and
    // Row1Show go to true, MenuLink goes to false.
    QTest::newRow("operator's view slip leaves it shown") << QByteArray("ViewShow=no") << "ViewShow"
                                                          << "true";

    // Numbers the display could not show are brought within what it can.
    QTest::newRow("rotation 1.5") << QByteArray("Row1Rota=1.5") << "Row1Rota"
                                  << "1.5";
    QTest::newRow("rotation -0.3") << QByteArray("Row1Rota=-0.3") << "Row1Rota"
                                   << "-0.3";
    QTest::newRow("rotation 6") << QByteArray("Row1Rota=6") << "Row1Rota"
                                << "5";
    QTest::newRow("rotation -7") << QByteArray("Row1Rota=-7") << "Row1Rota"
                                 << "-5";
    // Qt's number parser accepts "nan" and "inf". Comparisons with NaN are false, so a test
    // against the bounds would not catch it. Both are taken as no number and give 0, so -inf does
    // not become the lower bound of -5.
    QTest::newRow("rotation nan") << QByteArray("Row1Rota=nan") << "Row1Rota"
                                  << "0";
    QTest::newRow("rotation inf") << QByteArray("Row1Rota=-inf") << "Row1Rota"
                                  << "0";
    QTest::newRow("rotation too large for a double") << QByteArray("Row1Rota=1e999") << "Row1Rota"
                                                     << "0";
    // The decimal sign is a point. The comma makes the whole value unusable; it is not read as 1.
    QTest::newRow("rotation with comma") << QByteArray("Row1Rota=1,5") << "Row1Rota"
                                         << "0";
    // Minus zero compares equal to zero and lies within the bounds, so a bounds test lets it
    // through. The file must still say "0".
    QTest::newRow("rotation minus zero") << QByteArray("Row1Rota=-0") << "Row1Rota"
                                         << "0";
    QTest::newRow("outline 31") << QByteArray("Row1Outl=31") << "Row1Outl"
                                << "30";
    QTest::newRow("outline -1") << QByteArray("Row1Outl=-1") << "Row1Outl"
                                << "0";
    // Digits that do not fit an int count as no number and give the start value 0. The value 31
    // above is a number, and becomes the nearest bound of 30.
    QTest::newRow("outline beyond int") << QByteArray("Row1Outl=99999999999") << "Row1Outl"
                                        << "0";
    QTest::newRow("horizontal 2") << QByteArray("Row1Hori=2") << "Row1Hori"
                                  << "1";
    QTest::newRow("vertical -9") << QByteArray("Row1Vert=-9") << "Row1Vert"
                                 << "-1";
    // Unlike a height, a font size outside its range is ignored. The 22 is the size in force
    // before the line, which here is also the start value.
    QTest::newRow("font size 201 unchanged") << QByteArray("Row1FontSize=201") << "Row1FontSize"
                                             << "22";
    QTest::newRow("font size 0 unchanged") << QByteArray("Row1FontSize=0") << "Row1FontSize"
                                           << "22";
    QTest::newRow("font size -5 unchanged") << QByteArray("Row1FontSize=-5") << "Row1FontSize"
                                            << "22";
    QTest::newRow("font size 200") << QByteArray("Row1FontSize=200") << "Row1FontSize"
                                   << "200";
    // The scale ends at 99, so 100 is outside by one and the weight of 50 stays.
    QTest::newRow("font weight 100 unchanged") << QByteArray("Row1FontWeig=100") << "Row1FontWeig"
                                               << "50";
    QTest::newRow("font weight not a number unchanged")
        << QByteArray("Row1FontWeig=bold") << "Row1FontWeig"
        << "50";
    QTest::newRow("font weight 75") << QByteArray("Row1FontWeig=75") << "Row1FontWeig"
                                    << "75";
    QTest::newRow("grid font 7") << QByteArray("GridFontSize=7") << "GridFontSize"
                                 << "8";
    QTest::newRow("grid font 17") << QByteArray("GridFontSize=17") << "GridFontSize"
                                  << "16";
    QTest::newRow("jump step 5") << QByteArray("JumpBase=5") << "JumpBase"
                                 << "1.0";
    QTest::newRow("jump step 0") << QByteArray("JumpBase=0") << "JumpBase"
                                 << "0.1";
    // What is no number gives the lowest step of 0.1, although the start value is 0.2.
    QTest::newRow("jump step not a number") << QByteArray("JumpBase=fast") << "JumpBase"
                                            << "0.1";
    // Written with one decimal, so 0.26 is rounded to 0.3 and the finer value does not survive a
    // save.
    QTest::newRow("jump step two decimals") << QByteArray("JumpBase=0.26") << "JumpBase"
                                            << "0.3";

    // Frames stay on the screen; negative positions of the grid and the bar place them.
    QTest::newRow("grid wider than the screen") << QByteArray("Grid-W=99999") << "Grid-W"
                                                << "1918";
    QTest::newRow("grid height beyond int") << QByteArray("Grid-H=99999999999") << "Grid-H"
                                            << "160";
    // The room beside the grid is 1920 - 1278 = 642.
    QTest::newRow("grid right of the screen") << QByteArray("Grid-X=99999") << "Grid-X"
                                              << "642";
    QTest::newRow("grid left -1 centres") << QByteArray("Grid-X=-1") << "Grid-X"
                                          << "321";
    // Any negative number places the grid, not only -1: 1080 - 40 for the bar - 160 for the grid =
    // 880.
    QTest::newRow("grid top -5 above the bar") << QByteArray("Grid-Y=-5") << "Grid-Y"
                                               << "880";
    QTest::newRow("bar left -1 centres") << QByteArray("Menu-X=-1") << "Menu-X"
                                         << "842";
    QTest::newRow("bar below the screen") << QByteArray("Menu-Y=99999") << "Menu-Y"
                                          << "1040";
    // For the display a negative number is no request to place it. It is brought to the screen's
    // edge at 0, where the grid and the bar would be placed.
    QTest::newRow("display left of the screen") << QByteArray("Rows-X=-50") << "Rows-X"
                                                << "0";
    QTest::newRow("display below the screen") << QByteArray("Rows-Y=5000") << "Rows-Y"
                                              << "960";
    // 600 fits when it is read, as the grid leaves 642 free. The width then becomes 1918, which
    // leaves 1920 - 1918 = 2. The position therefore has to be checked again after the width has
    // changed.
    QTest::newRow("frame grown after its position stays on the screen")
        << QByteArray("Grid-X=600\nGrid-W=1920") << "Grid-X"
        << "2";
    // The bound for a line is the screen's height itself; the line's own height is not taken off,
    // as it is for the frames.
    QTest::newRow("line top below the screen") << QByteArray("Row1-Y=99999") << "Row1-Y"
                                               << "1080";
    QTest::newRow("line left negative") << QByteArray("Row1-X=-3") << "Row1-X"
                                        << "0";

    // Booleans.
    QTest::newRow("shown: a slip leaves the line shown") << QByteArray("Row1Show=yes") << "Row1Show"
                                                         << "true";
    QTest::newRow("shown false") << QByteArray("Row1Show=false") << "Row1Show"
                                 << "false";
    QTest::newRow("menu link: only true is true") << QByteArray("MenuLink=yes") << "MenuLink"
                                                  << "false";
    // Only lower-case "true" counts as true. The start value is false too, so nothing changes.
    QTest::newRow("upper case True is false") << QByteArray("TextSecoItal=True") << "TextSecoItal"
                                              << "false";
    QTest::newRow("italic") << QByteArray("Row1FontItal=true") << "Row1FontItal"
                            << "true";

    // Keys that are not read.
    QTest::newRow("centre is written only") << QByteArray("Cent-H=500") << "Cent-H"
                                            << "-1";
    // The line is skipped as an unknown key and the line count of 4 stays.
    QTest::newRow("wrong case is another key") << QByteArray("rowsnumb=2") << "RowsNumb"
                                               << "4";
}

// Problems are not looked at here; several of these rows cause one, and the tables around this one
// count them.
void tst_SettingsFile::values_byHand()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    QCOMPARE(writtenValue(readIntoDefaults(text), key), expected);
}

void tst_SettingsFile::gridTop_usesBarHeightInForceWhenRead()
{
    // Menu-H comes after Grid-Y in the written order, so the grid is placed by the bar's
    // height before this file changes it.
    SettingsValues v = readIntoDefaults("Grid-Y=-1\nMenu-H=70\n");
    QCOMPARE(v.menu.height, 70);
    // The bar is 70 high by now, but the grid was placed while it was 40: 880, not 850.
    QCOMPARE(v.grid.y, 1080 - 40 - 160);

    v = readIntoDefaults("Menu-H=70\nGrid-Y=-1\n");
    // With the bar's line first the new height is already in force: 1080 - 70 - 160 = 850. Lines
    // take effect in the order of the text, not in the order of the key table.
    QCOMPARE(v.grid.y, 1080 - 70 - 160);
}

void tst_SettingsFile::onlyTheKeysReadChange()
{
    SettingsReadOutcome outcome;
    const SettingsValues v = readIntoDefaults("Row1TextColo=#ff0000\n", &outcome);
    // The keys read are given as places in the key table, not as names or line numbers.
    QCOMPARE(outcome.keysRead, QList<int> {settingsKeyIndex(QStringLiteral("Row1TextColo"))});

    const QList<QByteArray> before = linesOf(settingsFileBytes(defaults()), "\n");
    const QList<QByteArray> after = linesOf(settingsFileBytes(v), "\n");
    QCOMPARE(after.size(), before.size());
    QList<QByteArray> changed;
    // Compares the file before and after line by line, so a side effect on another key shows up
    // with its line.
    for (int i = 0; i < before.size(); ++i) {
        if (before.at(i) != after.at(i))
            changed.append(after.at(i));
    }
    QCOMPARE(changed,
             QList<QByteArray> {"Row1TextColo=#ff0000                   '      text colour"});
}

// With two screens the positions are read relative to their own screen: the display's to
// the audience screen, the bar's and the grid's to the operator's.
void tst_SettingsFile::twoScreens_barAndGridBoundedByTheOperatorsScreen_data()
{
    // The audience screen is 1024 by 768 and the operator's 1280 by 720. No expected value would
    // come out the same on the wrong screen, so each row tells which one was used.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    // (1280 - 778) / 2 = 251. The width comes first in the text because the centring uses the
    // width in force when the position is read.
    QTest::newRow("bar centred on the operator's screen")
        << QByteArray("Menu-W=778\nMenu-X=-1") << "Menu-X"
        << "251";
    // 720 - 40 = 680; on the audience screen it would be 728.
    QTest::newRow("bar at the bottom of the operator's screen")
        << QByteArray("Menu-H=40\nMenu-Y=-1") << "Menu-Y"
        << "680";
    // 1280 - 778 = 502, the last position at which the whole bar is visible.
    QTest::newRow("bar left kept on the operator's screen")
        << QByteArray("Menu-W=778\nMenu-X=1500") << "Menu-X"
        << "502";
    // 1280 - 2 = 1278, which is more than the whole audience screen is wide.
    QTest::newRow("grid no wider than the operator's screen")
        << QByteArray("Grid-W=1900") << "Grid-W"
        << "1278";
    // 1024 - 600 = 424. On the operator's screen there would be room up to 680.
    QTest::newRow("display kept on the audience screen")
        << QByteArray("Rows-W=600\nRows-X=900") << "Rows-X"
        << "424";
    // 1024 - 2 = 1022.
    QTest::newRow("display width bound by the audience screen")
        << QByteArray("Rows-W=1200") << "Rows-W"
        << "1022";
}

void tst_SettingsFile::twoScreens_barAndGridBoundedByTheOperatorsScreen()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    // Starts from the shared context, which has one screen, and replaces both sizes in this copy.
    SettingsReadContext c = context();
    c.screen = ScreenBounds {1024, 768};
    c.operatorScreen = ScreenBounds {1280, 720};
    // The start values must be made for the same audience screen as the context. Those of
    // defaults() are placed on a screen of 1920 by 1080 and would not fit this one.
    SettingsValues values = defaultSettingsValues(c.screen, family);
    readSettings(text, c, values);
    QCOMPARE(writtenValue(values, key), expected);
}

void tst_SettingsFile::lineEnds_data()
{
    // Each row holds the same three settings; only the line ends and the blank lines differ. One
    // set of expected values therefore serves them all.
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("LF") << QByteArray("RowsNumb=2\nRow1Heig=40\nLang=1\n");
    QTest::newRow("CR LF") << QByteArray("RowsNumb=2\r\nRow1Heig=40\r\nLang=1\r\n");
    // A single CR ends a line as well. Without that the text would be one line with RowsNumb as
    // its only key.
    QTest::newRow("CR only") << QByteArray("RowsNumb=2\rRow1Heig=40\rLang=1\r");
    QTest::newRow("no end on the last line") << QByteArray("RowsNumb=2\nRow1Heig=40\nLang=1");
    // Left in place, the mark would become part of the first key and make it unknown. In the
    // literal the last escape ends at the R, as R is no hexadecimal digit; a key starting with A
    // to F would have to go in a literal of its own.
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBFRowsNumb=2\nRow1Heig=40\nLang=1");
    // Lines of blanks or tabs have no equals sign either, but they are passed over without a
    // problem.
    QTest::newRow("empty and blank lines")
        << QByteArray("\n\nRowsNumb=2\n   \n\t\nRow1Heig=40\r\n\r\nLang=1\n\n");
}

void tst_SettingsFile::lineEnds()
{
    QFETCH(QByteArray, text);
    SettingsReadOutcome outcome;
    const SettingsValues v = readIntoDefaults(text, &outcome);
    QCOMPARE(outcome.problems.size(), 0);
    QCOMPARE(outcome.keysRead.size(), 3);
    QCOMPARE(v.linesCount, 2);
    QCOMPARE(v.lines[1].height, 40);
    QCOMPARE(v.language, 1);
}

void tst_SettingsFile::problems_data()
{
    // The kind travels as an int, so the enum need not be registered with Qt's meta-type system.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("message");

    QTest::newRow("no equals sign")
        << QByteArray("RowsNumb=2\nRowsNumb 3\n") << int(SettingsProblem::Kind::NoEquals) << 2
        << "Line 2: no \"=\" in the line; it is skipped";
    QTest::newRow("unknown key") << QByteArray("Row4Spac=5")
                                 << int(SettingsProblem::Kind::UnknownKey) << 1
                                 << "Line 1: unknown key \"Row4Spac\"; the line is skipped";
    // The empty line before it counts, so the number is 2. A line that starts with the equals sign
    // has an empty key, which is reported as unknown and not as a missing equals sign.
    QTest::newRow("no key") << QByteArray("\n=5") << int(SettingsProblem::Kind::UnknownKey) << 2
                            << "Line 2: unknown key \"\"; the line is skipped";
    // The message is a notice: the later value is used, as the end of the test below confirms.
    QTest::newRow("key again") << QByteArray("Lang=1\nLang=0\n")
                               << int(SettingsProblem::Kind::RepeatedKey) << 2
                               << "Line 2: Lang was read before; this later value counts";
    // The message quotes the value without its comment, and names the value that is used in its
    // place.
    QTest::newRow("value out of bounds")
        << QByteArray("Row1Heig=101 ' height") << int(SettingsProblem::Kind::ValueCorrected) << 1
        << "Line 1: Row1Heig=101 cannot be used; 30 is taken";
    QTest::newRow("value of another kind")
        << QByteArray("MenuLink=1") << int(SettingsProblem::Kind::ValueCorrected) << 1
        << "Line 1: MenuLink=1 cannot be used; false is taken";
    // One character over the limit of 256. The message gives the length and not the value, and the
    // line is skipped, so the family stays as it was.
    QTest::newRow("value too long")
        << QByteArray("Row1FontName=" + QByteArray(257, 'F'))
        << int(SettingsProblem::Kind::ValueTooLong) << 1
        << "Line 1: the value of Row1FontName is 257 characters long (at most 256); "
           "the line is skipped";
    // A quoted text is cut to 47 characters and an ellipsis, so a damaged file cannot fill the log
    // with a single message.
    QTest::newRow("a long unknown key is quoted by its beginning")
        << QByteArray("\n" + QByteArray(100000, 'k') + "=1")
        << int(SettingsProblem::Kind::UnknownKey) << 2
        << QStringLiteral("Line 2: unknown key \"%1\u2026\"; the line is skipped")
               .arg(QString(47, u'k'));
    // 200 digits are within the length limit, so this is no value that is too long. It does not
    // fit an int, so the start value 30 is used, and the quote is cut in the same way.
    QTest::newRow("a long value is quoted by its beginning")
        << QByteArray("Row1Heig=" + QByteArray(200, '9'))
        << int(SettingsProblem::Kind::ValueCorrected) << 1
        << QStringLiteral("Line 1: Row1Heig=%1\u2026 cannot be used; 30 is taken")
               .arg(QString(47, u'9'));
}

void tst_SettingsFile::problems()
{
    QFETCH(QByteArray, text);
    QFETCH(int, kind);
    QFETCH(int, line);
    QFETCH(QString, message);

    SettingsReadOutcome outcome;
    readIntoDefaults(text, &outcome);
    QCOMPARE(outcome.problems.size(), 1);
    QCOMPARE(int(outcome.problems.at(0).kind), kind);
    QCOMPARE(outcome.problems.at(0).line, line);
    QCOMPARE(settingsProblemText(outcome.problems.at(0)), message);

    // The later of two equal keys counts; a comment line is no problem.
    const SettingsValues v = readIntoDefaults("' note: Lang=1\nLang=1\nLang=0\n", &outcome);
    QCOMPARE(v.language, 0);
    QCOMPARE(outcome.problems.size(), 1);
}

void tst_SettingsFile::problems_areCapped()
{
    QByteArray text;
    // Goes 50 past the limit, so the number left out is known.
    for (int i = 0; i < SettingsReadOutcome::maxProblems + 50; ++i)
        text += "Nonsense=1\n";
    // A good line after all the bad ones: the cap limits what is recorded, and the reading goes
    // on.
    text += "RowsNumb=3\n";
    SettingsReadOutcome outcome;
    const SettingsValues v = readIntoDefaults(text, &outcome);
    QCOMPARE(outcome.problems.size(), SettingsReadOutcome::maxProblems);
    // Those left out are still counted, so the list and this number together give the full count.
    QCOMPARE(outcome.problemsLeftOut, 50);
    // The lines of those left out are named, so that they can be found in the file.
    QCOMPARE(outcome.firstLineLeftOut, SettingsReadOutcome::maxProblems + 1);
    QCOMPARE(outcome.lastLineLeftOut, SettingsReadOutcome::maxProblems + 50);
    QCOMPARE(v.linesCount, 3);

    // Every problem kept is a line of its own, and one more line says where the rest are.
    const QStringList lines = settingsProblemLines(outcome, QStringLiteral("%1 more, %2-%3"));
    QCOMPARE(lines.size(), SettingsReadOutcome::maxProblems + 1);
    QCOMPARE(lines.first(),
             QStringLiteral("Line 1: unknown key \"Nonsense\"; the line is skipped"));
    QCOMPARE(lines.at(SettingsReadOutcome::maxProblems - 1),
             QStringLiteral("Line %1: unknown key \"Nonsense\"; the line is skipped")
                 .arg(SettingsReadOutcome::maxProblems));
    // The caller's text gets the count as %1, the first line as %2 and the last line as %3.
    QCOMPARE(lines.last(), QStringLiteral("50 more, %1-%2")
                               .arg(SettingsReadOutcome::maxProblems + 1)
                               .arg(SettingsReadOutcome::maxProblems + 50));

    // Below the limit there is no such line.
    readIntoDefaults("a=1\nb=2\nc=3\nd=4\ne=5\nf=6\n", &outcome);
    // Six short lines, each with an unknown key, give six messages. The outcome of the first read
    // has been replaced, so its left-out lines do not return here.
    QCOMPARE(settingsProblemLines(outcome, QStringLiteral("%1 more, %2-%3")).size(), 6);
}

// Very long, malformed or far too large values. The count of problems belongs to the first read;
// whatever it makes of them must be written and read back without one.
void tst_SettingsFile::hostileFiles_readBackAsWrittenWithoutAProblem_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected"); // the key's value as written
    QTest::addColumn<int>("problems");

    const QByteArray million(1000000, 'M');
    QTest::newRow("family of a million characters refused")
        << QByteArray("Row1FontName=" + million) << "Row1FontName" << family << 1;
    // The name that is too long is skipped, so "Old" from the line before stays and not the start
    // value. The two problems are the repeated key and the length.
    QTest::newRow("family of 257 characters refused")
        << QByteArray("Row1FontName=Old\nRow1FontName=" + QByteArray(257, 'a')) << "Row1FontName"
        << "Old" << 2;
    // Exactly at the limit, and taken without a problem. GridFontFami is used here, so the limit
    // is seen to hold for the grid's font as well.
    QTest::newRow("family of 256 characters taken")
        << QByteArray("GridFontFami=" + QByteArray(256, 'a')) << "GridFontFami"
        << QString(256, u'a') << 0;
    // As a number this is 7, which would be a valid value or at least a small one. The length is
    // tested before the text is parsed, so the line is skipped and 30 stays.
    QTest::newRow("number of 300 digits refused")
        << QByteArray("Row1Heig=" + QByteArray(299, '0') + "7") << "Row1Heig"
        << "30" << 1;
    QTest::newRow("colour padded past the limit refused")
        << QByteArray("WindBack=#123456" + QByteArray(300, 'x')) << "WindBack"
        << "#000000" << 1;
    QTest::newRow("unknown key of a million characters")
        << QByteArray(million + "=1") << "Row1FontName" << family << 1;
    QTest::newRow("family with tabs and runs of blanks")
        << QByteArray("Row2FontName=\tDejaVu  \t Sans  ") << "Row2FontName"
        << "DejaVu Sans" << 0;
    // The length has to be given, as the text would otherwise end at the NUL: 13 characters up to
    // the equals sign and 7 for the name make 20. The character is kept in the name, on the way in
    // and on the way out.
    QTest::newRow("family with a NUL character")
        << QByteArray("Row2FontName=Deja\0Vu", 20) << "Row2FontName"
        << QStringLiteral("Deja") + QChar(0) + QStringLiteral("Vu") << 0;

    // The frames: as large as they can show, never the screen.
    QTest::newRow("bar as tall as the screen") << QByteArray("Menu-H=999999") << "Menu-H"
                                               << "80" << 1;
    // The bar's height is kept between 40 and 80; the rows after this one test the lower end, with
    // 10 and with 0.
    QTest::newRow("bar lower than its buttons") << QByteArray("Menu-H=10") << "Menu-H"
                                                << "40" << 1;
    QTest::newRow("bar of no height") << QByteArray("Menu-H=0") << "Menu-H"
                                      << "40" << 1;
    // Between 236 and 778. The lower end is also the start width, so -3 is brought there and does
    // not mean placing, as it would for a position.
    QTest::newRow("bar wider than its buttons") << QByteArray("Menu-W=5000") << "Menu-W"
                                                << "778" << 1;
    QTest::newRow("bar narrower than its buttons") << QByteArray("Menu-W=-3") << "Menu-W"
                                                   << "236" << 1;
    // The grid's height is kept between 160 and 322, and its width is at least 500.
    QTest::newRow("grid taller than sixteen rows") << QByteArray("Grid-H=5000") << "Grid-H"
                                                   << "322" << 1;
    QTest::newRow("grid lower than seven rows") << QByteArray("Grid-H=20") << "Grid-H"
                                                << "160" << 1;
    QTest::newRow("grid narrower than its columns") << QByteArray("Grid-W=10") << "Grid-W"
                                                    << "500" << 1;
    // The height is corrected to 80 first, and the grid is then placed by the corrected value:
    // 840. Placing is no problem, so only the height counts as one.
    QTest::newRow("a tall bar places the grid above it")
        << QByteArray("Menu-H=999999\nGrid-Y=-1") << "Grid-Y" << QString::number(1080 - 80 - 160)
        << 1;
    // The top is first brought to 1080 - 40 = 1040. The bar then grows to 80, which moves it up to
    // 1000. Each of the two lines is reported once; the later move adds no problem of its own.
    QTest::newRow("a tall bar stays on the screen")
        << QByteArray("Menu-Y=5000\nMenu-H=999999") << "Menu-Y" << QString::number(1080 - 80) << 2;
}

void tst_SettingsFile::hostileFiles_readBackAsWrittenWithoutAProblem()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    QFETCH(int, problems);

    SettingsReadOutcome outcome;
    const SettingsValues v = readIntoDefaults(text, &outcome);
    QCOMPARE(outcome.problems.size(), problems);
    QCOMPARE(writtenValue(v, key), expected);
    // An empty text means that the writer has no objection. Nothing the reader lets through may
    // make the next save fail.
    QCOMPARE(settingsWriteRefusal(v), QString());

    // The next start reads the file written as the same settings, and says nothing.
    const QByteArray written = settingsFileBytes(v);
    // One byte more for each line, as a platform's text mode may write LF as CR LF. The file must
    // stay within the reader's limit even then.
    QVERIFY(written.size() + settingsKeyCount <= SettingsReadOutcome::maxFileSize);
    const SettingsValues again = readIntoDefaults(written, &outcome);
    QCOMPARE(outcome.problems.size(), 0);
    // The written file holds every key, including those the text above did not name.
    QCOMPARE(outcome.keysRead.size(), settingsKeyCount);
    QCOMPARE(settingsFileBytes(again), written);
}

// The other direction: values set in the program and not read from a file. The writer either
// refuses them with a reason or writes a form that the reader gives back.
void tst_SettingsFile::writer_neverWritesWhatTheReaderRefuses_data()
{
    QTest::addColumn<QString>("family"); // given to line 1's font
    QTest::addColumn<QString>("written"); // as written; empty: the write is refused
    QTest::addColumn<QString>("reason");

    // The writer does not shorten the name, as the reader would then find another family than the
    // one chosen.
    QTest::newRow("family longer than the reader takes") << QString(257, u'f') << QString()
                                                         << "The value of Row1FontName is 257 "
                                                            "characters long (at most 256)";
    QTest::newRow("family of the longest length")
        << QString(256, u'f') << QString(256, u'f') << QString();
    QTest::newRow("an apostrophe would start the comment") << "Times New Roman ' serif"
                                                           << "Times New Roman" << QString();
    // Left in place, a line break would end the setting in the middle and start a line without an
    // equals sign. LF and CR LF each become one blank.
    QTest::newRow("line breaks") << "Deja\nVu\r\nSans"
                                 << "Deja Vu Sans" << QString();
    QTest::newRow("blanks around and within") << "  Deja \t Vu "
                                              << "Deja Vu" << QString();
    // Everything from the apostrophe on is dropped and nothing is left. An empty value would also
    // read as the system family; the writer puts the question mark for it.
    QTest::newRow("nothing left is the system family") << "' serif"
                                                       << "?" << QString();
}

void tst_SettingsFile::writer_neverWritesWhatTheReaderRefuses()
{
    // This local hides the constant of the same name, so the system family is taken from the
    // context further down.
    QFETCH(QString, family);
    QFETCH(QString, written);
    QFETCH(QString, reason);

    SettingsValues v = defaults();
    v.lines[1].font.setFamily(family);
    QCOMPARE(settingsWriteRefusal(v), reason);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("show.cfg"));
    // A real file is put in place first, as a refused write must leave it alone.
    const QByteArray oldBytes = "Lang=1\n";
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write(oldBytes);
    old.close();

    // The write itself reports the same reason as the question asked before it, or nothing if it
    // went well.
    QCOMPARE(writeSettingsFile(path, v), reason);
    if (!reason.isEmpty()) {
        // The refusal comes before the file is touched, so the old settings are still there.
        QCOMPARE(fileBytes(path), oldBytes);
        return;
    }
    QCOMPARE(writtenValue(v, QStringLiteral("Row1FontName")), written);
    SettingsValues back = defaults();
    const SettingsReadOutcome outcome = readSettingsFile(path, context(), back);
    QCOMPARE(outcome.error, QString());
    QCOMPARE(outcome.problems.size(), 0);
    // "?" reads back as the system family, which the next write names.
    const QString system = context().systemFamily;
    // The question mark lasts for one save: it is read as the system family, and the next save
    // writes that name.
    QCOMPARE(writtenValue(back, QStringLiteral("Row1FontName")),
             written == u"?" ? system : written);
    SettingsValues expected = v;
    // The values still hold "' serif", which is written as a question mark, while those read back
    // hold the system family. Without this the two files would differ in that line.
    if (written == u"?")
        expected.lines[1].font.setFamily(system);
    QCOMPARE(settingsFileBytes(back), settingsFileBytes(expected));
}

void tst_SettingsFile::fontWeights_everyFileWeightComesBack()
{
    QFont font;
    // One font is used for all 100 weights. A call that did nothing would leave the weight before
    // it and fail, and so would two file weights that end as the same Qt weight.
    for (int weight = 0; weight <= 99; ++weight) {
        QVERIFY(setFileFontWeight(font, weight));
        QCOMPARE(fileFontWeight(font), weight);
    }
    // Where both scales name a weight, they agree with Qt.
    QVERIFY(setFileFontWeight(font, 50));
    QCOMPARE(font.weight(), QFont::Normal);
    QVERIFY(setFileFontWeight(font, 75));
    QCOMPARE(font.weight(), QFont::Bold);
    QVERIFY(setFileFontWeight(font, 0));
    QCOMPARE(font.weight(), QFont::Thin);
    font.setWeight(QFont::Black);
    // Goes from Qt's scale to the file's for a weight that was not set through the file scale:
    // Black becomes 87.
    QCOMPARE(fileFontWeight(font), 87);
}

void tst_SettingsFile::fontWeights_outsideScaleLeaveFontAlone_data()
{
    QTest::addColumn<int>("weight");
    QTest::newRow("100") << 100;
    QTest::newRow("-1") << -1;
    // Qt's bold is 700 on its own scale. Passing a Qt weight where a file weight belongs is
    // refused and not brought down to 99.
    QTest::newRow("Qt's bold") << int(QFont::Bold);
}

void tst_SettingsFile::fontWeights_outsideScaleLeaveFontAlone()
{
    QFETCH(int, weight);
    QFont font;
    // 63 is neither normal nor bold, so a font that was reset or brought to a bound by the refused
    // call would show.
    QVERIFY(setFileFontWeight(font, 63));
    QVERIFY(!setFileFontWeight(font, weight));
    QCOMPARE(fileFontWeight(font), 63);
}

void tst_SettingsFile::fontWeights_boldMeansHeavierThanNormal_data()
{
    QTest::addColumn<int>("weight");
    QTest::addColumn<bool>("bold");
    QTest::newRow("light") << 25 << false;
    QTest::newRow("normal") << 50 << false;
    // The line is drawn right above normal: 50 is not bold, 51 is.
    QTest::newRow("a little heavier") << 51 << true;
    // Differs from QFont::bold(), which does not count medium as bold.
    QTest::newRow("medium") << 57 << true;
    QTest::newRow("bold") << 75 << true;
}

void tst_SettingsFile::fontWeights_boldMeansHeavierThanNormal()
{
    QFETCH(int, weight);
    QFETCH(bool, bold);
    QFont font;
    QVERIFY(setFileFontWeight(font, weight));
    QCOMPARE(drawsBold(font), bold);
}

void tst_SettingsFile::longFontFamily_keptWholeAndReadBack_data()
{
    // Every row gives the whole written line, so the place of the apostrophe can be followed as
    // the name grows.
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("line");

    // The key with its equals sign takes 13 characters and the name 11. That makes 24, so 15
    // blanks lead up to column 40.
    QTest::newRow("padded to column 40") << "DejaVu Sans"
                                         << "Row1FontName=DejaVu Sans               '      font";
    // 13 + 25 = 38, which leaves one blank.
    QTest::newRow("one blank before the column")
        << "Noto Sans Display Condens"
        << "Row1FontName=Noto Sans Display Condens '      font";
    // 13 + 26 = 39 fills the space, and the apostrophe follows the name directly. The reader must
    // not depend on a blank before it.
    QTest::newRow("exactly 39 characters") << "Noto Sans Display Condense"
                                           << "Row1FontName=Noto Sans Display Condense'      font";
    // 13 + 39 = 52, so the comment moves right and the name is not cut; the apostrophe comes
    // directly after it, in column 53.
    QTest::newRow("longer than the column")
        << "Noto Sans CJK JP Medium Extra Condensed"
        << "Row1FontName=Noto Sans CJK JP Medium Extra Condensed'      font";
    QTest::newRow("non-ASCII") << QStringLiteral("Ümlaut Sérif Ğrotesk Display Wide")
                               << QStringLiteral(
                                      "Row1FontName=Ümlaut Sérif Ğrotesk Display Wide'      font");
}

void tst_SettingsFile::longFontFamily_keptWholeAndReadBack()
{
    QFETCH(QString, family);
    QFETCH(QString, line);

    SettingsValues v = defaults();
    v.lines[1].font.setFamily(family);
    const QByteArray written = settingsFileBytes(v);
    // The line end is part of the text searched for, so anything after the comment would fail too.
    QVERIFY2(written.contains(QByteArray(line.toUtf8() + '\n')), written.constData());

    const SettingsValues back = readIntoDefaults(written);
    // The name must come back whole even where the comment starts right behind it.
    QCOMPARE(back.lines[1].font.family(), family);
    QCOMPARE(settingsFileBytes(back), written);
}

void tst_SettingsFile::write_replacesFileWithFormattedText()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("show.cfg"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    // The old file is large and holds no settings at all. Any part of it that was left would show
    // in the comparison of bytes.
    old.write(QByteArray(20000, 'x'));
    old.close();

    SettingsValues v = defaults();
    v.lines[2].rotation = 1.5;
    QCOMPARE(writeSettingsFile(path, v), QString());
    QCOMPARE(fileBytes(path), settingsFileBytes(v));

    SettingsValues back = defaults();
    const SettingsReadOutcome outcome = readSettingsFile(path, context(), back);
    QCOMPARE(outcome.error, QString());
    QCOMPARE(back.lines[2].rotation, 1.5);
    // Only the target may be listed in the folder after the write, with no temporary file beside
    // it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList {QStringLiteral("show.cfg")});
}

// In each of these places the write cannot succeed, each time for another reason. The folder of
// the first row is missing, and the writer does not make it.
void tst_SettingsFile::write_failureReportsReasonAndLeavesOldFileWhole_data()
{
    QTest::addColumn<QString>("target"); // relative to the temporary folder
    QTest::newRow("folder that does not exist") << "missing/show.cfg";
    QTest::newRow("path that is a folder") << "folder";
    QTest::newRow("folder that is a file") << "old.cfg/show.cfg";
    // The file exists, but no temporary file can be made beside a name this long.
    QTest::newRow("no room for the temporary file") << QString(250, u'n');
}

void tst_SettingsFile::write_failureReportsReasonAndLeavesOldFileWhole()
{
    QFETCH(QString, target);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray oldBytes = "Lang=1\r\nRowsNumb=2\r\n";
    // A file name may usually be 255 bytes long. One of 250 can be made, but leaves only 5 for
    // whatever a temporary name would add.
    for (const QString &name : {QStringLiteral("old.cfg"), QString(250, u'n')}) {
        // Leaving the loop's body closes the file and so writes its bytes out before the test goes
        // on.
        QFile old(dir.filePath(name));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(oldBytes);
    }
    // The folder gets something inside, so a write that removed or replaced it would be noticed.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("folder/inside")));
    // Listed after everything has been set up, so a file that a failed write leaves behind shows
    // in the comparison.
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    const QString error = writeSettingsFile(dir.filePath(target), defaults());
    QVERIFY(!error.isEmpty());
    QCOMPARE(fileBytes(dir.filePath(QStringLiteral("old.cfg"))), oldBytes);
    QCOMPARE(fileBytes(dir.filePath(QString(250, u'n'))), oldBytes);
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("folder/inside"))).isDir());
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);

    // An empty path has to give a reason as well.
    QVERIFY(!writeSettingsFile(QString(), defaults()).isEmpty());
}

void tst_SettingsFile::readFile_unreadableChangesNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("missing file") << "missing.cfg";
    QTest::newRow("folder") << "folder";
    QTest::newRow("too large") << "large.cfg";
}

// Reads into start values that must come out untouched: a file that cannot be read gives an error
// text, no keys read and no half-taken settings.
void tst_SettingsFile::readFile_unreadableChangesNothing()
{
    QFETCH(QString, name);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    QFile large(dir.filePath(QStringLiteral("large.cfg")));
    QVERIFY(large.open(QIODevice::WriteOnly));
    QByteArray line("RowsNumb=2\n");
    // The test is made before each line is written, so the loop ends with a file larger than the
    // limit by at most one line. Each line is a valid setting, so reading only a part would change
    // the line count from 4 to 2.
    for (qint64 n = 0; n <= SettingsReadOutcome::maxFileSize; n += line.size())
        large.write(line);
    large.close();

    SettingsValues v = defaults();
    const SettingsReadOutcome outcome = readSettingsFile(dir.filePath(name), context(), v);
    QVERIFY(!outcome.error.isEmpty());
    QCOMPARE(outcome.keysRead.size(), 0);
    // Whole files are compared, so a change in any written setting counts.
    QCOMPARE(settingsFileBytes(v), settingsFileBytes(defaults()));
}

// A link is judged by what it leads to, so one to a regular file is offered and one to a folder is
// not.
void tst_SettingsFile::offered_onlyARegularFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("offered");

    QTest::newRow("regular file") << "show.cfg" << true;
    QTest::newRow("empty regular file") << "empty.cfg" << true;
    QTest::newRow("link to a regular file") << "link.cfg" << true;
    QTest::newRow("folder") << "folder.cfg" << false;
    QTest::newRow("named pipe") << "pipe.cfg" << false;
    QTest::newRow("link to a folder") << "folderlink.cfg" << false;
    QTest::newRow("dangling link") << "dangling.cfg" << false;
    QTest::newRow("missing") << "missing.cfg" << false;
    QTest::newRow("device") << "/dev/null" << false;
    QTest::newRow("no name") << "" << false;
}

void tst_SettingsFile::offered_onlyARegularFile()
{
    QFETCH(QString, name);
    QFETCH(bool, offered);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QDir d(dir.path());
    QFile file(d.filePath(QStringLiteral("show.cfg")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Lang=1\n");
    file.close();
    QFile empty(d.filePath(QStringLiteral("empty.cfg")));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    // Has no bytes at all and is offered all the same; the size plays no part.
    empty.close();
    QVERIFY(d.mkdir(QStringLiteral("folder.cfg")));
    // A POSIX call, and the reason for the system header above. Opening a pipe to read waits until
    // someone writes to it, and nobody does here, so the answer has to come from the kind of file
    // and not from opening it.
    QVERIFY(::mkfifo(QFile::encodeName(d.filePath(QStringLiteral("pipe.cfg"))).constData(), 0600)
            == 0);
    QVERIFY(QFile::link(d.filePath(QStringLiteral("show.cfg")),
                        d.filePath(QStringLiteral("link.cfg"))));
    QVERIFY(QFile::link(d.filePath(QStringLiteral("folder.cfg")),
                        d.filePath(QStringLiteral("folderlink.cfg"))));
    // The target is never made, so the link exists and leads nowhere.
    QVERIFY(QFile::link(d.filePath(QStringLiteral("gone.cfg")),
                        d.filePath(QStringLiteral("dangling.cfg"))));

    // The device's path is absolute and is passed as it is. The empty name must arrive empty;
    // joined to the folder it would test something else.
    const QString path = name.isEmpty() || name.startsWith(u'/') ? name : d.filePath(name);
    QCOMPARE(settingsFileOffered(path), offered);
}

void tst_SettingsFile::settingsPathFor_data()
{
    // An extension is exchanged if it has three characters and is not the settings' own; in the
    // other rows ".cfg" is added to the whole name.
    QTest::addColumn<QString>("titleFile");
    QTest::addColumn<QString>("expected");

    QTest::newRow("SubRip") << "show.srt"
                            << "show.cfg";
    QTest::newRow("text in a folder") << "/shows/act1.txt"
                                      << "/shows/act1.cfg";
    QTest::newRow("no extension") << "show"
                                  << "show.cfg";
    QTest::newRow("dot in the folder only") << "a.b/show"
                                            << "a.b/show.cfg";
    // The folder part "/x/a.bc/" has a dot with three characters after it, "bc/". A search that
    // did not stop at the slash would take that for the extension.
    QTest::newRow("dot three from the end of the folder") << "/x/a.bc/show"
                                                          << "/x/a.bc/show.cfg";
    // Exchanging would give the title file's own name, and saving the settings would write over
    // it. The next row shows that capitals are treated the same way.
    QTest::newRow("settings name itself") << "show.cfg"
                                          << "show.cfg.cfg";
    QTest::newRow("settings name in capitals") << "show.CFG"
                                               << "show.CFG.cfg";
    // One character after the dot is no extension, and neither are the four in the next row. Both
    // names are kept whole.
    QTest::newRow("short extension") << "x.s"
                                     << "x.s.cfg";
    QTest::newRow("long extension") << "show.text"
                                    << "show.text.cfg";
    // The last dot has one character after it, and the earlier one has ".c" within its three;
    // neither counts as an extension.
    QTest::newRow("dots at the end") << "a.b.c"
                                     << "a.b.c.cfg";
    QTest::newRow("upper-case extension") << "SHOW.SRT"
                                          << "SHOW.cfg";
    // Stays empty, so that no file called just ".cfg" is made up.
    QTest::newRow("no title file") << ""
                                   << "";
}

void tst_SettingsFile::settingsPathFor()
{
    QFETCH(QString, titleFile);
    QFETCH(QString, expected);
    // The slot has the same name as the function under test. Without the leading colons the call
    // would find the slot, which takes no argument.
    QCOMPARE(::settingsPathFor(titleFile), expected);
}

// Follows the same pattern as the settings path, with ".log" in place of ".cfg".
void tst_SettingsFile::logPathFor_data()
{
    QTest::addColumn<QString>("titleFile");
    QTest::addColumn<QString>("expected");

    QTest::newRow("SubRip") << "/shows/opera.srt"
                            << "/shows/opera.log";
    QTest::newRow("no extension") << "a.b/show"
                                  << "a.b/show.log";
    // Only its own extension is kept and added to, so that the log does not take the name of the
    // file it was made from.
    QTest::newRow("log name itself") << "show.log"
                                     << "show.log.log";
    // ".cfg" is an ordinary extension of three characters here and is exchanged.
    QTest::newRow("settings name is no log") << "show.cfg"
                                             << "show.log";
    QTest::newRow("no title file") << ""
                                   << "";
}

void tst_SettingsFile::logPathFor()
{
    QFETCH(QString, titleFile);
    QFETCH(QString, expected);
    QCOMPARE(::logPathFor(titleFile), expected);
}

// Makes the application object before the slots run, which the fonts in these tests need. The
// include after it is required because the class with Q_OBJECT stands in this source file and not
// in a header.
QTEST_MAIN(tst_SettingsFile)
#include "tst_settingsfile.moc"
