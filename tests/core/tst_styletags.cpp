#include "StyleTags.h"

#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>

class tst_StyleTags : public QObject
{
    Q_OBJECT
private slots:
    void strip_data();
    void strip();
    void display_data();
    void display();
    void displayKeepsStyles_data();
    void displayKeepsStyles();
};

void tst_StyleTags::strip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain text trimmed") << " a b "
                                        << "a b";
    QTest::newRow("six tags removed") << "<b>a</b> <i>b</i> <u>c</u>"
                                      << "a b c";
    QTest::newRow("two italic passages keep the blank") << "<i>a</i> <i>b</i>"
                                                        << "a b";
    QTest::newRow("upper-case tags stay") << "<B>a</B>"
                                          << "<B>a</B>";
    QTest::newRow("other tags stay") << "<font>a"
                                     << "<font>a";
    QTest::newRow("trim happens before the tags go") << "<i> a </i>"
                                                     << " a ";
    QTest::newRow("nested bold rebuilt by removal stays") << "<<b>b>x"
                                                          << "<b>x";
    QTest::newRow("override block takes no room") << "{\\an8}Hello"
                                                  << "Hello";
    QTest::newRow("override blocks inside the line go, blanks stay") << "a {\\i1}b{\\i0} c"
                                                                     << "a b c";
    QTest::newRow("unclosed override block takes the rest of the line") << "a {\\an8 b"
                                                                        << "a ";
    QTest::newRow("override block inside italic") << "<i>{\\an8}x</i>"
                                                  << "x";
    QTest::newRow("braces without a backslash stay") << "{a} b}"
                                                     << "{a} b}";
    QTest::newRow("backslash without a brace stays") << "a \\ b"
                                                     << "a \\ b";
}

void tst_StyleTags::strip()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(stripStyleTags(text), expected);
}

void tst_StyleTags::display_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");

    QTest::newRow("plain") << "Hello world"
                           << "Hello world";
    QTest::newRow("style tags are not shown") << "<i>Hello</i> <b>x</b>"
                                              << "Hello x";
    QTest::newRow("lone angle bracket shows nothing") << "<"
                                                      << "";
    QTest::newRow("open bracket hides rest of line") << "Hello <world"
                                                     << "Hello ";
    QTest::newRow("unknown tag hidden") << "a<font color=red>b</font>c"
                                        << "abc";
    QTest::newRow("image hidden") << "a<img src=\"x.png\">b"
                                  << "ab";
    QTest::newRow("link hidden, its text shown") << "<a href=\"http://x\">go</a>"
                                                 << "go";
    QTest::newRow("table not built") << "<table><tr><td>x</td></tr></table>"
                                     << "x";
    QTest::newRow("heading not built") << "<h1>big</h1>"
                                       << "big";
    QTest::newRow("paragraph end inside line hidden") << "a</p><p>b"
                                                      << "ab";
    QTest::newRow("line break tag hidden") << "a<br>b"
                                           << "ab";
    QTest::newRow("upper-case tag hidden") << "<I>x</I>"
                                           << "x";
    QTest::newRow("entity shown literally") << "&lt;b&gt; &amp; &nbsp;"
                                            << "&lt;b&gt; &amp; &nbsp;";
    QTest::newRow("quotes and closing bracket shown") << "say \"hi\" it's 3 > 2"
                                                      << "say \"hi\" it's 3 > 2";
    QTest::newRow("empty tag hidden") << "a<>b"
                                      << "ab";
    QTest::newRow("style element hidden") << "<style>p{color:red}</style>x"
                                          << "p{color:red}x";
    QTest::newRow("override block hidden") << "{\\an8}Hello"
                                           << "Hello";
    QTest::newRow("override blocks around a word hidden") << "{\\i1}x{\\i0} y"
                                                          << "x y";
    QTest::newRow("several overrides in one block hidden") << "{\\pos(10,20)\\fs30\\c&H0000FF&}a"
                                                           << "a";
    QTest::newRow("empty override block hidden") << "{\\}a"
                                                 << "a";
    QTest::newRow("unclosed override block hides rest of line") << "Hello {\\an8 world"
                                                                << "Hello ";
    QTest::newRow("override block opening at the end hides nothing more") << "x{\\"
                                                                          << "x";
    QTest::newRow("markup inside an override block hidden with it") << "{\\i1<img src=x>}x"
                                                                    << "x";
    QTest::newRow("override block inside hidden markup stays hidden") << "<font {\\x}>y"
                                                                      << "y";
    QTest::newRow("braces without a backslash shown") << "{a} b} {"
                                                      << "{a} b} {";
    QTest::newRow("backslash without a brace shown") << "a \\ b\\"
                                                     << "a \\ b\\";
    QTest::newRow("non-ASCII kept") << QString::fromUtf8("caf\xC3\xA9 \xE2\x82\xAC")
                                    << QString::fromUtf8("caf\xC3\xA9 \xE2\x82\xAC");
}

void tst_StyleTags::display()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QTextDocument doc;
    doc.setHtml(QStringLiteral("<p align=center>") + displayRichText(stored)
                + QStringLiteral("</p>"));
    QCOMPARE(doc.toPlainText(), shown);
    QCOMPARE(doc.blockCount(), 1);
    QVERIFY(doc.rootFrame()->childFrames().isEmpty());
    for (QTextBlock::iterator it = doc.begin().begin(); !it.atEnd(); ++it) {
        const QTextCharFormat format = it.fragment().charFormat();
        QVERIFY(!format.isImageFormat());
        QVERIFY(!format.isAnchor());
        QVERIFY(!format.hasProperty(QTextFormat::ForegroundBrush));
    }
}

void tst_StyleTags::displayKeepsStyles_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("underline");

    QTest::newRow("italic") << "<i>x</i>" << false << true << false;
    QTest::newRow("bold") << "<b>x</b>" << true << false << false;
    QTest::newRow("underline") << "<u>x</u>" << false << false << true;
    QTest::newRow("all three") << "<u><i><b>x</b></i></u>" << true << true << true;
    QTest::newRow("hidden tag inside italic") << "<i><span>x</i>" << false << true << false;
    QTest::newRow("override block inside bold") << "<b>{\\an8}x</b>" << true << false << false;
    QTest::newRow("override italic does not style") << "{\\i1}x" << false << false << false;
}

void tst_StyleTags::displayKeepsStyles()
{
    QFETCH(QString, stored);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(bool, underline);
    QTextDocument doc;
    doc.setHtml(displayRichText(stored));
    const QTextFragment fragment = doc.begin().begin().fragment();
    QCOMPARE(fragment.text(), QStringLiteral("x"));
    const QTextCharFormat format = fragment.charFormat();
    QCOMPARE(format.fontWeight() > QFont::Normal, bold);
    QCOMPARE(format.fontItalic(), italic);
    QCOMPARE(format.fontUnderline(), underline);
}

QTEST_MAIN(tst_StyleTags)
#include "tst_styletags.moc"
