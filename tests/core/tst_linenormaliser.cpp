/*
 * Checks how subtitle lines are brought into a regular form: blanks are reduced, brackets
 * tightened, and bold, italic and underline tags balanced line by line. A normaliser remembers
 * which passages are still open, so the lines of one title file have to go through one object in
 * their order, and an open passage is closed at the end of a line and opened again on the next.
 * The form rows therefore hold lists of lines, while the blanks rows hold single strings, since
 * that static function keeps no passage.
 */
#include "LineNormaliser.h"

#include <QTest>

class tst_LineNormaliser : public QObject
{
    Q_OBJECT
private slots:
    void form_data();
    void form();
    void freshNormaliserStartsWithoutPassages();
    void blanks_data();
    void blanks();
};

// Each row feeds its lines, in order, through one normaliser.
void tst_LineNormaliser::form_data()
{
    QTest::addColumn<QStringList>("input");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("trim both ends") << QStringList {"  Hello \t"} << QStringList {"Hello"};
    QTest::newRow("tab becomes blank") << QStringList {"a\tb"} << QStringList {"a b"};
    // Pairs are replaced once from left to right: four blanks are two pairs and leave two blanks,
    // three are a pair and a single and also leave two. Repeating the pass until nothing changes
    // would break both rows.
    QTest::newRow("four blanks become two, one pass")
        << QStringList {"a    b"} << QStringList {"a  b"};
    QTest::newRow("three blanks become two") << QStringList {"a   b"} << QStringList {"a  b"};
    // Tabs turn into blanks before the pairs are reduced; in the other order two blanks would
    // remain.
    QTest::newRow("two tabs become one blank") << QStringList {"a\t\tb"} << QStringList {"a b"};
    QTest::newRow("brackets lose inner blanks")
        << QStringList {"( a ) [ b ] { c }"} << QStringList {"(a) [b] {c}"};
    // The pair of blanks first becomes one, and the bracket step then removes that one. With the
    // steps swapped a blank would be left behind.
    QTest::newRow("bracket blanks after blank pass") << QStringList {"(  a"} << QStringList {"(a"};
    // The doubled brackets are halved before tags are looked for, so the italic tag is recognised
    // and gets its closing tag.
    QTest::newRow("doubled angle brackets") << QStringList {"<<i>>x"} << QStringList {"<i>x</i>"};
    QTest::newRow("three angle brackets, one pass") << QStringList {"<<<"} << QStringList {"<<"};
    QTest::newRow("balanced line unchanged")
        << QStringList {"<i>a</i> b"} << QStringList {"<i>a</i> b"};
    QTest::newRow("italic carried over two lines")
        << QStringList {"<i>Hello", "World", "Again</i>", "after"}
        << QStringList {"<i>Hello</i>", "<i>World</i>", "<i>Again</i>", "after"};
    // Closing tags are added at the end in the order bold, italic, underline. Opening tags are put
    // in front in that same order, so the last one added stands outermost.
    QTest::newRow("bold and italic opened together")
        << QStringList {"<b><i>x", "y"} << QStringList {"<b><i>x</b></i>", "<i><b>y</b></i>"};
    QTest::newRow("all three passages wrap bold, italic, underline")
        << QStringList {"<b><i><u>x", "y"}
        << QStringList {"<b><i><u>x</b></i></u>", "<u><i><b>y</b></i></u>"};
    // The second line starts with a tag of its own and gets no bold around it, but the bold
    // passage stays open: the third line is wrapped in both.
    QTest::newRow("italic opened inside bold passage is not wrapped in bold")
        << QStringList {"<b>a", "<i>b", "c"}
        << QStringList {"<b>a</b>", "<i>b</i>", "<i><b>c</b></i>"};
    QTest::newRow("closing tag alone gets its opening tag")
        << QStringList {"x</u>"} << QStringList {"<u>x</u>"};
    QTest::newRow("tags are case-sensitive")
        << QStringList {"<I>x", "y"} << QStringList {"<I>x", "y"};
    QTest::newRow("unknown tags stay")
        << QStringList {"<font color=red>x"} << QStringList {"<font color=red>x"};
    QTest::newRow("lone angle bracket stays") << QStringList {"<"} << QStringList {"<"};
    QTest::newRow("empty line inside passage is wrapped")
        << QStringList {"<i>a", ""} << QStringList {"<i>a</i>", "<i></i>"};
    // What counts is the state at the end of the line: bold closes and opens again, so the next
    // line is still wrapped.
    QTest::newRow("close and reopen on the same line keeps passage")
        << QStringList {"<b>a", "b</b> <b>c", "d"}
        << QStringList {"<b>a</b>", "<b>b</b> <b>c</b>", "<b>d</b>"};
}

void tst_LineNormaliser::form()
{
    QFETCH(QStringList, input);
    QFETCH(QStringList, expected);
    // A new object for each row, but one for the lines within it: the passages must carry over
    // between lines and not between rows.
    LineNormaliser normaliser;
    QStringList got;
    for (const QString &line : input)
        got << normaliser.form(line);
    QCOMPARE(got, expected);
}

void tst_LineNormaliser::freshNormaliserStartsWithoutPassages()
{
    // The first object is left with three open passages while the second is used, which would show
    // up if the state were shared between objects.
    LineNormaliser first;
    first.form(QStringLiteral("<b><i><u>open"));
    QVERIFY(first.boldOpen() && first.italicOpen() && first.underlineOpen());
    LineNormaliser second;
    QCOMPARE(second.form(QStringLiteral("plain")), QStringLiteral("plain"));
    QVERIFY(!second.boldOpen() && !second.italicOpen() && !second.underlineOpen());
}

// The white-space steps alone: what form does before the tags, leaving tags and passages be.
void tst_LineNormaliser::blanks_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");

    // The four inner blanks become two, the blanks inside the brackets go, and the ends are
    // trimmed, the final tab included.
    QTest::newRow("same steps as form") << "  a    ( b )\t"
                                        << "a  (b)";
    QTest::newRow("an open tag is not closed") << "<i>a  b"
                                               << "<i>a b";
    QTest::newRow("a closing tag alone gets no opening") << "x</u>"
                                                         << "x</u>";
    QTest::newRow("doubled angle brackets") << "<<i>>x"
                                            << "<i>x";
}

void tst_LineNormaliser::blanks()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(LineNormaliser::blanks(input), expected);
}

QTEST_APPLESS_MAIN(tst_LineNormaliser)
#include "tst_linenormaliser.moc"
