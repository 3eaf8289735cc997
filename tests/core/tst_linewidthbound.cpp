// The width bounds that let the reader skip measuring lines must never fall below the
// exact width, in any font, size or style, for any mix of the characters they cover.
#include "LineWidthBound.h"
#include "TextReader.h"
#include "TitleMeasurer.h"
#include "WidestLines.h"

#include <QBuffer>

#include <QFontDatabase>
#include <QtTest>

// Three questions are put to the bounds: whether upper() is at least exact() for covered text,
// whether it answers -1 for other text, and whether very long text gives the largest width instead
// of an overflow. The last test runs the whole path from reader through measurer to table with
// such a line.
class tst_LineWidthBound : public QObject
{
    Q_OBJECT

private slots:
    void boundNeverBelowExact_data();
    void boundNeverBelowExact();
    void uncoveredTextHasNoBound_data();
    void uncoveredTextHasNoBound();
    void widthsSaturateInsteadOfOverflowing_data();
    void widthsSaturateInsteadOfOverflowing();
    void lineOfTenMegabytesIsTheWidestNotAReset();
};

void tst_LineWidthBound::boundNeverBelowExact_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QString>("alphabet");
    const QString common = QStringLiteral(" .,;:!?'\"-()[]{}<>/=@#%&*+0123456789–—…«»“”‘’€");
    // Each script is joined with the common characters but not with another script, because a mix
    // of scripts has no upper bound. The Latin set repeats letters such as f, i, T, A and V, so
    // pairs that fonts join or kern are drawn more often.
    const QList<QPair<QString, QString>> scripts = {
        {QStringLiteral("Latin"),
         QStringLiteral(
             "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZéèàçöüßÉÀÑñffifflTAVWYo")},
        {QStringLiteral("Greek"), QStringLiteral("ΑΒΓΔΩαβγδωάέήίόύώ")},
        {QStringLiteral("Cyrillic"), QStringLiteral("АБВГДЖЯабвгджяёЁ")},
    };
    // At most the first six installed families are used, so the rows differ from one machine to
    // the next. Three scripts with five sizes and one bold italic row each make 18 rows a family,
    // 108 at most.
    const QStringList families = QFontDatabase::families().mid(0, 6);
    QVERIFY(!families.isEmpty());
    for (const QString &family : families) {
        for (const auto &script : scripts) {
            for (const int size : {8, 9, 16, 22, 48}) {
                QTest::newRow(
                    qPrintable(QStringLiteral("%1 %2 %3").arg(family, script.first).arg(size)))
                    << QFont(family, size) << (script.second + common);
            }
            QTest::newRow(qPrintable(QStringLiteral("%1 %2 bold italic").arg(family, script.first)))
                << QFont(family, 22, QFont::Bold, true) << (script.second + common);
        }
    }
}

void tst_LineWidthBound::boundNeverBelowExact()
{
    QFETCH(QFont, font);
    QFETCH(QString, alphabet);
    LineWidthBound bound(font);
    // A fixed seed gives the same strings in every run, so a failure can be repeated.
    quint32 seed = 7;
    auto next = [&seed] {
        // The unsigned product wraps at 32 bits, which is well defined. From the seed 7 the first
        // value is 19564, and modulo 60 that gives a first string of 4 characters.
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7fff;
    };
    for (int n = 0; n < 2500; ++n) {
        QString s;
        // Lengths run from 0 to 59, so the empty string is tested as well.
        const int len = int(next() % 60);
        for (int i = 0; i < len; ++i)
            s += alphabet.at(int(next() % alphabet.size()));
        const int upper = bound.upper(s);
        // A negative answer would mean that the alphabet holds a character without a bound, which
        // is a different failure from a bound that is too small.
        QVERIFY2(upper >= 0, qPrintable(s));
        const int exact = bound.exact(s);
        QVERIFY2(upper >= exact,
                 qPrintable(QStringLiteral("%1: %2 < %3").arg(s).arg(upper).arg(exact)));
    }
}

void tst_LineWidthBound::uncoveredTextHasNoBound_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("tab") << QStringLiteral("a\tb");
    QTest::newRow("Arabic") << QStringLiteral("سلام");
    QTest::newRow("Devanagari") << QStringLiteral("नमस्ते");
    QTest::newRow("combining accent") << QStringLiteral("e\u0301");
    QTest::newRow("CJK") << QStringLiteral("你好");
    QTest::newRow("emoji") << QStringLiteral("ok \U0001F600");
    QTest::newRow("soft hyphen") << QStringLiteral("a\u00adb");
    // Both scripts are covered when each stands alone with the common characters; it is the mix
    // that has no bound.
    QTest::newRow("Latin and Cyrillic letters") << QStringLiteral("Ok, да");
    QTest::newRow("Greek and Latin letters") << QStringLiteral("α-b");
}

void tst_LineWidthBound::uncoveredTextHasNoBound()
{
    QFETCH(QString, text);
    LineWidthBound bound(QFont(QStringLiteral("DejaVu Sans"), 22));
    // One uncovered character is enough to withhold the bound for the whole text, even if the rest
    // is plain Latin.
    QCOMPARE(bound.upper(text), -1);
}

void tst_LineWidthBound::widthsSaturateInsteadOfOverflowing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");

    const QFont font(QStringLiteral("DejaVu Sans"), 22);
    const QFontMetrics metrics(font);
    const QFontMetricsF real(font);
    // The expected widths come from measuring the text in one go, so a total added up from pieces
    // has to match it to the pixel.
    const auto whole = [&](const QString &text) { return metrics.horizontalAdvance(text); };
    const QString words = QStringLiteral("where were you when the lights went out ");
    const QString title = words;
    const QString piece = words.repeated(100).left(kMeasuredPiece);
    // The phrase is 40 characters long with its last blank, so this text has 20,000 characters.
    const QString pieces = words.repeated(500);
    // With 21,000 characters and no blank there is no word end to cut at, so the cut has to fall
    // inside the word.
    const QString noBlank = QStringLiteral("Wahrheitsliebe").repeated(1500);
    QTest::newRow("a title") << title << whole(title);
    QTest::newRow("one piece") << piece << whole(piece);
    QTest::newRow("pieces cut after blanks") << pieces << whole(pieces);
    QTest::newRow("pieces without a blank") << noBlank << whole(noBlank);
    // The piece ends before the pair, so that no half of it draws as a box of its own.
    const QString before = QStringLiteral("a").repeated(kMeasuredPiece - 1);
    const QString pair = QStringLiteral("\U0001F600b");
    // The symbol takes two UTF-16 units, and the first of them would be the last unit of the
    // piece. The expected width adds two fractional widths and rounds once, since rounding each
    // part could be off by a pixel.
    QTest::newRow("a surrogate pair across a piece's end")
        << before + pair
        << int(qRound64(real.horizontalAdvance(before) + real.horizontalAdvance(pair)));
    // Three million characters: the toolkit's own sum comes out negative.
    QTest::newRow("wider than the toolkit can count")
        << words.repeated(75000) << int(WidestLines::MaxWidth);
    // Zero-width spaces show that the character count alone brings the largest width, whatever the
    // text would really measure.
    QTest::newRow("over a million characters, even of no width")
        << QStringLiteral("\u200B").repeated(kMaxMeasuredChars + 1) << int(WidestLines::MaxWidth);
}

void tst_LineWidthBound::widthsSaturateInsteadOfOverflowing()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    const QFont font(QStringLiteral("DejaVu Sans"), 22);
    // lineWidth() and exact() have to agree, as both are compared with the same number.
    QCOMPARE(lineWidth(QFontMetrics(font), text), width);
    LineWidthBound bound(font);
    QCOMPARE(bound.exact(text), width);
    const int upper = bound.upper(text);
    // A text may have no bound at all, but if it has one, it must cover the width. For a saturated
    // width the two checks together leave MaxWidth as the single value allowed.
    QVERIFY2(upper < 0 || upper >= width, qPrintable(QString::number(upper)));
    QVERIFY(upper <= WidestLines::MaxWidth);
}

// The toolkit measured this line as -2,438,785 pixels, which the reading took for a reset of
// the table: the display shrank to its narrowest and the layout of ten megabytes in it
// never ended.
void tst_LineWidthBound::lineOfTenMegabytesIsTheWidestNotAReset()
{
    // The middle line repeats five bytes 2,097,152 times, which makes 10,485,760 bytes between two
    // ordinary lines.
    QByteArray bytes = QByteArray("Where were you?\n") + QByteArray("word ").repeated(2 << 20)
                       + QByteArray("\nWhen the lights went out\n");
    QBuffer file(&bytes);
    const QFont font(QStringLiteral("DejaVu Sans"), 22);
    TitleMeasurer measurer(font, font);
    WidestLines table;
    QList<int> tooWide;
    // A local class cannot use the variables of the function around it, so the sink forwards to a
    // lambda that can capture them.
    struct MeasuringSink : TitleSink
    {
        std::function<bool(const TitleRow &)> add;
        bool addTitle(const TitleRow &title) override { return add(title); }
    } sink;
    sink.add = [&](const TitleRow &title) {
        return measurer.addTitle(title, table, 1918, [&](int line) {
            tooWide << line;
            return true;
        });
    };
    TextReader reader;
    // The reader hands each title to the sink, which passes it to the measurer, which in turn
    // fills the table and reports lines through the callback.
    QCOMPARE(reader.read(file, sink).rows, 3);
    QCOMPARE(tooWide, QList<int> {2});
    QCOMPARE(table.line[0], 2);
    // leng holds the divided width and grid the undivided one, so the same line gives two
    // different expected values.
    QCOMPARE(table.leng[0], WidestLines::dividedWidth(WidestLines::MaxWidth));
    QCOMPARE(table.grid[0], WidestLines::MaxWidth);
    QCOMPARE(table.line[1], 3);
    QCOMPARE(table.line[2], 1);
}

// Fonts need a GUI application object, so this test cannot use the main macro without one.
QTEST_MAIN(tst_LineWidthBound)
#include "tst_linewidthbound.moc"
