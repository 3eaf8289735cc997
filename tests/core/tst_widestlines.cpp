/*
 * Pins down the WidestLines table, which keeps the nine widest lines sorted by divided display
 * width and, apart from that, the largest grid width for each of the four text columns. Most tests
 * fill a fresh table through add() and compare its parallel arrays, where one index describes one
 * listed line. The remaining tests cover the width arithmetic, the limit check, reset() and
 * replace(). The tables hold plain numbers, so no fonts are involved.
 */
#include "WidestLines.h"

#include <QTest>

class tst_WidestLines : public QObject
{
    Q_OBJECT
private slots:
    void sortedInsert_data();
    void sortedInsert();
    void entryKeepsAllFields();
    void widestPerPosition();
    void gridWidthsSaturate();
    void dividedWidthTruncates_data();
    void dividedWidthTruncates();
    void tooWide_data();
    void tooWide();
    void resetClearsEverything();
    void replace_data();
    void replace();
};

// Turns a table array into a QList, so it can be compared with the lists fetched from the data
// columns.
static QList<int> toList(const std::array<int, WidestLines::Entries> &a)
{
    return QList<int>(a.begin(), a.end());
}

// Lines are added with the given display widths in order; reader line = index + 1.
void tst_WidestLines::sortedInsert_data()
{
    QTest::addColumn<QList<int>>("displayWidths");
    QTest::addColumn<QList<int>>("leng");
    QTest::addColumn<QList<int>>("lines");

    QTest::newRow("equal width keeps the first")
        << QList<int> {625, 500, 500, 375} << QList<int> {500, 400, 300, 0, 0, 0, 0, 0, 0}
        << QList<int> {1, 2, 4, 0, 0, 0, 0, 0, 0};
    QTest::newRow("narrower goes behind, wider in front")
        << QList<int> {500, 625, 375, 550} << QList<int> {500, 440, 400, 300, 0, 0, 0, 0, 0}
        << QList<int> {2, 4, 1, 3, 0, 0, 0, 0, 0};
    // The first line, 100 wide, becomes 80 and is the narrowest of ten, so it drops off when the
    // last one enters at the top.
    QTest::newRow("tenth wider line pushes the ninth out")
        << QList<int> {100, 200, 300, 400, 500, 600, 700, 800, 900, 1000}
        << QList<int> {800, 720, 640, 560, 480, 400, 320, 240, 160}
        << QList<int> {10, 9, 8, 7, 6, 5, 4, 3, 2};
    QTest::newRow("narrower than nine filled entries is not listed")
        << QList<int> {1000, 900, 800, 700, 600, 500, 400, 300, 200, 100}
        << QList<int> {800, 720, 640, 560, 480, 400, 320, 240, 160}
        << QList<int> {1, 2, 3, 4, 5, 6, 7, 8, 9};
    // A width of 1 divides to 0.8 and truncates to 0, which is also the value of an unused entry,
    // so it can't be listed.
    QTest::newRow("zero width never listed")
        << QList<int> {0, 1, 0} << QList<int> {0, 0, 0, 0, 0, 0, 0, 0, 0}
        << QList<int> {0, 0, 0, 0, 0, 0, 0, 0, 0};
    // 626 gives 500.8 and 625 gives 500, both stored as 500. The comparison uses the truncated
    // values, so the later line loses the tie.
    QTest::newRow("widths equal after truncation count as equal")
        << QList<int> {626, 625} << QList<int> {500, 0, 0, 0, 0, 0, 0, 0, 0}
        << QList<int> {1, 0, 0, 0, 0, 0, 0, 0, 0};
    // The width the toolkit gave a line of ten megabytes.
    QTest::newRow("a negative width is no width, never a reset")
        << QList<int> {625, -2438785, 500} << QList<int> {500, 400, 0, 0, 0, 0, 0, 0, 0}
        << QList<int> {1, 3, 0, 0, 0, 0, 0, 0, 0};
    // 2000000000 is capped to MaxWidth. The third line has exactly that width, so it ties with the
    // capped one and is not listed.
    QTest::newRow("widths saturate")
        << QList<int> {625, 2000000000, WidestLines::MaxWidth}
        << QList<int> {WidestLines::dividedWidth(WidestLines::MaxWidth), 500, 0, 0, 0, 0, 0, 0, 0}
        << QList<int> {2, 1, 0, 0, 0, 0, 0, 0, 0};
}

void tst_WidestLines::sortedInsert()
{
    QFETCH(QList<int>, displayWidths);
    QFETCH(QList<int>, leng);
    QFETCH(QList<int>, lines);
    WidestLines table;
    for (int i = 0; i < displayWidths.size(); ++i)
        table.add(10, displayWidths.at(i), 5, i + 1, i + 1, 3);
    QCOMPARE(toList(table.leng), leng);
    QCOMPARE(toList(table.line), lines);
    // The floor is the ninth width, 0 while the list still has room. A line whose divided width
    // isn't above it can't enter.
    QCOMPARE(table.listFloor(), leng.last());
}

// Every argument differs between the three calls, so an insert that shifts one array but forgets
// another shows up. Divided widths 400, 800, 600 put the second line first, then the third, then
// the first.
void tst_WidestLines::entryKeepsAllFields()
{
    WidestLines table;
    table.add(11, 500, 21, 1, 7, 3);
    table.add(12, 1000, 22, 2, 8, 5);
    table.add(13, 750, 23, 3, 9, 6);
    // The extra parentheses keep the commas of the braced list inside one macro argument.
    QCOMPARE(toList(table.leng), (QList<int> {800, 600, 400, 0, 0, 0, 0, 0, 0}));
    QCOMPARE(toList(table.grid), (QList<int> {12, 13, 11, 0, 0, 0, 0, 0, 0}));
    QCOMPARE(toList(table.chars), (QList<int> {22, 23, 21, 0, 0, 0, 0, 0, 0}));
    QCOMPARE(toList(table.rows), (QList<int> {2, 3, 1, 0, 0, 0, 0, 0, 0}));
    QCOMPARE(toList(table.colo), (QList<int> {5, 6, 3, 0, 0, 0, 0, 0, 0}));
    QCOMPARE(toList(table.line), (QList<int> {8, 9, 7, 0, 0, 0, 0, 0, 0}));
}

// All display widths are 10, so only the first line is listed, yet the per-column maximum still
// counts the others. Column 3 maps to index 0: it keeps 40 over 30, column 5 stays 0 and column 6
// ends at 90.
void tst_WidestLines::widestPerPosition()
{
    WidestLines table;
    table.add(40, 10, 1, 1, 1, 3);
    table.add(30, 10, 1, 2, 2, 3); // not listed (equal width) but counts for its position
    table.add(70, 10, 1, 2, 2, 4);
    table.add(90, 10, 1, 3, 3, 6);
    table.add(99, 10, 1, 3, 3, 7); // no such column: ignored for the positions
    QCOMPARE(table.colu, (std::array<int, 4> {40, 70, 0, 90}));
}

void tst_WidestLines::gridWidthsSaturate()
{
    WidestLines table;
    table.add(40, 10, 1, 1, 1, 3);
    // A negative grid width counts as 0: it can't lower the 40 already held for column 3, and it
    // is stored as 0 in the list.
    table.add(-2438785, 20, 1, 2, 2, 3);
    table.add(2000000000, 30, 1, 3, 3, 4);
    table.raiseColumn(5, -1);
    QCOMPARE(table.colu, (std::array<int, 4> {40, WidestLines::MaxWidth, 0, 0}));
    // Listed by display width 30, 20, 10, so the capped grid width comes first, then the 0, then
    // 40.
    QCOMPARE(toList(table.grid), (QList<int> {WidestLines::MaxWidth, 0, 40, 0, 0, 0, 0, 0, 0}));
}

void tst_WidestLines::dividedWidthTruncates_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("divided");
    QTest::newRow("exact") << 625 << 500;
    QTest::newRow("truncated") << 624 << 499;
    QTest::newRow("one") << 1 << 0;
    // Multiplying this width by 4 before dividing by 5 would overflow a 32-bit int, so the exact
    // result also tests the intermediate step.
    QTest::newRow("large") << 2000000000 << 1600000000;
}

void tst_WidestLines::dividedWidthTruncates()
{
    QFETCH(int, width);
    QFETCH(int, divided);
    QCOMPARE(WidestLines::dividedWidth(width), divided);
}

void tst_WidestLines::tooWide_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("tooWide");
    // 2398 divides to 1918.4 and is cut to 1918, equal to the limit and still allowed. 2399 gives
    // 1919, the first width that is too wide.
    QTest::newRow("divided equals basW") << 2398 << false;
    QTest::newRow("divided one above basW") << 2399 << true;
}

void tst_WidestLines::tooWide()
{
    QFETCH(int, width);
    QFETCH(bool, tooWide);
    QCOMPARE(WidestLines::isTooWide(width, 1918), tooWide);
    QCOMPARE(WidestLines::tooWideEntry(42), QStringLiteral("|42 - Line is too wide"));
}

void tst_WidestLines::resetClearsEverything()
{
    WidestLines table;
    // Puts non-zero values into both the list and the column maximum, so reset() has something to
    // clear in each.
    table.add(5, 500, 3, 1, 1, 4);
    table.reset();
    QCOMPARE(toList(table.leng), QList<int>(9, 0));
    QCOMPARE(toList(table.line), QList<int>(9, 0));
    QCOMPARE(toList(table.grid), QList<int>(9, 0));
    QCOMPARE(table.colu, (std::array<int, 4> {}));
}

// No application object is needed for plain arithmetic. The slots defined below still run, because
// moc takes them from the class declaration.
QTEST_APPLESS_MAIN(tst_WidestLines)
#include "tst_widestlines.moc"

void tst_WidestLines::replace_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("width");
    QTest::addColumn<QList<int>>("leng");
    QTest::addColumn<QList<int>>("rows");

    // Rows 1, 2, 3 at 1000, 750, 500 (divided 800, 600, 400), all in column 3.
    QTest::newRow("a listed line grows to the top")
        << 3 << 1250 << QList<int> {1000, 800, 600, 0, 0, 0, 0, 0, 0}
        << QList<int> {3, 1, 2, 0, 0, 0, 0, 0, 0};
    // 250 becomes 200, so row 1 moves from first to last. Raising widths in place wouldn't do: the
    // old entry has to go before the new one is sorted in.
    QTest::newRow("the widest line shrinks: the next one leads")
        << 1 << 250 << QList<int> {600, 400, 200, 0, 0, 0, 0, 0, 0}
        << QList<int> {2, 3, 1, 0, 0, 0, 0, 0, 0};
    // Row 4 has no entry to remove, so replace() works like add(): 875 becomes 700 and lands
    // between 800 and 600.
    QTest::newRow("an unlisted line comes in")
        << 4 << 875 << QList<int> {800, 700, 600, 400, 0, 0, 0, 0, 0}
        << QList<int> {1, 4, 2, 3, 0, 0, 0, 0, 0};
    // Row 3 now divides to 600, the same as row 2. Its old entry is removed and the new one loses
    // the tie, so the list shrinks to two lines.
    QTest::newRow("a line of equal width to another keeps the first")
        << 3 << 750 << QList<int> {800, 600, 0, 0, 0, 0, 0, 0, 0}
        << QList<int> {1, 2, 0, 0, 0, 0, 0, 0, 0};
}

void tst_WidestLines::replace()
{
    QFETCH(int, row);
    QFETCH(int, width);
    QFETCH(QList<int>, leng);
    QFETCH(QList<int>, rows);
    WidestLines table;
    table.add(10, 1000, 5, 1, 1, 3);
    table.add(10, 750, 5, 2, 2, 3);
    table.add(10, 500, 5, 3, 3, 3);
    // Row and reader line are both taken from the data row, with the column fixed at 3, so rows 1
    // to 3 address a line added above and row 4 addresses none.
    table.replace(10, width, 5, row, row, 3);
    QCOMPARE(toList(table.leng), leng);
    QCOMPARE(toList(table.rows), rows);
}
