/*
 * Checks the rows that fileInfoRows builds from a FileFacts, and the number that problemTitle
 * reads from a problem entry. Each _data function fills a table, and the test it is named for runs
 * once per table row. The cases start from facts(), change a few fields and compare the result as
 * text through shown(), so a wrong label, value, kind or target cell appears in one string list.
 * In these cases the number that opens a problem entry is also the grid row its window row leads
 * to, which ties the two functions together.
 */
#include "FileInformation.h"

#include <QtTest>

namespace {

using Kind = FileInfoRow::Kind;

// One row as "label key | value | kind | row,column" for comparing whole windows.
QStringList shown(const QList<FileInfoRow> &rows)
{
    QStringList out;
    for (const FileInfoRow &r : rows) {
        // A kind not named in this chain prints as "more", so a new kind needs its own branch here
        // to be told apart.
        const char *kind = r.kind == Kind::Fact      ? "fact"
                           : r.kind == Kind::Widest  ? "widest"
                           : r.kind == Kind::Problem ? "problem"
                                                     : "more";
        // The call with three strings fills %1 to %3 in one pass. Each later arg then takes the
        // lowest marker left, so gotoRow lands in %4 and gotoColumn in %5.
        out << QStringLiteral("%1|%2|%3|%4,%5")
                   .arg(r.labelKey, r.value, QLatin1String(kind))
                   .arg(r.gotoRow)
                   .arg(r.gotoColumn);
    }
    return out;
}

// Fills slot k of the parallel arrays that together describe one widest line. The caller keeps k
// within the arrays; slots not set keep their initial values.
void entry(WidestLines &w, int k, int leng, int chars, int row, int colo, int line)
{
    w.leng[size_t(k)] = leng;
    w.chars[size_t(k)] = chars;
    w.rows[size_t(k)] = row;
    w.colo[size_t(k)] = colo;
    w.line[size_t(k)] = line;
}

FileFacts facts(const QString &path, bool subRip)
{
    FileFacts f;
    f.path = path;
    // The 59 seconds prove that the time is cut and not rounded: the window shows 19:05.
    f.modified = QDateTime(QDate(2026, 3, 4), QTime(19, 5, 59));
    f.encoding = QStringLiteral("windows-1251");
    f.linesPerTitle = 2;
    f.titles = 120;
    f.subRip = subRip;
    f.lastTimeOut = QStringLiteral("01:32:07,250");
    return f;
}

} // namespace

class tst_FileInformation : public QObject
{
    Q_OBJECT

private slots:
    void rows_data();
    void rows();
    void problems_beyondTheLimit_areCounted_data();
    void problems_beyondTheLimit_areCounted();
    void problemTitle_data();
    void problemTitle();
};

void tst_FileInformation::rows_data()
{
    QTest::addColumn<FileFacts>("facts");
    QTest::addColumn<QStringList>("expected");

    // The name and folder both come from the one path, and the "<b>" in the name stays as typed. A
    // target of -1,-1 means the row leads nowhere.
    const QStringList textFacts {"widInfoName|<b>x.txt|fact|-1,-1",
                                 "widInfoPath|/shows|fact|-1,-1",
                                 "widInfoModi|2026-03-04, 19:05|fact|-1,-1",
                                 "widInfoEnco|windows-1251|fact|-1,-1",
                                 "widInfoCols|2|fact|-1,-1",
                                 "widInfoRows|120|fact|-1,-1"};

    FileFacts text = facts(QStringLiteral("/shows/<b>x.txt"), false);
    // Entries 1 and 2 come from one reader line: only the wider is listed; entry 4 is
    // empty, and so are those after it.
    entry(text.widest, 0, 812, 43, 57, 3, 57);
    entry(text.widest, 1, 700, 40, 12, 4, 12);
    entry(text.widest, 2, 690, 39, 12, 3, 12);
    entry(text.widest, 3, 500, 30, 99, 6, 99);
    text.problems = QStringLiteral("|57 - Line is too wide");
    // The column printed is colo less 2, so 3, 4 and 6 show as 1, 2 and 4, while the target keeps
    // colo itself. The label key stands on the first row of a group and is empty on the rest.
    QTest::newRow("text file") << text
                               << textFacts
                                      + QStringList {
                                          "widInfoLine|57 - 1   (812 pix)   (43 c.)|widest|57,3",
                                          "|12 - 2   (700 pix)   (40 c.)|widest|12,4",
                                          "|99 - 4   (500 pix)   (30 c.)|widest|99,6",
                                          "widInfoProb|57 - Line is too wide|problem|57,3"};

    FileFacts srt = facts(QStringLiteral("/shows/opera.srt"), true);
    entry(srt.widest, 0, 300, 20, 2, 5, 9);
    // Each entry starts with a "|", which separates entries and is not part of the value.
    srt.problems = QStringLiteral("|7 (file line 21) - Title number · read: 9, expected: 7"
                                  "|0 (file line 1) - Encoding · read as windows-1252 (guessed)"
                                  "|9 (file line 30) - Timecode · time in >= time out");
    QStringList srtRows = textFacts;
    srtRows[0] = "widInfoName|opera.srt|fact|-1,-1";
    QTest::newRow("SubRip file with problems")
        << srt
        << srtRows
               + QStringList {
                   "GridLastItem|01:32:07|fact|-1,-1",
                   "widInfoLine|2 - 3   (300 pix)   (20 c.)|widest|2,5",
                   QStringLiteral("widInfoProb|7 (file line 21) - Title number · read: 9, "
                                  "expected: 7|problem|7,3"),
                   QStringLiteral(
                       "|0 (file line 1) - Encoding · read as windows-1252 (guessed)|problem|0,3"),
                   QStringLiteral(
                       "|9 (file line 30) - Timecode · time in >= time out|problem|9,3")};

    // No titles: the first widest-line entry is still listed, and leads to the start row.
    FileFacts empty = facts(QStringLiteral("/shows/<b>x.txt"), false);
    empty.titles = 0;
    QStringList emptyRows = textFacts;
    emptyRows[5] = "widInfoRows|0|fact|-1,-1";
    // With colo 0 the printed column is 0 less 2, hence "-2", yet the target column is 3.
    QTest::newRow("no titles")
        << empty << emptyRows + QStringList {"widInfoLine|0 - -2   (0 pix)   (0 c.)|widest|0,3"};
}

void tst_FileInformation::rows()
{
    QFETCH(FileFacts, facts);
    QFETCH(QStringList, expected);
    QCOMPARE(shown(fileInfoRows(facts)), expected);
}

void tst_FileInformation::problems_beyondTheLimit_areCounted_data()
{
    QTest::addColumn<int>("problems");
    QTest::addColumn<QStringList>("tail");

    // The limit is 3, so entry 3 is the last one listed. The "more" row carries the rest as its
    // value: 4 gives 1, and 1000000 gives 999997.
    QTest::newRow("as many as listed") << 3 << QStringList {"|3 - p|problem|3,3"};
    QTest::newRow("one more") << 4 << QStringList {"|3 - p|problem|3,3", "|1|more|-1,-1"};
    QTest::newRow("many more") << 1000000
                               << QStringList {"|3 - p|problem|3,3", "|999997|more|-1,-1"};
}

void tst_FileInformation::problems_beyondTheLimit_areCounted()
{
    QFETCH(int, problems);
    QFETCH(QStringList, tail);
    FileFacts f = facts(QStringLiteral("/shows/show.txt"), false);
    QString list;
    for (int i = 1; i <= problems; ++i)
        list += QStringLiteral("|%1 - p").arg(i);
    f.problems = list;
    const QStringList rows = shown(fileInfoRows(f, 3));
    QCOMPARE(rows.mid(rows.size() - tail.size()), tail);
    // Indexes 0 to 5 are the facts and 6 is the single widest-line row, so the first problem is at
    // 7.
    QCOMPARE(rows.at(7), QStringLiteral("widInfoProb|1 - p|problem|1,3"));
    QCOMPARE(rows.size(), 7 + qMin(problems, 3) + (problems > 3 ? 1 : 0));
}

void tst_FileInformation::problemTitle_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("title");

    QTest::newRow("title and file line") << "7 (file line 21) - Title number" << 7;
    QTest::newRow("title only") << "57 - Line is too wide" << 57;
    QTest::newRow("before the first title") << "0 (file line 1) - Encoding" << 0;
    QTest::newRow("no number") << "File line 3 - Encoding" << 0;
    // A number too large for an int gives -1, which keeps it apart from the 0 of an entry without
    // a number.
    QTest::newRow("beyond any grid") << "99999999999 - Title number" << -1;
    QTest::newRow("other digits are no number") << QStringLiteral("٣ - x") << 0;
}

void tst_FileInformation::problemTitle()
{
    QFETCH(QString, entry);
    QFETCH(int, title);
    // The :: is needed because the test method of the same name hides the free function.
    QCOMPARE(::problemTitle(entry), title);
}

QTEST_GUILESS_MAIN(tst_FileInformation)
#include "tst_fileinformation.moc"
