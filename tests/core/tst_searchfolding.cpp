// Find's folding rule, and the folded rows kept beside the grid.
#include "SearchFolding.h"

#include <QtTest>

// The first test checks the folding rule on pairs of strings. The others search a small grid
// through FoldedRows, which asks a callback for the folded text of a row when its own copy is
// stale.
class tst_SearchFolding : public QObject
{
    Q_OBJECT

private slots:
    void foldsLikeAReaderWouldMatch_data();
    void foldsLikeAReaderWouldMatch();
    void findsInFoldedRows_data();
    void findsInFoldedRows();
    void staleRowsAreFoldedAgainFromTheGrid();
};

void tst_SearchFolding::foldsLikeAReaderWouldMatch_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("matches");

    QTest::newRow("accents do not matter") << u"ecoutez"_qs << u"Écoutez-moi"_qs << true;
    QTest::newRow("accents typed find plain letters") << u"ÉCOUTEZ"_qs << u"ecoutez"_qs << true;
    // Folding can change the length, as one letter becomes two here, so a position in folded text
    // is not a position in the title.
    QTest::newRow("ligature written out") << u"OEUVRE"_qs << u"Une œuvre"_qs << true;
    QTest::newRow("ligature typed") << u"Œuvre"_qs << u"oeuvre"_qs << true;
    QTest::newRow("ae ligature") << u"aeon"_qs << u"Æon"_qs << true;
    QTest::newRow("sharp s") << u"STRASSE"_qs << u"Straße"_qs << true;
    QTest::newRow("compatibility ligature") << u"find"_qs << u"ﬁnd"_qs << true;
    QTest::newRow("compatibility capitals") << u"ix"_qs << u"Ⅸ"_qs << true;
    QTest::newRow("combining mark dropped") << u"cafe"_qs << u"cafe\u0301"_qs << true;
    QTest::newRow("precomposed against combining") << u"caf\u00e9"_qs << u"cafe\u0301"_qs << true;
    QTest::newRow("Greek tonos and case") << u"ΑΘΗΝΑ"_qs << u"Αθήνα"_qs << true;
    // The title ends in the final form of sigma and the typed word in a capital; both have to fold
    // to the same letter.
    QTest::newRow("Greek final sigma") << u"ΛΟΓΟΣ"_qs << u"λόγος"_qs << true;
    QTest::newRow("Cyrillic case") << u"МОСКВА"_qs << u"Москва"_qs << true;
    QTest::newRow("Cyrillic yo") << u"еж"_qs << u"Ёж"_qs << true;
    QTest::newRow("other letters stay apart") << u"ecoutez"_qs << u"écoutas"_qs << false;
    // The two letters look alike but belong to different scripts, and folding must not merge them.
    QTest::newRow("Latin o is not Cyrillic o") << u"o"_qs << u"\u043e"_qs << false;
}

void tst_SearchFolding::foldsLikeAReaderWouldMatch()
{
    QFETCH(QString, typed);
    QFETCH(QString, title);
    QFETCH(bool, matches);
    // Both sides are folded, and the typed text may match anywhere in the title.
    QCOMPARE(foldForSearch(title).contains(foldForSearch(typed)), matches);
}

namespace {

// A grid of rows of cells, folded as the grid frame folds them.
QString foldRow(const QStringList &cells)
{
    QStringList f;
    for (const QString &c : cells)
        f << foldForSearch(c);
    return f.join(FoldedRows::kFoldedCellGap);
}

// The rows below expect results by position in this list, so inserting or moving an entry changes
// them. Row 0 is blank on purpose of the searches that start there.
const QList<QStringList> grid = {
    {u""_qs, u""_qs, u""_qs},
    {u"00:01"_qs, u"Écoutez"_qs, u"la nuit"_qs},
    {u"00:02"_qs, u"rien"_qs, u"écoutez encore"_qs},
    {u"00:03"_qs, u"fin"_qs, u""_qs},
};

} // namespace

void tst_SearchFolding::findsInFoldedRows_data()
{
    QTest::addColumn<QString>("needle");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    // Bit n admits cell n: 7 searches all three cells, 6 leaves out cell 0.
    QTest::addColumn<unsigned>("mask");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("cell");

    QTest::newRow("forward, first row") << u"ECOUTEZ"_qs << 0 << 3 << 7u << 1 << 1;
    QTest::newRow("forward, from the next row") << u"ecoutez"_qs << 2 << 3 << 7u << 2 << 2;
    // A start greater than the end searches upwards. From row 3 the search meets row 2 before row
    // 1, though both match.
    QTest::newRow("backward, nearest row first") << u"ecoutez"_qs << 3 << 0 << 7u << 2 << 2;
    QTest::newRow("backward, to the top") << u"ecoutez"_qs << 1 << 0 << 7u << 1 << 1;
    QTest::newRow("hidden cell takes no part") << u"00:0"_qs << 0 << 3 << 6u << -1 << -1;
    // Cells 1 and 2 of row 1 would read "ecoutezla nuit" if joined directly; the gap between cells
    // prevents the hit.
    QTest::newRow("a hit never spans two cells") << u"zla"_qs << 0 << 3 << 7u << -1 << -1;
    QTest::newRow("the leftmost cell of a row") << u"n"_qs << 3 << 3 << 7u << 3 << 1;
    QTest::newRow("past a hidden cell in the same row") << u"0"_qs << 1 << 3 << 6u << -1 << -1;
    QTest::newRow("no match") << u"matin"_qs << 0 << 3 << 7u << -1 << -1;
}

void tst_SearchFolding::findsInFoldedRows()
{
    QFETCH(QString, needle);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(unsigned, mask);
    QFETCH(int, row);
    QFETCH(int, cell);
    FoldedRows rows;
    rows.reset(int(grid.size()));
    // Starts at the value the rows without a match expect, so they pass whether find() writes -1
    // or leaves it alone.
    int c = -1;
    QCOMPARE(rows.find(
                 needle, from, to, mask, [](int r) { return foldRow(grid.at(r)); }, &c),
             row);
    QCOMPARE(c, cell);
}

void tst_SearchFolding::staleRowsAreFoldedAgainFromTheGrid()
{
    QList<QStringList> cells = grid;
    FoldedRows rows;
    rows.reset(int(cells.size()));
    int folds = 0;
    // Captures the cells by reference, so a later fold sees the edits made below, and counts how
    // often a row is asked for.
    const auto refold = [&](int r) {
        ++folds;
        return foldRow(cells.at(r));
    };
    int c = -1;
    QCOMPARE(rows.find(u"fin"_qs, 0, 3, 7u, refold, &c), 3);
    // Only row 3 holds the word, so the search passes all four stale rows and folds each once.
    QCOMPARE(folds, 4);
    QCOMPARE(rows.staleCount(), 0);

    // An edit, then its undo: the cache follows the grid each time, and only that row is
    // folded again.
    cells[1][2] = u"la fin"_qs;
    // Without this mark the search would go on using the folded text from before the edit.
    rows.setStale(1, 1);
    QCOMPARE(rows.find(u"fin"_qs, 0, 3, 7u, refold, &c), 1);
    QCOMPARE(folds, 5);
    cells[1][2] = u"la nuit"_qs;
    rows.setStale(1, 1);
    QCOMPARE(rows.find(u"fin"_qs, 0, 3, 7u, refold, &c), 3);
    // The search runs on to row 3 again, but rows 0, 2 and 3 are still cached, so the count rises
    // by one only.
    QCOMPARE(folds, 6);

    // A grid read anew: every row is stale again.
    rows.reset(2);
    // Nothing is folded by the reset itself; both rows wait for a search.
    QCOMPARE(rows.staleCount(), 2);
    QVERIFY(rows.bytes() > 0);
}

QTEST_APPLESS_MAIN(tst_SearchFolding)
#include "tst_searchfolding.moc"
