/*
 * Checks the JSON message that tells feed clients what the audience display shows. The tests build
 * a FeedShown, turn it into JSON with feedMessageJson, parse it back and compare the fields, so
 * they depend on the content and not on key order or spacing. They cover the split of stored
 * markup into styled runs, the state names, the fonts and colours of lines, and the cut of very
 * long text. The helpers liveTitle, parse and describeRuns carry a value through these steps.
 */
#include "FeedMessage.h"
#include "TitleLineRenderer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

class tst_FeedMessage : public QObject
{
    Q_OBJECT
private slots:
    void linesAsTheDisplayShowsThem_data();
    void linesAsTheDisplayShowsThem();
    void stateAndTitle_data();
    void stateAndTitle();
    void rowShowingNothingIsBlank_data();
    void rowShowingNothingIsBlank();
    void lineStyleTravels();
    void hugeLineIsCutAsTheDisplayCutsIt();
};

namespace {

// The runs of a parsed line as "ib:text|u:more" (flags before the colon).
QString describeRuns(const QJsonArray &runs)
{
    QStringList parts;
    // The flags are appended in the fixed order i, b, u, so expected strings must keep it: bold
    // underlined text reads "bu:", never "ub:". A missing flag reads as false, the same as one
    // sent as false.
    for (const QJsonValue &v : runs) {
        const QJsonObject r = v.toObject();
        QString flags;
        if (r.value(QStringLiteral("i")).toBool())
            flags += u'i';
        if (r.value(QStringLiteral("b")).toBool())
            flags += u'b';
        if (r.value(QStringLiteral("u")).toBool())
            flags += u'u';
        parts << flags + u':' + r.value(QStringLiteral("text")).toString();
    }
    return parts.join(u'|');
}

QJsonObject parse(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    // A parse error is reported but does not stop the test. The caller then gets an empty object,
    // and its comparisons fail on the missing values.
    if (error.error != QJsonParseError::NoError)
        qWarning("not JSON: %s", json.constData());
    return doc.object();
}

FeedShown liveTitle(const QStringList &texts)
{
    // A baseline that is live, has a row number and draws all its lines alike in an upright font.
    // Tests overwrite just the fields they are about.
    FeedShown shown;
    shown.state = AudienceState::Live;
    shown.title = 7;
    shown.background = QColor(Qt::black);
    for (const QString &t : texts)
        shown.lines.push_back({t, QFont(QStringLiteral("DejaVu Sans")), QColor(Qt::white)});
    return shown;
}

} // namespace

void tst_FeedMessage::linesAsTheDisplayShowsThem_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("runs");

    QTest::newRow("plain text") << "Good evening"
                                << ":Good evening";
    QTest::newRow("italic passage") << "I <i>never</i> said"
                                    << ":I |i:never|: said";
    // Runs are flat, so nested styles add up: "very" sits inside both b and u and gets both flags.
    // The unstyled blank between the two styled passages is a run of its own.
    QTest::newRow("nested styles") << "<b>so <u>very</u></b> <i>late</i>"
                                   << "b:so |bu:very|: |i:late";
    QTest::newRow("other markup hidden") << "<font color=red>red</font> word"
                                         << ":red word";
    QTest::newRow("override block hidden") << "{\\an8}Up here"
                                           << ":Up here";
    QTest::newRow("unclosed block hides the rest") << "Shown {\\pos(1,2) not shown"
                                                   << ":Shown ";
    // The same tag is stored twice. The one written with entities stays as those very characters,
    // undecoded, while the real tag vanishes like other markup; the blank between them is kept.
    QTest::newRow("image with a script arrives as text")
        << "&lt;img src=x onerror=alert(1)&gt; <img src=x onerror=alert(1)>"
        << ":&lt;img src=x onerror=alert(1)&gt; ";
    QTest::newRow("script tag hidden, its text plain") << "<script>alert('x')</script>"
                                                       << ":alert('x')";
    // The stray closing tag vanishes, and the blanks on its two sides then collapse into one.
    QTest::newRow("entities and quotes stay characters") << "\"Tom & Jerry\" </b> 'ok'"
                                                         << ":\"Tom & Jerry\" 'ok'";
    // Blanks at the start are dropped, those inside shrink to one, and one is kept at the end.
    QTest::newRow("blanks collapse as on the display") << "  two   blanks "
                                                       << ":two blanks ";
}

void tst_FeedMessage::linesAsTheDisplayShowsThem()
{
    QFETCH(QString, stored);
    QFETCH(QString, runs);
    const QJsonObject m = parse(feedMessageJson(liveTitle({stored})));
    const QJsonArray lines = m.value(QStringLiteral("lines")).toArray();
    QCOMPARE(lines.size(), 1);
    QCOMPARE(describeRuns(lines.at(0).toObject().value(QStringLiteral("runs")).toArray()), runs);
}

void tst_FeedMessage::stateAndTitle_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("title");
    QTest::addColumn<QString>("stateName");
    QTest::addColumn<QJsonValue>("titleValue");
    QTest::addColumn<int>("lineCount");

    QTest::newRow("live title") << int(AudienceState::Live) << 12 << "live" << QJsonValue(12) << 2;
    // A default QJsonValue is null, while looking up an absent key gives undefined, and the two
    // are not equal. The title key must therefore be present and null in these rows.
    QTest::newRow("blank carries no lines")
        << int(AudienceState::Blank) << -1 << "blank" << QJsonValue() << 0;
    QTest::newRow("hidden display carries no lines")
        << int(AudienceState::Hidden) << 12 << "hidden" << QJsonValue() << 0;
    QTest::newRow("logo is hidden")
        << int(AudienceState::Logo) << 3 << "hidden" << QJsonValue() << 0;
    // A title of -1 stands for no row. It outweighs the live state, even though the test supplies
    // two lines of text.
    QTest::newRow("live without a row is blank")
        << int(AudienceState::Live) << -1 << "blank" << QJsonValue() << 0;
}

void tst_FeedMessage::rowShowingNothingIsBlank_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("state");

    QTest::newRow("all lines empty") << QStringList {"", ""} << "blank";
    // Neither line is an empty string, but nothing is left to draw once the markup is taken out.
    // Blankness is judged on the shown text, not on the stored one.
    QTest::newRow("markup only") << QStringList {"<i></i>", "{\\an8}"} << "blank";
    QTest::newRow("one line with text") << QStringList {"", "x"} << "live";
}

void tst_FeedMessage::rowShowingNothingIsBlank()
{
    QFETCH(QStringList, texts);
    QFETCH(QString, state);
    const QJsonObject m = parse(feedMessageJson(liveTitle(texts)));
    QCOMPARE(m.value(QStringLiteral("state")).toString(), state);
}

void tst_FeedMessage::stateAndTitle()
{
    QFETCH(int, state);
    QFETCH(int, title);
    QFETCH(QString, stateName);
    QFETCH(QJsonValue, titleValue);
    QFETCH(int, lineCount);

    // Two lines with text are supplied whatever the state, so a line count of 0 proves that
    // feedMessageJson left them out.
    FeedShown shown = liveTitle({QStringLiteral("One"), QStringLiteral("Two")});
    shown.state = AudienceState(state);
    shown.title = title;
    const QJsonObject m = parse(feedMessageJson(shown));
    QCOMPARE(m.value(QStringLiteral("state")).toString(), stateName);
    QCOMPARE(m.value(QStringLiteral("title")), titleValue);
    QCOMPARE(m.value(QStringLiteral("lines")).toArray().size(), lineCount);
}

void tst_FeedMessage::lineStyleTravels()
{
    FeedShown shown = liveTitle({QStringLiteral("a <b>b</b>"), QStringLiteral("c")});
    shown.background = QColor(0x10, 0x20, 0x30);
    // Only the second line gets its own font and colour, which shows that style is sent per line
    // and not once for the whole title.
    shown.lines[1].font = QFont(QStringLiteral("Serif Family"));
    shown.lines[1].font.setItalic(true);
    shown.lines[1].colour = QColor(0xff, 0xee, 0x00);
    const QJsonObject m = parse(feedMessageJson(shown));
    QCOMPARE(m.value(QStringLiteral("background")).toString(), QStringLiteral("#102030"));
    const QJsonArray lines = m.value(QStringLiteral("lines")).toArray();
    QCOMPARE(describeRuns(lines.at(0).toObject().value(QStringLiteral("runs")).toArray()),
             QStringLiteral(":a |b:b"));
    const QJsonObject second = lines.at(1).toObject();
    QCOMPARE(second.value(QStringLiteral("family")).toString(), QStringLiteral("Serif Family"));
    QCOMPARE(second.value(QStringLiteral("colour")).toString(), QStringLiteral("#ffee00"));
    // A line drawn in an italic font shows every run italic.
    QCOMPARE(describeRuns(second.value(QStringLiteral("runs")).toArray()), QStringLiteral("i:c"));
}

void tst_FeedMessage::hugeLineIsCutAsTheDisplayCutsIt()
{
    // The text is five times the drawing limit, and exactly the limit must arrive, in a single
    // run. The feed thus sends no text that the display would have cut off.
    const QJsonObject m =
        parse(feedMessageJson(liveTitle(QStringList {QString(5 * kMaxDrawnCharacters, u'x')})));
    const QJsonArray runs = m.value(QStringLiteral("lines"))
                                .toArray()
                                .at(0)
                                .toObject()
                                .value(QStringLiteral("runs"))
                                .toArray();
    QCOMPARE(runs.size(), 1);
    QCOMPARE(runs.at(0).toObject().value(QStringLiteral("text")).toString().size(),
             kMaxDrawnCharacters);
}

QTEST_GUILESS_MAIN(tst_FeedMessage)
#include "tst_feedmessage.moc"
