// A correction typed into the grid: what is refused and why, and that what is taken reads
// back from the saved file exactly as the cell then holds it.
#include "CellCorrection.h"
#include "SubRipReader.h"
#include "TextReader.h"
#include "TitleFileWriter.h"

#include <QBuffer>
#include <QtTest>

// QFETCH and the test table pass values through QVariant, so both enums have to be known to the
// meta-type system.
Q_DECLARE_METATYPE(CorrectedCellKind)
Q_DECLARE_METATYPE(CellRefusal)

namespace {

// Collects a copy of each title in order of arrival, so that a test can index the titles once the
// reader has returned.
struct Titles : TitleSink
{
    bool addTitle(const TitleRow &title) override
    {
        rows.push_back(title);
        return true;
    }
    std::vector<TitleRow> rows;
};

// Writes three titles, the middle one holding `cell` in `column`, with the program's
// writer, and reads the bytes back with its reader.
std::vector<TitleRow> saveAndRead(const QString &cell, int column, bool subRip)
{
    // The edited title sits between two others, so a cell that spills over its borders in the file
    // shows up as a changed neighbour or a wrong count.
    std::vector<TitleRowList::Title> titles(3);
    for (int t = 0; t < 3; ++t) {
        // The times follow from t without overlapping: title 0 runs from 1 to 2 seconds, title 1
        // from 3 to 4, title 2 from 5 to 6. One digit fits the pattern, so t may not go above 3.
        titles[std::size_t(t)] = {QStringLiteral("00:00:0%1,000").arg(2 * t + 1),
                                  QStringLiteral("00:00:0%1,000").arg(2 * t + 2),
                                  QStringLiteral("line one"),
                                  QStringLiteral("line two"),
                                  QString(),
                                  QString()};
    }
    // Columns count from 1: 1 is the time in, 2 the time out, 3 and 4 the first two lines of text.
    // The array counts from 0, hence the subtraction.
    titles[1][std::size_t(column - 1)] = cell;
    QByteArray bytes = titleFileBytes(TitleRowList(titles), TitleWriteOptions {subRip, false});
    // The buffer works on bytes in place, so bytes has to stay alive and unchanged until the
    // reader is done.
    QBuffer buffer(&bytes);
    Titles read;
    if (subRip)
        SubRipReader().read(buffer, read);
    else
        TextReader().read(buffer, read);
    return read.rows;
}

} // namespace

class tst_CellCorrection : public QObject
{
    Q_OBJECT

private slots:
    void correction_data();
    void correction();
    void taken_readsBackAsStored_data();
    void taken_readsBackAsStored();
};

void tst_CellCorrection::correction_data()
{
    QTest::addColumn<CorrectedCellKind>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<CellRefusal>("refusal");
    QTest::addColumn<QString>("open");
    QTest::addColumn<QString>("closing");

    const auto text = CorrectedCellKind::TextFileLine;
    const auto srt = CorrectedCellKind::SubRipLine;
    const auto time = CorrectedCellKind::TimeCode;
    const auto none = CellRefusal::None;
    const auto tag = CellRefusal::OpenTag;

    // White space as the reader leaves it after reading the saved file as often as needed.
    QTest::newRow("blanks at the ends and tabs") << text << "\t Hello\tyou  "
                                                 << "Hello you" << none << ""
                                                 << "";
    // A single pass replacing each pair of blanks would turn four into two. The stored text has to
    // be the end state, which a further reading leaves as it is.
    QTest::newRow("four blanks become one, not two") << srt << "a    b"
                                                     << "a b" << none << ""
                                                     << "";
    QTest::newRow("three blanks become one") << text << "a   b"
                                             << "a b" << none << ""
                                             << "";
    // Blanks just inside a bracket go entirely, while those between two groups shrink to one.
    QTest::newRow("blanks inside brackets") << srt << "( a )  [  b ] {  c  }"
                                            << "(a) [b] {c}" << none << ""
                                            << "";
    // The carriage return, line feed and blank before c count as one gap, so a single blank is
    // left there.
    QTest::newRow("pasted line breaks become blanks") << text << "a\nb\r\n c\rd"
                                                      << "a b c d" << none << ""
                                                      << "";
    // An empty line of text is a valid correction, unlike an empty time code, which is refused
    // further down.
    QTest::newRow("only blanks leave the line empty") << srt << "  \t "
                                                      << "" << none << ""
                                                      << "";
    // QChar::isSpace counts U+00A0 as white space, so cleaning with QString::simplified would
    // merge the two. Both have to survive.
    QTest::newRow("no-break space is kept") << text << QString::fromUtf8("a\u00A0\u00A0b")
                                            << QString::fromUtf8("a\u00A0\u00A0b") << none << ""
                                            << "";

    // Tags.
    QTest::newRow("balanced tags stay") << srt << "<i>a</i> <b>b</b>"
                                        << "<i>a</i> <b>b</b>" << none << ""
                                        << "";
    QTest::newRow("a lone closing tag gets its opening, as the reader gives it")
        << text << "Bye</i>"
        << "<i>Bye</i>" << none << ""
        << "";
    // Putting <i> in front gives <i>> x</i>, and the doubled bracket then shrinks to one. The
    // cleaning therefore has to cover the text with the added tag, not just what was typed.
    QTest::newRow("the added opening tag meets a doubled bracket") << srt << "> x</i>"
                                                                   << "<i> x</i>" << none << ""
                                                                   << "";
    // Only lower case counts as a style tag, so this unclosed <I> is no reason to refuse the line.
    QTest::newRow("tags in capitals are no style tags") << text << "<I>Bye"
                                                        << "<I>Bye" << none << ""
                                                        << "";
    QTest::newRow("open tag") << text << "<i>Bye"
                              << "<i>Bye" << tag << "<i>"
                              << "</i>";
    QTest::newRow("open tag in a SubRip line") << srt << "Hello <u>you"
                                               << "Hello <u>you" << tag << "<u>"
                                               << "</u>";
    // The open tags are listed in the order typed and the closing ones in reverse, so that
    // appending the closing list to the line nests correctly.
    QTest::newRow("two open tags, closed innermost first") << srt << "<b><i>x"
                                                           << "<b><i>x" << tag << "<b><i>"
                                                           << "</i></b>";
    // </b> closes only <b>, although <i> was opened later. The <i> is therefore still open at the
    // end of the line and is the only tag reported.
    QTest::newRow("closed on screen by the outer tag, carried in the file")
        << text << "<b><i>x</b>"
        << "<b><i>x</b>" << tag << "<i>"
        << "</i>";
    QTest::newRow("reopened after closing") << srt << "<i>a</i> <i>b"
                                            << "<i>a</i> <i>b" << tag << "<i>"
                                            << "</i>";
    // Position matters, not the count: there is one tag of each sort, but the closing one comes
    // first and cannot close what is opened after it.
    QTest::newRow("closing before opening") << text << "</i>a<i>"
                                            << "</i>a<i>" << tag << "<i>"
                                            << "</i>";
    // The first bracket does not hide the tag behind it; <i> is still found and reported without
    // the extra bracket.
    QTest::newRow("a doubled bracket that makes a tag") << srt << "<<i>Bye"
                                                        << "<<i>Bye" << tag << "<i>"
                                                        << "</i>";

    // The backslash splits a text file's title, and only there.
    QTest::newRow("backslash in a text file line") << text << "a\\b"
                                                   << "a\\b" << CellRefusal::Backslash << ""
                                                   << "";
    QTest::newRow("backslash in a SubRip line") << srt << "a\\b"
                                                << "a\\b" << none << ""
                                                << "";

    // Time codes.
    QTest::newRow("time code") << time << "00:01:02,345"
                               << "00:01:02,345" << none << ""
                               << "";
    QTest::newRow("time code with blanks around") << time << " 00:01:02,345\t"
                                                  << "00:01:02,345" << none << ""
                                                  << "";
    // The form is right here, with each digit and separator in its place; the value of the seconds
    // alone causes the refusal.
    QTest::newRow("seconds above 59") << time << "00:00:61,000"
                                      << "00:00:61,000" << CellRefusal::TimeCode << ""
                                      << "";
    QTest::newRow("hours 99") << time << "99:00:00,000"
                              << "99:00:00,000" << CellRefusal::TimeCode << ""
                              << "";
    // Blanks are trimmed around a time code, as in the row above, but not removed from within it.
    QTest::newRow("blank inside") << time << "00:00:01, 000"
                                  << "00:00:01, 000" << CellRefusal::TimeCode << ""
                                  << "";
    QTest::newRow("empty time code") << time << ""
                                     << "" << CellRefusal::TimeCode << ""
                                     << "";
}

void tst_CellCorrection::correction()
{
    QFETCH(CorrectedCellKind, kind);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(CellRefusal, refusal);
    QFETCH(QString, open);
    QFETCH(QString, closing);

    const CellCorrection got = correctCell(typed, kind);
    QCOMPARE(got.refusal, refusal);
    // The text left by a refused correction is not compared, so the stored column has no effect in
    // rows with a refusal.
    if (refusal == CellRefusal::None)
        QCOMPARE(got.text, stored);
    // The tag lists are compared in every row, so a correction that is taken, or refused for
    // another reason, has to leave both empty.
    QCOMPARE(got.openTags, open);
    QCOMPARE(got.closingTags, closing);
}

// Whatever is typed, a taken correction is what the reader gives back, and the titles
// around it read back untouched.
void tst_CellCorrection::taken_readsBackAsStored_data()
{
    QTest::addColumn<bool>("subRip");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");

    // Each entry has to be one that correctCell takes, since the test fails on a refusal: no
    // backslash and no style tag left open. The long runs of blanks try repeated halving: 32
    // reaches 1 in five passes, but 33 goes 17, 9, 5, 3, 2, 1 and needs six.
    const QStringList lines = {
        "a    b",
        "   (  a  )   ",
        "x\t\t\ty",
        "Bye</i>",
        "Bye</i></b>",
        "> > x</u>",
        "<<b>>a</b>",
        "a\n\nb",
        QString(32, u' ') + u'z' + QString(33, u' ') + u'z',
        "[ [ ( ( { {  } } ) ) ] ]",
        "<font color=red>a</font>",
        "<<<<i>>>>x</i>",
    };
    // Two file kinds, two text columns and twelve entries make 48 rows. The column minus 2 gives
    // the line number shown in the row's name.
    for (const bool subRip : {false, true}) {
        for (int column = 3; column <= 4; ++column) {
            for (const QString &line : lines) {
                QTest::addRow("%s line %d: %s", subRip ? "SubRip" : "text", column - 2,
                              qPrintable(line))
                    << subRip << column << line;
            }
        }
    }
    // Time cells are tried with SubRip only, because titles in a text file carry no times to read
    // back.
    QTest::newRow("time in with blanks") << true << 1 << "  00:00:03,500 ";
    QTest::newRow("time out with blanks") << true << 2 << " 00:00:03,900  ";
}

void tst_CellCorrection::taken_readsBackAsStored()
{
    QFETCH(bool, subRip);
    QFETCH(int, column);
    QFETCH(QString, typed);

    // The column decides first: 1 and 2 are time codes in either kind of file. Only for the text
    // columns does the file format select the rules.
    const CorrectedCellKind kind = column <= 2 ? CorrectedCellKind::TimeCode
                                   : subRip    ? CorrectedCellKind::SubRipLine
                                               : CorrectedCellKind::TextFileLine;
    const CellCorrection corrected = correctCell(typed, kind);
    QCOMPARE(corrected.refusal, CellRefusal::None);

    const std::vector<TitleRow> read = saveAndRead(corrected.text, column, subRip);
    // Checked before any indexing: a cell that split or swallowed a title would change the count,
    // and read[1] and read[2] below rely on there being three.
    QCOMPARE(int(read.size()), 3);
    const TitleRow &edited = read[1];
    // Text columns start at 3, so column 3 maps to lines[0] and column 4 to lines[1].
    const QString back = column == 1   ? edited.timeIn
                         : column == 2 ? edited.timeOut
                                       : edited.lines[std::size_t(column - 3)];
    // The comparison is with the corrected text, not the typed one: what the grid shows after the
    // correction has to equal what a reload gives.
    QCOMPARE(back, corrected.text);
    // The other line of the title and the next title are as written.
    QCOMPARE(edited.lines[std::size_t(column == 3 ? 1 : 0)],
             column == 3 ? QStringLiteral("line two") : QStringLiteral("line one"));
    QCOMPARE(read[2].lines[0], QStringLiteral("line one"));
    QCOMPARE(read[2].lines[1], QStringLiteral("line two"));
}

QTEST_APPLESS_MAIN(tst_CellCorrection)
#include "tst_cellcorrection.moc"
