/*
 * Holds stripStyleTags, displayRichText and displayRuns to one reading of a stored subtitle line:
 * six lower-case style tags count, other markup and override blocks vanish. Each table slot fills
 * rows that the slot of the same name without _data fetches one at a time. displayRichText is
 * judged by loading its result into a QTextDocument and looking at the text, blocks and formats
 * that come out. displayRuns is judged twice, against hand-written runs and against what that same
 * document makes of displayRichText, so the two functions must change together. Runs are compared
 * through describe, which makes a mismatch readable.
 */
#include "StyleTags.h"

#include <QRandomGenerator>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>

// Qt Test runs the private slots in the order declared here and pairs a slot with its table by
// name, so renaming runs without runs_data would leave the test without rows.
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
    void runs_data();
    void runs();
    void runsAreTheRichTextReading_data();
    void runsAreTheRichTextReading();
    void runsStopAtTheCharacterLimit_data();
    void runsStopAtTheCharacterLimit();
    void runsOfHugeLines_data();
    void runsOfHugeLines();
};

namespace {

using Runs = std::vector<StyledRun>;

// "b:x" a bold run "x"; the letters b, i, u before the colon give its styles.
Runs runsOf(std::initializer_list<const char *> specs)
{
    // Each spec needs a colon, and the first one splits it, so the text may hold further colons.
    // "iu:b" gives an italic, underlined "b"; ":a " gives a plain run with its blank kept.
    Runs runs;
    for (const char *spec : specs) {
        const QString s = QString::fromUtf8(spec);
        const qsizetype colon = s.indexOf(u':');
        const QStringView styles = QStringView(s).left(colon);
        runs.push_back({s.mid(colon + 1), styles.contains(u'b'), styles.contains(u'i'),
                        styles.contains(u'u')});
    }
    return runs;
}

// Writes runs as one line of text, so that a failed QCOMPARE shows both sides. A bold italic "x"
// followed by a plain "y" becomes [bi:x][:y], and no runs at all become []. The style letters come
// in a fixed order, so equal runs give equal text.
QString describe(const Runs &runs)
{
    QStringList parts;
    for (const StyledRun &r : runs) {
        QString styles;
        if (r.bold)
            styles += u'b';
        if (r.italic)
            styles += u'i';
        if (r.underline)
            styles += u'u';
        QString text;
        for (const QChar ch : r.text)
            text += ch.unicode() < 0x20 || ch.unicode() > 0x7E
                        ? QStringLiteral("\\u%1").arg(ch.unicode(), 4, 16, QLatin1Char('0'))
                        : QString(ch);
        parts << styles + u':' + text;
    }
    return u'[' + parts.join(QStringLiteral("][")) + u']';
}

// What the toolkit's rich-text parser makes of displayRichText: the fragments of its one
// paragraph with their styles, neighbours of one style joined.
Runs richTextReading(const QString &stored)
{
    QTextDocument doc;
    // The same paragraph wrapper as in display(), so both tests judge displayRichText in the same
    // surroundings.
    doc.setHtml(QStringLiteral("<p align=center>") + displayRichText(stored)
                + QStringLiteral("</p>"));
    Runs runs;
    // Only the first block is walked below, so a line that broke into several paragraphs has to be
    // caught here; otherwise its tail would be missing without notice.
    if (doc.blockCount() != 1)
        return runsOf({"more than one paragraph:"});
    for (QTextBlock::iterator it = doc.begin().begin(); !it.atEnd(); ++it) {
        // The document knows weights, not a bold flag: anything heavier than Normal counts as
        // bold. Fragments also carry properties that a StyledRun does not have.
        const QTextCharFormat f = it.fragment().charFormat();
        const StyledRun run {it.fragment().text(), f.fontWeight() > QFont::Normal, f.fontItalic(),
                             f.fontUnderline()};
        // Two fragments can differ in a property that is not compared here, so neighbours with the
        // same three styles are joined, as displayRuns is expected to do. Empty text never starts
        // a run.
        if (!runs.empty() && runs.back().bold == run.bold && runs.back().italic == run.italic
            && runs.back().underline == run.underline)
            runs.back().text += run.text;
        else if (!run.text.isEmpty())
            runs.push_back(run);
    }
    return runs;
}

} // namespace

// Lets addColumn and QFETCH carry Runs. It has to stand outside the anonymous namespace and ahead
// of the first use of the type as a column.
Q_DECLARE_METATYPE(Runs)

void tst_StyleTags::strip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain text trimmed") << " a b "
                                        << "a b";
    QTest::newRow("six tags removed") << "<b>a</b> <i>b</i> <u>c</u>"
                                      << "a b c";
    // The blank between the two passages is text, although it stands between tags.
    QTest::newRow("two italic passages keep the blank") << "<i>a</i> <i>b</i>"
                                                        << "a b";
    QTest::newRow("upper-case tags stay") << "<B>a</B>"
                                          << "<B>a</B>";
    QTest::newRow("other tags stay") << "<font>a"
                                     << "<font>a";
    // The line starts with < and ends with >, so trimming finds nothing to take; the blanks that
    // come to the edges once the tags are gone stay.
    QTest::newRow("trim happens before the tags go") << "<i> a </i>"
                                                     << " a ";
    // Taking out the inner <b> leaves "<b>x", which looks like a tag again. The result is not
    // searched a second time.
    QTest::newRow("nested bold rebuilt by removal stays") << "<<b>b>x"
                                                          << "<b>x";
    QTest::newRow("override block takes no room") << "{\\an8}Hello"
                                                  << "Hello";
    QTest::newRow("override blocks inside the line go, blanks stay") << "a {\\i1}b{\\i0} c"
                                                                     << "a b c";
    // The trailing blank is expected for the same reason as above: it reaches the edge only after
    // trimming is over.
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

// Also serves as the table of runsAreTheRichTextReading, so a row added here tests displayRuns as
// well and seeds a hundred random lines there.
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
    // Table, heading and paragraph tags would make the parser build frames or new blocks if they
    // reached it; display() checks for both.
    QTest::newRow("table not built") << "<table><tr><td>x</td></tr></table>"
                                     << "x";
    QTest::newRow("heading not built") << "<h1>big</h1>"
                                       << "big";
    // A </p> passed through would close the wrapper paragraph of the test and split the line in
    // two.
    QTest::newRow("paragraph end inside line hidden") << "a</p><p>b"
                                                      << "ab";
    QTest::newRow("line break tag hidden") << "a<br>b"
                                           << "ab";
    QTest::newRow("upper-case tag hidden") << "<I>x</I>"
                                           << "x";
    // A stored line is plain text apart from its tags, so an ampersand has to reach the parser
    // escaped; otherwise "&lt;b&gt;" would be shown as "<b>".
    QTest::newRow("entity shown literally") << "&lt;b&gt; &amp; &nbsp;"
                                            << "&lt;b&gt; &amp; &nbsp;";
    QTest::newRow("quotes and closing bracket shown") << "say \"hi\" it's 3 > 2"
                                                      << "say \"hi\" it's 3 > 2";
    QTest::newRow("empty tag hidden") << "a<>b"
                                      << "ab";
    // Just the tags are hidden, not what stands between them, and the braces stay because no
    // backslash follows the opening one.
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
    // Whichever construct opens first decides where hiding ends: here the closing brace, so the >
    // inside the block ends nothing. The next row is the reverse case, a block inside a tag.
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

// Loads the rich text as a display would and checks that nothing but text came through. Right text
// is not enough: a colour or a link could leak in while the characters still match.
void tst_StyleTags::display()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QTextDocument doc;
    doc.setHtml(QStringLiteral("<p align=center>") + displayRichText(stored)
                + QStringLiteral("</p>"));
    // toPlainText gives no-break spaces back as ordinary blanks, so this table cannot tell the two
    // apart; the rows of runs_data do.
    QCOMPARE(doc.toPlainText(), shown);
    QCOMPARE(doc.blockCount(), 1);
    QVERIFY(doc.rootFrame()->childFrames().isEmpty());
    // When nothing is shown, as for a lone angle bracket, there is no fragment and the loop has
    // nothing to check.
    for (QTextBlock::iterator it = doc.begin().begin(); !it.atEnd(); ++it) {
        const QTextCharFormat format = it.fragment().charFormat();
        QVERIFY(!format.isImageFormat());
        QVERIFY(!format.isAnchor());
        QVERIFY(!format.hasProperty(QTextFormat::ForegroundBrush));
    }
}

// Each stored line has to show exactly "x", because the test looks at the first fragment alone.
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
    // Override blocks are hidden but not obeyed: \i1 would mean italic to a player that reads such
    // blocks, yet the x stays upright.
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

// Expected runs are written after joining and after white space has collapsed. A line that shows
// nothing has no runs, not one empty run.
void tst_StyleTags::runs_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<Runs>("runs");

    QTest::newRow("plain") << "Hello" << runsOf({":Hello"});
    QTest::newRow("empty") << "" << Runs();
    QTest::newRow("only tags") << "<i></i><b></b>" << Runs();
    QTest::newRow("lone angle bracket") << "<" << Runs();
    QTest::newRow("styles in and out")
        << "a <i>b</i> <b>c</b>" << runsOf({":a ", "i:b", ": ", "b:c"});
    QTest::newRow("nested styles add up")
        << "<u>a<i>b<b>c</b></i></u>" << runsOf({"u:a", "iu:b", "biu:c"});
    // Passages of one style are counted: two opens and one close leave one open, so c is still
    // bold, and the second close frees d.
    QTest::newRow("a passage opened twice stays open after one close")
        << "<b>a<b>b</b>c</b>d" << runsOf({"b:abc", ":d"});
    // Closing b also ends the i opened inside it, so c is plain. The later </i> then finds nothing
    // open and is ignored, which lets c and d join.
    QTest::newRow("a close ends the passages opened inside it")
        << "<b>a<i>b</b>c</i>d" << runsOf({"b:a", "bi:b", ":cd"});
    QTest::newRow("a close with nothing open is ignored")
        << "a</b>b<i>c</u>d</i>" << runsOf({":ab", "i:cd"});
    QTest::newRow("neighbours of one style join") << "<i>a</i><i>b</i>" << runsOf({"i:ab"});
    QTest::newRow("hidden markup keeps the style") << "<i>a<font>b</i>" << runsOf({"i:ab"});
    QTest::newRow("override block hidden") << "{\\an8}<b>x</b>" << runsOf({"b:x"});
    QTest::newRow("unclosed bracket ends the line") << "<b>a</b>b<font" << runsOf({"b:a", ":b"});
    QTest::newRow("no blank at the start") << "  <i> a" << runsOf({"i:a"});
    // Six white-space characters, spread around two tags, become one blank. It belongs to the run
    // in which the first of them stood, so the bold run starts at its letter.
    QTest::newRow("blanks collapse across tags") << "a \t</i> \r<b>  b" << runsOf({":a ", "b:b"});
    QTest::newRow("blank at the end stays") << "a  " << runsOf({":a "});
    QTest::newRow("other spaces are one blank")
        << QStringLiteral("a\u2003\u3000\u2028b") << runsOf({":a b"});
    QTest::newRow("no-break spaces stay")
        << QStringLiteral("a\u00A0\u00A0b") << Runs {{QStringLiteral("a\u00A0\u00A0b")}};
    // U+2029 would start a new paragraph inside a QTextDocument, and one line must stay one
    // paragraph.
    QTest::newRow("paragraph separator is a blank")
        << QStringLiteral("a\u2029b") << runsOf({":a b"});
    // Qt's text document uses these two code points internally to mark where a frame begins and
    // ends, so they cannot be passed on as text.
    QTest::newRow("frame marks show as replacement characters")
        << QStringLiteral("a\uFDD0\uFDD1") << Runs {{QStringLiteral("a\uFFFD\uFFFD")}};
    QTest::newRow("entities and brackets are text") << "&amp; 3 > 2" << runsOf({":&amp; 3 > 2"});
}

void tst_StyleTags::runs()
{
    QFETCH(QString, stored);
    QFETCH(Runs, runs);
    QCOMPARE(describe(displayRuns(stored)), describe(runs));
}

// The runs are what the rich-text parser reads, for the lines of the display table and for
// lines drawn at random from the pieces that matter: tags of every kind, hidden markup,
// override blocks and every kind of white space.
void tst_StyleTags::runsAreTheRichTextReading_data()
{
    // Brings the shown column along too; the test fetches stored alone.
    display_data();
}

void tst_StyleTags::runsAreTheRichTextReading()
{
    QFETCH(QString, stored);
    // The row itself comes first, untouched, before pieces are mixed into it.
    QCOMPARE(describe(displayRuns(stored)), describe(richTextReading(stored)));

    static const char16_t *const pieces[] = {
        u"<b>",    u"</b>",   u"<i>",    u"</i>",   u"<u>",    u"</u>",   u"<B>",    u"<b x>",
        u"<>",     u"<",      u">",      u"{\\",    u"}",      u"&",      u" ",      u"\t",
        u"\r",     u"\n",     u"\v",     u"\u00A0", u"\u2003", u"\u2028", u"\u2029", u"\u3000",
        u"\u0085", u"\uFDD0", u"\u200B", u"a",      u"b",      u"xy"};
    // Seeding from the row's name repeats the same lines on the next run, so a failure can be
    // reproduced. Renaming a row draws other lines.
    QRandomGenerator rng(qHash(QString::fromUtf8(QTest::currentDataTag())));
    for (int k = 0; k < 100; ++k) {
        QString line = stored;
        const int n = 1 + int(rng.bounded(16));
        // A position runs from 0 to the line's length, so a piece can land inside an earlier one:
        // a } put into <b> gives "<b}>". This is how broken tags arise.
        for (int p = 0; p < n; ++p)
            line.insert(rng.bounded(int(line.size()) + 1),
                        QString::fromUtf16(pieces[rng.bounded(int(std::size(pieces)))]));
        QCOMPARE(describe(displayRuns(line)), describe(richTextReading(line)));
    }
}

// The limit counts shown UTF-16 units, after blanks have collapsed and markup is gone; -1 means no
// limit.
void tst_StyleTags::runsStopAtTheCharacterLimit_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("limit");
    QTest::addColumn<Runs>("runs");

    QTest::newRow("cut in a run") << "<i>abc</i>def" << 5 << runsOf({"i:abc", ":de"});
    // The limit falls exactly where the style changes, and no empty plain run may follow.
    QTest::newRow("cut at a style change") << "<i>abc</i>def" << 3 << runsOf({"i:abc"});
    QTest::newRow("collapsed blanks count once") << "a    b    c" << 3 << runsOf({":a b"});
    QTest::newRow("hidden text does not count") << "<font>a{\\x}b</font>c" << 2 << runsOf({":ab"});
    // The emoji takes units 3 and 4. A limit of 3 would keep half of it, so the whole pair goes
    // and the result is shorter than the limit.
    QTest::newRow("a surrogate pair is not split")
        << QStringLiteral("ab\U0001F600") << 3 << runsOf({":ab"});
    QTest::newRow("a whole surrogate pair is kept")
        << QStringLiteral("ab\U0001F600c") << 4 << Runs {{QStringLiteral("ab\U0001F600")}};
    // Dropping the pair leaves nothing in the italic run, so that run must not appear either.
    QTest::newRow("a pair alone in its run is not split")
        << QStringLiteral("ab<i>\U0001F600") << 3 << runsOf({":ab"});
    QTest::newRow("no limit") << "abc" << -1 << runsOf({":abc"});
    QTest::newRow("limit zero") << "abc" << 0 << Runs();
}

void tst_StyleTags::runsStopAtTheCharacterLimit()
{
    QFETCH(QString, stored);
    QFETCH(int, limit);
    QFETCH(Runs, runs);
    QCOMPARE(describe(displayRuns(stored, limit)), describe(runs));
}

// Lines no show holds but a damaged file can: read in one pass, however the tags nest.
void tst_StyleTags::runsOfHugeLines_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<Runs>("runs");

    // Large enough that recursion per open tag, or a walk through the open tags at each close,
    // would exhaust the stack or take far too long.
    const int n = 1000000;
    QTest::newRow("a million bold tags opened one in another")
        << QStringLiteral("<b>").repeated(n) + QStringLiteral("x</b>y") << runsOf({"b:xy"});
    QTest::newRow("a million closes with nothing open")
        << QStringLiteral("</i>").repeated(n) + QStringLiteral("x") << runsOf({":x"});
    // Each </b> also ends the italic opened inside it, so 500000 closes undo a million opens and y
    // is plain.
    QTest::newRow("bold and italic opened in turn, then as many bold closes")
        << QStringLiteral("<b><i>").repeated(n / 2) + QStringLiteral("x")
               + QStringLiteral("</b>").repeated(n / 2) + QStringLiteral("y")
        << runsOf({"bi:x", ":y"});
    QTest::newRow("ten million characters of words, the first kept")
        << QStringLiteral("word ").repeated(2 * n) << runsOf({":word word"});
}

void tst_StyleTags::runsOfHugeLines()
{
    QFETCH(QString, stored);
    QFETCH(Runs, runs);
    // The limit of 9 keeps "word word", 4 + 1 + 4 characters, in the last row. The other rows show
    // at most two characters, so there the limit cuts nothing.
    QCOMPARE(describe(displayRuns(stored, 9)), describe(runs));
}

// QTextDocument works with fonts and needs an application object, which QTEST_MAIN creates. The
// moc include below is needed because the Q_OBJECT class is defined in a .cpp.
QTEST_MAIN(tst_StyleTags)
#include "tst_styletags.moc"
