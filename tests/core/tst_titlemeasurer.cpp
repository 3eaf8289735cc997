/*
 * Compares the measuring done by TitleMeasurer and measureLoadedLines with a plain reference that
 * measures line after line. Random titles drawn from a fixed seed go through both ways, each way
 * fills its own WidestLines table, and the two tables must agree field by field. measureAll is the
 * reference for titles that come in one at a time, while the last test builds its reference inline
 * for lines already loaded. The other tests pin down the too-wide question and the grid width with
 * and without tags. Real fonts are measured, so a GUI application object is needed, which
 * QTEST_MAIN supplies.
 */
#include "TitleMeasurer.h"

#include "StyleTags.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

// Every line measured, as the open flow describes it: the reference.
bool measureAll(const TitleMeasurer &m, const TitleRow &title, WidestLines &table, int basW,
                const std::function<bool(int)> &tooWide)
{
    // Slot k goes into the table as column k + 3, so slots 0 to 3 become columns 3 to 6. A slot
    // that is not present leaves a gap: with only slot 2 filled, the line is still recorded under
    // column 5.
    for (int k = 0; k < 4; ++k) {
        if (!title.present[k])
            continue;
        const int display = m.displayWidth(title.measured[k]);
        // The question comes before table.add, so a refused line leaves no trace in the table,
        // while earlier lines of the same title stay counted. The callback gets readerLine, not
        // row.
        if (WidestLines::isTooWide(display, basW) && !tooWide(title.readerLine))
            return false;
        const QString gridText =
            title.gridWidthWithoutTags ? stripStyleTags(title.lines[k]) : title.lines[k];
        table.add(m.gridWidth(gridText), display, int(title.measured[k].size()), title.row,
                  title.readerLine, k + 3);
    }
    return true;
}

TitleRow makeTitle(int row, const QStringList &lines)
{
    TitleRow t;
    t.row = row;
    t.readerLine = row;
    // At most four lines are taken and further ones are dropped. An empty line is still marked
    // present, so it is measured too. readerLine starts equal to row; a test that must tell the
    // two apart changes it afterwards.
    for (int k = 0; k < lines.size() && k < 4; ++k) {
        t.lines[k] = lines.at(k);
        t.measured[k] = stripStyleTags(lines.at(k));
        t.present[k] = true;
    }
    return t;
}

QFont font(const QString &family, int pixels, bool bold, bool italic)
{
    QFont f(family);
    f.setPixelSize(pixels);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

void compareTables(const WidestLines &a, const WidestLines &b)
{
    // A failing QCOMPARE returns from this helper only: the test is marked as failed, but the
    // caller runs on after the call.
    QCOMPARE(a.leng, b.leng);
    QCOMPARE(a.grid, b.grid);
    QCOMPARE(a.chars, b.chars);
    QCOMPARE(a.rows, b.rows);
    QCOMPARE(a.colo, b.colo);
    QCOMPARE(a.line, b.line);
    QCOMPARE(a.colu, b.colu);
}

} // namespace

class tst_TitleMeasurer : public QObject
{
    Q_OBJECT
private slots:
    void sameTableAsMeasuringEveryLine_data();
    void sameTableAsMeasuringEveryLine();
    void tooWideLineAsksAndStops_data();
    void tooWideLineAsksAndStops();
    void gridWidthWithoutTagsForLastSubRipTitle();
    void loadedLinesMeasuredAgainGiveTheTableOfEveryLine_data();
    void loadedLinesMeasuredAgainGiveTheTableOfEveryLine();
};

void tst_TitleMeasurer::sameTableAsMeasuringEveryLine_data()
{
    QTest::addColumn<QFont>("gridFont");
    QTest::addColumn<QFont>("displayFont");
    // The grid font comes first, then the display font. Where a family is not installed Qt picks a
    // substitute, but both measurers get the same one, so their tables can still be compared.
    QTest::newRow("sans") << font("DejaVu Sans", 11, false, false)
                          << font("DejaVu Sans", 40, false, false);
    QTest::newRow("serif bold italic")
        << font("DejaVu Serif", 13, true, false) << font("DejaVu Serif", 57, true, true);
    QTest::newRow("mono") << font("DejaVu Sans Mono", 9, false, true)
                          << font("DejaVu Sans Mono", 25, false, false);
    QTest::newRow("tiny") << font("DejaVu Sans", 1, false, false)
                          << font("DejaVu Sans", 3, false, false);
}

// Random titles made of pieces chosen to kern, ligate, fall back to other fonts
// and carry tags; the fast measurer must give the very same table.
void tst_TitleMeasurer::sameTableAsMeasuringEveryLine()
{
    QFETCH(QFont, gridFont);
    QFETCH(QFont, displayFont);
    const QStringList words {"AV",
                             "To",
                             "Wa",
                             "f)",
                             "ffi",
                             "fl",
                             "Yo",
                             "L'T",
                             "<i>",
                             "</i>",
                             "<b>",
                             "W",
                             "i",
                             "...",
                             "\u00E9t\u00E9",
                             "\u20AC",
                             "\u201CQ\u201D",
                             "\u0416\u044B",
                             "\u03A9\u03B1",
                             "\u4E2D\u6587",
                             "\u0627\u0644\u0639",
                             "e\u0301",
                             "\U0001F600",
                             "  ",
                             "<font>",
                             "\u2014"};
    QRandomGenerator rng(42);
    TitleMeasurer fast(gridFont, displayFont);
    TitleMeasurer slow(gridFont, displayFont);
    WidestLines fastTable;
    WidestLines slowTable;
    // Answers true, which means go on, so even a line found too wide would not stop the measuring.
    const auto never = [](int) { return true; };
    for (int row = 1; row <= 400; ++row) {
        QStringList lines;
        const int count = 1 + int(rng.bounded(4));
        for (int k = 0; k < count; ++k) {
            QString line;
            const int n = int(rng.bounded(12));
            for (int w = 0; w < n; ++w)
                line += words.at(int(rng.bounded(words.size()))) + u' ';
            lines << line.trimmed();
        }
        const TitleRow title = makeTitle(row, lines);
        QVERIFY(fast.addTitle(title, fastTable, 100000, never));
        QVERIFY(measureAll(slow, title, slowTable, 100000, never));
    }
    compareTables(fastTable, slowTable);
    // Titles average 2.5 lines, so 400 of them hold about 1000 lines, and measuring each in both
    // fonts would take about 2000 measurements. The bound is 1600, so equal tables alone do not
    // pass: the fast measurer must also have skipped work.
    QVERIFY(fast.exactMeasurements() < 2 * 400 * 2);
}

void tst_TitleMeasurer::tooWideLineAsksAndStops_data()
{
    QTest::addColumn<bool>("goOn");
    QTest::newRow("operator goes on") << true;
    QTest::newRow("operator stops") << false;
}

void tst_TitleMeasurer::tooWideLineAsksAndStops()
{
    QFETCH(bool, goOn);
    TitleMeasurer m(font("DejaVu Sans", 11, false, false), font("DejaVu Sans", 40, false, false));
    WidestLines table;
    const QString wide(60, u'W');
    // Puts the limit one below the divided width of the wide line, so that line is just too wide
    // while "short", "a" and "b" stay far below.
    const int basW = WidestLines::dividedWidth(m.displayWidth(wide)) - 1;
    QList<int> asked;
    const auto ask = [&](int line) {
        asked << line;
        return goOn;
    };
    QVERIFY(m.addTitle(makeTitle(1, {"short"}), table, basW, ask));
    TitleRow title = makeTitle(2, {"a", wide, "b"});
    // Differs from row 2 so that the checks show which number is used: the callback and table.line
    // must both carry 7.
    title.readerLine = 7;
    QCOMPARE(m.addTitle(title, table, basW, ask), goOn);
    QCOMPARE(asked, QList<int> {7});
    if (goOn) {
        // The wide line sits in slot 1, hence column 1 + 3 = 4. The width of "b" in slot 2 shows
        // that measuring went on past the wide line.
        QCOMPARE(table.line[0], 7);
        QCOMPARE(table.colo[0], 4);
        QCOMPARE(table.colu[2], m.gridWidth(QStringLiteral("b")));
    } else {
        // The "a" of title 2 comes before the refused line but is narrower than "short", so title
        // 1 still leads the table.
        QCOMPARE(table.line[0], 1);
        QCOMPARE(table.colu[1], 0); // nothing of the refused line was counted
        QCOMPARE(table.colu[2], 0);
    }
}

void tst_TitleMeasurer::gridWidthWithoutTagsForLastSubRipTitle()
{
    TitleMeasurer m(font("DejaVu Sans", 11, false, false), font("DejaVu Sans", 40, false, false));
    TitleRow title = makeTitle(1, {"<i>Hello</i>"});
    WidestLines tagged;
    m.addTitle(title, tagged, 100000, [](int) { return true; });
    title.gridWidthWithoutTags = true;
    WidestLines bare;
    m.addTitle(title, bare, 100000, [](int) { return true; });
    QCOMPARE(tagged.grid[0], m.gridWidth(QStringLiteral("<i>Hello</i>")));
    QCOMPARE(bare.grid[0], m.gridWidth(QStringLiteral("Hello")));
    QCOMPARE(bare.colu[0], m.gridWidth(QStringLiteral("Hello")));
}

void tst_TitleMeasurer::loadedLinesMeasuredAgainGiveTheTableOfEveryLine_data()
{
    QTest::addColumn<QFont>("displayFont");
    QTest::addColumn<int>("basW");

    QTest::newRow("sans") << font("DejaVu Sans", 30, false, false) << 100000;
    QTest::newRow("serif bold italic") << font("DejaVu Serif", 41, true, true) << 100000;
    QTest::newRow("fixed width, narrow letters widest")
        << font("DejaVu Sans Mono", 22, false, false) << 100000;
    QTest::newRow("large, several lines too wide") << font("DejaVu Sans", 90, false, false) << 1278;
}

// Measured again in a new display font, the loaded lines give the table (first of equal
// widths included) and the too-wide rows that measuring every line in file order gives,
// while most lines are not measured at all.
void tst_TitleMeasurer::loadedLinesMeasuredAgainGiveTheTableOfEveryLine()
{
    QFETCH(QFont, displayFont);
    QFETCH(int, basW);
    const QFont gridFont = font("DejaVu Sans", 11, false, false);
    const QStringList words {"AV", "Wa",  "ffi", "<i>",           "</i>",   "W",
                             "i",  "ill", "MM",  "\u00E9t\u00E9", "\u2014", "mm"};
    QRandomGenerator rng(7);
    std::vector<LoadedLine> lines;
    for (int row = 1; row <= 600; ++row) {
        const int count = 1 + int(rng.bounded(4));
        for (int c = 3; c < 3 + count; ++c) {
            QString text;
            // Twelve rows, 50 to 600, carry this same text in each of their lines. Where they tie
            // for widest, the first in file order must win, which compareTables sees in the row
            // and column numbers.
            if (row % 50 == 0) {
                text = QStringLiteral("The same line, many times"); // ties at the top
            } else {
                const int n = int(rng.bounded(14));
                for (int w = 0; w < n; ++w)
                    text += words.at(int(rng.bounded(words.size()))) + u' ';
                text = text.trimmed();
                if (row % 97 == 0)
                    text += QString(40, u'i'); // widest only where letters are fixed width
                if (row % 41 == 0)
                    text += QStringLiteral(" \u4E2D\u6587 e\u0301"); // no bound: measured
            }
            if (text.isEmpty())
                continue;
            lines.push_back(LoadedLine {row, c, text, stripStyleTags(text)});
        }
    }

    const QFontMetrics grid(gridFont);
    const QFontMetrics shown(displayFont);
    WidestLines every;
    std::vector<int> everyTooWide;
    for (const LoadedLine &l : lines) {
        const int width = lineWidth(shown, l.shown);
        // A row is pushed once per too-wide line, so a row with two such lines appears twice, and
        // the list from measureLoadedLines must repeat it likewise.
        if (WidestLines::isTooWide(width, basW))
            everyTooWide.push_back(l.row);
        every.add(lineWidth(grid, l.inGrid), width, int(l.shown.size()), l.row, l.row, l.column);
    }
    // What the table held before, in the old display font: its grid widths stay.
    TitleMeasurer old(gridFont, font("DejaVu Sans", 22, false, false));
    // Filled with 1 as the third argument, where the reference passes the length of the shown
    // text, so the result has to take the lengths from the lines and not from here.
    WidestLines before;
    for (const LoadedLine &l : lines)
        before.add(old.gridWidth(l.inGrid), old.displayWidth(l.shown), 1, l.row, l.row, l.column);

    std::vector<int> tooWide;
    int measured = 0;
    const WidestLines again =
        measureLoadedLines(lines, gridFont, displayFont, before, basW, &tooWide, &measured);
    compareTables(again, every);
    QCOMPARE(tooWide, everyTooWide);
    // Guards the test data: with the limit 100000 no line may be too wide, and with 1278 at least
    // one must be, so the comparison above is not between two empty lists there.
    QCOMPARE(everyTooWide.empty(), basW == 100000);
    QVERIFY2(measured < int(lines.size()) / 4,
             qPrintable(QStringLiteral("%1 of %2").arg(measured).arg(lines.size())));
}

QTEST_MAIN(tst_TitleMeasurer)
#include "tst_titlemeasurer.moc"
