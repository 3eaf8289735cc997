/*
 * Checks how the help window picks, decodes and vets its page. HelpPage::choose takes either the
 * built-in page or an outside one, and gives a refusal text when an outside page cannot be read or
 * its markup is too costly to lay out. layoutRefusal holds the limits on nesting, sizes and cells,
 * and its table counts are compared with those of a real QTextDocument, so that both read the same
 * tags alike. The last tests check that the document fetches built-in resources and leaves a named
 * pipe unopened. Laying out text needs a GUI application, hence the main function at the end.
 */
#include "../app/FifoWatch.h"
#include "HelpPage.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QtTest>

#include <memory>

// Which page the help window shows, and what it fetches for it.
class tst_HelpPage : public QObject
{
    Q_OBJECT

private slots:
    void choosesThePage_data();
    void choosesThePage();
    void decodesAsUtf8_data();
    void decodesAsUtf8();
    void refusesMarkupThatFreezesTheLayout_data();
    void refusesMarkupThatFreezesTheLayout();
    void refusedMarkupShowsTheBuiltInPage();
    void readsTablesAsTheToolkitDoes_data();
    void readsTablesAsTheToolkitDoes();
    void fetchesOnlyBuiltInResources_data();
    void fetchesOnlyBuiltInResources();
    void pageNamingAPipeLeavesItUnopened();
};

namespace {

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // The byte count is compared too, so a partial write counts as a failure. An empty page passes
    // with 0 == 0.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

void tst_HelpPage::choosesThePage_data()
{
    QTest::addColumn<bool>("other"); // the interface language is "Other"
    QTest::addColumn<QString>("outside"); // what stands where the outside page is looked for
    QTest::addColumn<QString>("html");
    QTest::addColumn<bool>("refused");

    QTest::newRow("English: an outside page is not used") << false << "page"
                                                          << "built in" << false;
    QTest::newRow("English: no outside page") << false << "none"
                                              << "built in" << false;
    QTest::newRow("Other: the outside page") << true << "page"
                                             << "translated" << false;
    // A page that is absent is normal and gives no refusal, while one that is there but cannot be
    // read gives one. The rows below keep the two cases apart.
    QTest::newRow("Other, no outside page: built in, nothing to say") << true << "none"
                                                                      << "built in" << false;
    // The expected text is empty but the path is that of the outside page: an empty file must not
    // be mistaken for a missing one.
    QTest::newRow("Other, an empty outside page is a page") << true << "empty"
                                                            << "" << false;
    QTest::newRow("Other, unreadable page: built in, and why") << true << "unreadable"
                                                               << "built in" << true;
    // The link itself exists although its target does not, so it counts as an unreadable page and
    // not as an absent one.
    QTest::newRow("Other, a link to nowhere: built in, and why") << true << "dangling"
                                                                 << "built in" << true;
}

void tst_HelpPage::choosesThePage()
{
    QFETCH(bool, other);
    QFETCH(QString, outside);
    QFETCH(QString, html);
    QFETCH(bool, refused);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString builtIn = dir.filePath(QStringLiteral("builtin.htm"));
    QVERIFY(writeFile(builtIn, "built in"));
    const QString path = dir.filePath(QStringLiteral("Kivra_Help.htm"));
    if (outside == u"page") {
        QVERIFY(writeFile(path, "translated"));
    } else if (outside == u"empty") {
        QVERIFY(writeFile(path, ""));
    } else if (outside == u"unreadable") {
        QVERIFY(writeFile(path, "translated"));
        QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
        // A user such as root can read the file whatever its permissions. The case cannot be set
        // up then, so it is skipped rather than failed.
        QFile probe(path);
        if (probe.open(QIODevice::ReadOnly))
            QSKIP("the file system lets this user read anything");
    } else if (outside == u"dangling") {
        // The first argument is the target, which is not created, and the second is where the link
        // stands.
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("gone.htm")), path));
    }

    const HelpPage::Choice choice = HelpPage::choose(other, path, builtIn);
    QCOMPARE(choice.html, html);
    // The expected path follows from the expected text, since "built in" is the content of the
    // built-in file and of no other.
    QCOMPARE(choice.path, html == u"built in" ? builtIn : path);
    QCOMPARE(!choice.refusal.isEmpty(), refused);
    // The error is separate from the refusal: it stays empty even when the outside page is
    // refused, as the built-in page could be read.
    QVERIFY(choice.error.isEmpty());
}

void tst_HelpPage::decodesAsUtf8_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    QTest::newRow("accents") << QByteArray("R\xC3\xA9glages \xC2\xB7 \xC3\xA0")
                             << u"Réglages · à"_qs;
    QTest::newRow("byte-order mark dropped")
        << QByteArray("\xEF\xBB\xBF<p>a</p>") << QStringLiteral("<p>a</p>");
    // In UTF-8 the byte E9 opens a three-byte sequence, but a blank follows. That one byte becomes
    // U+FFFD, and the blank and the word after it must survive.
    QTest::newRow("Latin-1 byte replaced, the rest kept")
        << QByteArray("caf\xE9 noir") << QStringLiteral("caf\uFFFD noir");
    // The length of 3 is given because QByteArray would otherwise stop at the NUL and hold just
    // "a".
    QTest::newRow("NUL kept as a character") << QByteArray("a\0b", 3) << QString(u"a\0b"_qs);
}

void tst_HelpPage::decodesAsUtf8()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(HelpPage::decode(bytes), text);
}

void tst_HelpPage::refusesMarkupThatFreezesTheLayout_data()
{
    QTest::addColumn<QString>("html");
    // An empty refusal means the page may be laid out. The other rows hold the exact wording,
    // numbers included, so a changed limit or message must be changed here too.
    QTest::addColumn<QString>("refusal");

    auto nested = [](int depth) {
        return QString(QStringLiteral("<table><tr><td>").repeated(depth) + QStringLiteral("x")
                       + QStringLiteral("</td></tr></table>").repeated(depth));
    };
    QTest::newRow("a plain page") << "<p>Guide</p>"
                                  << "";
    // The deepest nesting allowed also stays within the cell limit tested further down: ten
    // one-cell tables, each counting double the one around it, come to 1 + 2 + 4 + ... + 512 =
    // 1023 of 1500.
    QTest::newRow("tables nested 10 deep") << nested(10) << "";
    QTest::newRow("tables nested 11 deep")
        << nested(11) << "The page nests tables 11 deep (at most 10)";
    QTest::newRow("unclosed tables count as nested")
        << QStringLiteral("<TABLE><tr><td>").repeated(12)
        << "The page nests tables 12 deep (at most 10)";
    QTest::newRow("lists nested 50 deep")
        << QString(QStringLiteral("<ul><li>").repeated(50) + QStringLiteral("x")
                   + QStringLiteral("</li></ul>").repeated(50))
        << "";
    // Both kinds of list, in either case, share one depth: 26 + 25 = 51. The lists are left
    // unclosed, which does not lower it.
    QTest::newRow("lists nested 51 deep, numbered and not")
        << QString(QStringLiteral("<ol><li>").repeated(26)
                   + QStringLiteral("<UL><li>").repeated(25))
        << "The page nests lists 51 deep (at most 50)";
    QTest::newRow("inline elements nested 500 deep")
        << QString(QStringLiteral("<b>").repeated(500) + QStringLiteral("x")) << "";
    QTest::newRow("inline elements nested 501 deep")
        << QString(QStringLiteral("<b>").repeated(501) + QStringLiteral("x"))
        << "The page nests elements 501 deep (at most 500)";
    // Compared with the accepted page of 500 open elements, just an empty, closed <i> before the
    // text is added, and that is enough to reach 501.
    QTest::newRow("text after a close counts as nested")
        << QString(QStringLiteral("<b>").repeated(500) + QStringLiteral("<i></i>x"))
        << "The page nests elements 501 deep (at most 500)";
    // No single element is too deep here, so the sum of depths decides. The first 499 spans give 1
    // + 2 + ... + 499 = 124750, and each repeat adds 2 * 499 = 998, for the blank after the close
    // and the new span. 900 repeats come to 1022950, within 2000000.
    QTest::newRow("1800 elements 500 deep") << QString(
        QStringLiteral("<span>").repeated(499) + QStringLiteral("x</span> <span>").repeated(900))
                                            << "";
    // The same sum with 2000 repeats: 124750 + 2000 * 998 = 2120750, the number in the message.
    QTest::newRow("4000 elements 500 deep")
        << QString(QStringLiteral("<span>").repeated(499)
                   + QStringLiteral("x</span> <span>").repeated(2000))
        << "The page holds too many elements nested too deep to lay out (their depths add up "
           "to 2120750, at most 2000000)";
    // Each repeat opens two elements, so 300 repeats are 600 deep. The limit on elements answers
    // here and not the one on tables, as none of these tables has a cell.
    QTest::newRow("rows without cells nesting tables")
        << QStringLiteral("<table><tr>").repeated(300)
        << "The page nests elements 600 deep (at most 500)";
    QTest::newRow("lists one after another")
        << QStringLiteral("<ul><li>x</li></ul>").repeated(200) << "";
    QTest::newRow("tables one after another") << nested(1).repeated(50) << "";
    QTest::newRow("a name that begins like a table") << "<tablet><tablet><tablet>"
                                                     << "";
    QTest::newRow("sizes within bounds")
        << "<table width=\"500\" cellpadding=\"5\" cellspacing=\"-2\"><tr><td "
           "colspan=\"999\">x</td></tr></table><img width=\"25\" src=\":/Imag/a.png\">"
        << "";
    QTest::newRow("a padding near the integer limit")
        << "<table cellpadding=\"2147483647\"><tr><td>x</td></tr></table>"
        << "The page asks for a size of 2147483647 (at most 9999)";
    // The bound applies to the size without its sign, and the message shows it without the minus.
    // The value has no quotes, so that way of writing is covered too.
    QTest::newRow("a negative spacing near the limit")
        << "<table cellspacing=-2147483648><tr><td>x</td></tr></table>"
        << "The page asks for a size of 2147483648 (at most 9999)";
    QTest::newRow("one over the bound") << "<img width=\"10000\">"
                                        << "The page asks for a size of 10000 (at most 9999)";
    QTest::newRow("a size in a style attribute")
        << "<p style=\"text-indent:123456px\">x</p>"
        << "The page asks for a size of 123456 (at most 9999)";
    // The number is quoted in the message as the page writes it, exponent included.
    QTest::newRow("a size with an exponent in the style sheet")
        << "<style>p { line-height:1e308% }</style><p>x</p>"
        << "The page asks for a size of 1e308 (at most 9999)";
    // "1e9999" in the second colour would read as a huge number with an exponent if the # before
    // it were ignored.
    QTest::newRow("colours are no sizes")
        << "<style>body { background-color:#151515; color:#1e9999 }</style><p "
           "style=\"color:#999999\">x</p>"
        << "";
    QTest::newRow("digits in names are no sizes")
        << "<img src=\":/Imag/image20000.png\" class=\"r100000\">"
        << "";
    // Tags as the toolkit reads them: blanks and line ends after "<", any case, a quoted or
    // entity-written name; a blank after "</" leaves the table open.
    const QString tooDeep = QStringLiteral("The page nests tables 11 deep (at most 10)");
    // Repeats the tags 11 times, one more than allowed. A spelling that is recognised as a table
    // gives the tooDeep message, and one that is overlooked gives an empty refusal and fails its
    // row. An empty close leaves the tables open.
    auto nestedAs = [](const char *open, const char *close) {
        return QString(QString::fromLatin1(open).repeated(11) + QStringLiteral("x")
                       + QString::fromLatin1(close).repeated(11));
    };
    QTest::newRow("a line end after <") << nestedAs("<\ntable><tr><td>", "") << tooDeep;
    QTest::newRow("a tab after <") << nestedAs("<\ttable><tr><td>", "") << tooDeep;
    QTest::newRow("a blank after <") << nestedAs("< table><tr><td>", "") << tooDeep;
    QTest::newRow("blanks and line ends around the name")
        << nestedAs("<\r\n  TaBlE\n border=1\n><\ntr\n><\ntd\n>", "") << tooDeep;
    QTest::newRow("a quoted name") << nestedAs("<\"table\"><tr><td>", "") << tooDeep;
    QTest::newRow("an entity in the name") << nestedAs("<&#116;able><tr><td>", "") << tooDeep;
    QTest::newRow("a hex entity in the name")
        << nestedAs("<&#x74;&#X61;ble><tr><td>", "") << tooDeep;
    // The cells have no <tr> of their own and go to the row around them, so the same 11 repeats do
    // not build 11 nested tables.
    QTest::newRow("a cell with no row joins the row around it")
        << nestedAs("<td><table><td>", "</td></table></td>") << "";
    // "</ table>" does not close, so each table lands inside the one before and 11 in a row are 11
    // deep. In the next row "< /table>" does close, and even 50 tables stay side by side.
    QTest::newRow("a blank after </ closes nothing")
        << QStringLiteral("<table><tr><td>x</td></tr></ table>").repeated(11) << tooDeep;
    QTest::newRow("a blank before / closes")
        << QStringLiteral("<table><tr><td>x</td></tr>< /table>").repeated(50) << "";
    QTest::newRow("tables in a comment are none")
        << QString(QStringLiteral("<!-- ") + nestedAs("<table><tr><td>", "") + " -->") << "";
    // The tags stand inside a quoted value, where a > does not end the tag. A scan that stopped at
    // the first > would count 12 nested tables.
    QTest::newRow("a table named in a value is none")
        << QStringLiteral("<p title=\"<table><tr><td>\">").repeated(12) << "";
    // The outer table has no cell and does not count, so the 11 inner ones make the depth of 11.
    // In the next row the outer table has a cell and counts as the first level, hence 10 inner
    // ones: 1 + 10 = 11.
    QTest::newRow("tables one after another in a row without cells nest in each other")
        << QString(QStringLiteral("<table><tr>")
                   + QStringLiteral("<table><tr><td>x</td></tr></table>").repeated(11))
        << tooDeep;
    QTest::newRow("tables after a table's last row nest in each other")
        << QString(QStringLiteral("<table><tr><td>x</td></tr>")
                   + QStringLiteral("<table><tr><td>x</td></tr></table>").repeated(10))
        << tooDeep;
    QTest::newRow("tables with no cell are not laid out")
        << QStringLiteral("<table>").repeated(40) << "";

    // The layout's size as a whole: every row as wide as the widest, spans included.
    const QString tooLarge =
        QStringLiteral("The page's tables are too large to lay out (at most 1500 cells; a nested "
                       "table counts double, 128 characters in a table count as a cell)");
    QTest::newRow("rows of cells spanning 9999 columns and rows")
        << QString(QStringLiteral("<table>")
                   + QStringLiteral("<tr><td colspan=9999 rowspan=9999>x</td></tr>").repeated(20)
                   + QStringLiteral("</table>"))
        << tooLarge;
    // A span of 9999 is within the bound on sizes, yet as 9999 columns in one row it exceeds 1500
    // cells. The two limits are checked independently.
    QTest::newRow("one cell spanning 9999 columns") << "<table><tr><td colspan=9999>x</td></tr>"
                                                       "</table>"
                                                    << tooLarge;
    // The entity &#57; is the digit 9, so each cell spans 999 columns. One such row would fit, but
    // three make 3 * 999 = 2997 cells.
    QTest::newRow("spans written as entities, in capitals, on their own lines") << QString(
        QStringLiteral("<table>")
        + QStringLiteral("<tr><TD\nCOLSPAN\n=\n\"&#57;&#57;&#57;\">x</td></tr>").repeated(3)
        + QStringLiteral("</table>")) << tooLarge;
    // Each cell reaches down past the rows that follow, so the next one starts to its right:
    // columns 1 to 200, then 201 to 400, up to 800. That makes at least 4 * 800 = 3200 cells,
    // where ignoring the row spans would give 4 * 200 = 800 and let the page through.
    QTest::newRow("rows spanning down push the next rows' cells right")
        << QString(QStringLiteral("<table>")
                   + QStringLiteral("<tr><td colspan=200 rowspan=10>x</td></tr>").repeated(4)
                   + QStringLiteral("</table>"))
        << tooLarge;
    QTest::newRow("41 by 50 cells")
        << QString(QStringLiteral("<table>")
                   + QString(QStringLiteral("<tr>") + QStringLiteral("<td>x</td>").repeated(50)
                             + QStringLiteral("</tr>"))
                         .repeated(31)
                   + QStringLiteral("</table>"))
        << tooLarge;
    // The limit holds for the page and not for a single table: 31 tables of 50 cells add up to
    // 1550.
    QTest::newRow("31 by 50 cells in tables one after another")
        << QString(QStringLiteral("<table><tr>") + QStringLiteral("<td>x</td>").repeated(50)
                   + QStringLiteral("</tr></table>"))
               .repeated(31)
        << tooLarge;
    QTest::newRow("1000 cells") << QString(QStringLiteral("<table>")
                                           + QString(QStringLiteral("<tr>")
                                                     + QStringLiteral("<td>x</td>").repeated(50)
                                                     + QStringLiteral("</tr>"))
                                                 .repeated(20)
                                           + QStringLiteral("</table>"))
                                << "";
    // The inner table is the tenth level, so its cells have doubled nine times: 100 * 512 = 51200.
    QTest::newRow("a 100-cell table in 9 others")
        << QString(QStringLiteral("<table><tr><td>").repeated(9) + QStringLiteral("<table><tr>")
                   + QStringLiteral("<td>x</td>").repeated(100) + QStringLiteral("</tr></table>")
                   + QStringLiteral("</td></tr></table>").repeated(9))
        << tooLarge;
    // The text is 300 * 5 = 1500 characters, about 12 cells at 128 each. At the tenth level these
    // count 512 times, some 6000 cells, while the tables alone would fit with 1023. The next row
    // shows the same text passing in a single table.
    QTest::newRow("text in 10 nested tables") << QString(
        QStringLiteral("<table><tr><td>").repeated(10) + QStringLiteral("word ").repeated(300)
        + QStringLiteral("</td></tr></table>").repeated(10))
                                              << tooLarge;
    QTest::newRow("as much text in one table")
        << QString(QStringLiteral("<table><tr><td>") + QStringLiteral("word ").repeated(300)
                   + QStringLiteral("</td></tr></table>"))
        << "";
    // One row of 400 columns would fit. The cell has to be counted at least four times to pass
    // 1500, which the three empty tags before it bring about: 4 * 400 = 1600.
    QTest::newRow("empty tags counting a cell again")
        << "<table><tr><><><><td colspan=400>x</td></tr></table>" << tooLarge;
    // The entities spell the digits of 2147483647. Sizes must be read after entities are decoded,
    // or this padding would get past the bound; the next row checks the same inside a style sheet,
    // with 100000.
    QTest::newRow("a padding written as entities")
        << "<table cellpadding=\"&#50;&#49;&#52;&#55;&#52;&#56;&#51;&#54;&#52;&#55;\"><tr><td>x"
           "</td></tr></table>"
        << "The page asks for a size of 2147483647 (at most 9999)";
    QTest::newRow("a size written as entities in the style sheet")
        << "<style>p { text-indent:&#49;&#48;&#48;&#48;&#48;&#48;px }</style><p>x</p>"
        << "The page asks for a size of 100000 (at most 9999)";
    // Text between tags is not searched for sizes, so large numbers in prose do not cost a page
    // its display.
    QTest::newRow("numbers in the text are the text")
        << "<p>In 1000000 performances, 3.14e99 times</p>"
        << "";
}

void tst_HelpPage::refusesMarkupThatFreezesTheLayout()
{
    QFETCH(QString, html);
    QFETCH(QString, refusal);
    QCOMPARE(HelpPage::layoutRefusal(html), refusal);
}

// A page whose markup is refused is as one that cannot be read: the built-in page shows,
// with the reason.
void tst_HelpPage::refusedMarkupShowsTheBuiltInPage()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString builtIn = dir.filePath(QStringLiteral("builtin.htm"));
    const QString path = dir.filePath(QStringLiteral("Kivra_Help.htm"));
    QVERIFY(writeFile(builtIn, "built in"));
    // Valid text in a readable file, so the markup alone can be the cause of the refusal.
    QVERIFY(writeFile(path, "<table cellpadding=2147483647><tr><td>x</td></tr></table>"));
    const HelpPage::Choice choice = HelpPage::choose(true, path, builtIn);
    QCOMPARE(choice.html, QStringLiteral("built in"));
    QCOMPARE(choice.path, builtIn);
    // The reason is the text of layoutRefusal itself, passed on by choose without a prefix.
    QCOMPARE(choice.refusal,
             QStringLiteral("The page asks for a size of 2147483647 (at most 9999)"));
}

namespace {

// The cells the toolkit's own document holds, a nested table's counted as the refusal counts
// them.
qint64 documentCells(QTextFrame *frame, int depth, int *deepest)
{
    qint64 cells = 0;
    // These are direct children only, and not all of them need be tables, so the cast below picks
    // the tables out. Other frames are still walked, as a table may stand inside one, but they do
    // not add to the depth.
    const QList<QTextFrame *> children = frame->childFrames();
    for (QTextFrame *child : children) {
        int inner = depth;
        if (auto *table = qobject_cast<QTextTable *>(child)) {
            inner = depth + 1;
            *deepest = qMax(*deepest, inner);
            // The product is taken before the shift, so a table's cells double with each level: a
            // 2 by 3 table at depth 1 counts 6, and at depth 2 it counts 6 << 1 = 12. The widening
            // to qint64 comes first, so the product cannot overflow an int.
            cells += qint64(table->rows()) * table->columns() << (inner - 1);
        }
        cells += documentCells(child, inner, deepest);
    }
    return cells;
}

} // namespace

// What the refusal counts is what the toolkit builds from the same page: the cells of every
// table and how deep they nest, however the tags are written.
void tst_HelpPage::readsTablesAsTheToolkitDoes_data()
{
    // There is no column for the expected counts: the document that Qt builds from the same text
    // is the expectation. A new way of writing tags therefore needs just its HTML here.
    QTest::addColumn<QString>("html");

    // The second row has one cell but is as wide as the first, so this is 2 * 2 = 4 cells and not
    // 3.
    QTest::newRow("rows and columns") << "<table><tr><td>a<td>b</tr><tr><td>c</table>";
    // The first row is 3 + 1 = 4 columns wide. The first cell also covers three columns of the
    // second row, which puts "c" in the fourth, so 3 rows of 4 columns give 12 cells.
    QTest::newRow("spans") << "<table><tr><td colspan=3 rowspan=2>a</td><td>b</td></tr>"
                              "<tr><td>c</td></tr><tr><td colspan=0>d</td></tr></table>";
    QTest::newRow("spans that are no numbers")
        << "<table><tr><td colspan=\"2.5\">a</td><td colspan='x'>b</td><td "
           "colspan=\" 3 \">c</td></tr></table>";
    QTest::newRow("row groups") << "<table><thead><tr><th>h</th></tr></thead><tbody><tr><td>a</td>"
                                   "<td>b</td></tr></tbody><tfoot><tr><td>f</td></tr></tfoot>"
                                   "</table>";
    QTest::newRow("cells and rows with no table") << "<td>a</td><td>b</td><p>x</p><tr><td>c</tr>";
    // Mixes the odd spellings in one page: a line end, a blank, a tab and an entity in the opening
    // tags, and one "</ table>" that closes nothing.
    QTest::newRow("nested, written every way")
        << "<table><tr><td><\nTABLE><tr><td>< table\t><tr><td><&#116;able><tr><td>x"
           "</td></tr></table></ table></table></table>";
    QTest::newRow("empty tags")
        << "<table><tr><><><td colspan=3>a</td><>< ><td>b</td></tr></table>";
    QTest::newRow("a paragraph leaving a table") << "<p><table><tr><td>a<p>b<td>c</table>";
    QTest::newRow("comments and declarations")
        << "<!DOCTYPE html><table><!-- <tr><td> --><tr><td>a</td></tr></table>";
    QTest::newRow("self-closed and childless") << "<table/><table><tr><td/>a<img><td>b</table>";
    QTest::newRow("a cell with no row in a cell with no row")
        << "<td><table><td><table><td>x</td></table></td></table></td>";
    QTest::newRow("tables in a row without cells")
        << "<table><tr><table><tr><td>a</td></tr></table><table><tr><td>x</td></tr></table>";
    QTest::newRow("tables after the last row")
        << "<table><tr><td>x</td></tr><table><tr><td>a</td></tr></table><table><tr><td>b</td>"
           "</tr></table></table><table><tr><td>c</td></tr></table>";
    QTest::newRow("tables that close nothing")
        << "<table><tr><td>a</td></tr></tablex><table><tr><td>b</td><td>c</td></tr></table>";
}

void tst_HelpPage::readsTablesAsTheToolkitDoes()
{
    QFETCH(QString, html);
    QTextDocument document;
    document.setHtml(html);
    // Stays 0 for a page without tables, since the walk raises it just when it meets one.
    int deepest = 0;
    // The root frame is depth 0, so a table directly on the page is depth 1 and its cells count
    // once.
    const qint64 cells = documentCells(document.rootFrame(), 0, &deepest);
    const HelpPage::LayoutSize size = HelpPage::layoutSize(html);
    QCOMPARE(size.tableCells, cells);
    QCOMPARE(size.tableDepth, deepest);
}

void tst_HelpPage::fetchesOnlyBuiltInResources_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("fetched");

    QTest::newRow("built-in image") << ":/Imag/Kivra_logo.png" << true;
    // A resource can be named by the ":/" path or by the qrc scheme, and both must be let through.
    QTest::newRow("built-in image as qrc URL") << "qrc:/Imag/Kivra_logo.png" << true;
    QTest::newRow("absolute path") << "/etc/passwd" << false;
    // Reading this device would never reach an end, so it has to be turned down by its name,
    // before anything is opened.
    QTest::newRow("a device as file URL") << "file:///dev/zero" << false;
    QTest::newRow("relative path") << "images/logo.png" << false;
    QTest::newRow("web address") << "http://example.com/logo.png" << false;
    // A data URL needs no file or network, but it is not built in either, and the rule makes no
    // exception for it.
    QTest::newRow("data URL") << "data:image/png;base64,AAAA" << false;
}

void tst_HelpPage::fetchesOnlyBuiltInResources()
{
    QFETCH(QString, name);
    QFETCH(bool, fetched);
    QCOMPARE(HelpDocument::isBuiltInResource(QUrl(name)), fetched);
}

// An outside page that names a pipe as its image or style sheet must not freeze the
// help window: the document never opens it.
void tst_HelpPage::pageNamingAPipeLeavesItUnopened()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Opening a pipe for reading normally blocks until something opens it for writing. FifoWatch
    // makes one and tells whether it was opened.
    FifoWatch fifo(dir.filePath(QStringLiteral("image.png")));
    // Without this check a pipe that could not be made would let the test pass, as there would be
    // nothing to open.
    QVERIFY(fifo.made());
    const QString url = QUrl::fromLocalFile(fifo.path()).toString();

    HelpDocument document;
    // The pipe is named in four places: as style sheet, as background, and as an image by plain
    // path and by file URL. Passing both values to one arg() call fills the markers in a single
    // pass, so a percent sign in the URL is not taken for a marker.
    document.setHtml(QStringLiteral("<html><head><link rel=\"stylesheet\" href=\"%1\"></head>"
                                    "<body style=\"background-image:url(%1)\">"
                                    "<img src=\"%2\"><img src=\"%1\"></body></html>")
                         .arg(url, fifo.path()));
    // Setting a width and asking for the document's size forces the layout, so that images are
    // looked up before the check below. Without it the test could pass because nothing had been
    // fetched yet.
    document.setTextWidth(700);
    (void)document.documentLayout()->documentSize();
    QVERIFY(!fifo.opened());
}

int main(int argc, char **argv)
{
    // Laying out a document needs the fonts of a GUI application.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform is chosen when the application object is built, so the variable has to be set
    // before this line. With "offscreen" the tests run without a display.
    QGuiApplication app(argc, argv);
    tst_HelpPage test;
    // qExec returns the number of failed tests, so the exit code is 0 when all pass. This main
    // takes the place of the QTEST macros, which would not set the platform first.
    return QTest::qExec(&test, argc, argv);
}
#include "tst_helppage.moc"
