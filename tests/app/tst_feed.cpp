// The live feed from the operator's side: started by the settings or for one run, its
// state in the control bar and its address in the settings window, every change of what
// the audience sees reaching a device, and a port that cannot be opened said in the bar.
#include "Kivra_diaGrid.h"
#include "Kivra_diaSett.h"
#include "Kivra_menuSkin.h"
#include "Kivra_resources.h"
#include "Kivra_winMain.h"

#include "FeedServer.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QWebSocket>
#include <QtTest>

namespace {

// The tags in the first title come back as an italic run, which describe() marks with a slash:
// "<i>One</i>" is expected as "/One", while the other two stay as typed.
const QStringList titles = {QStringLiteral("<i>One</i>"), QStringLiteral("Two"),
                            QStringLiteral("Three")};

// Fills the grid by hand, with no file read: each title gets a row with its text in column 3 and
// empty cells in columns 0 to 2 and 4 to 6.
void loadTextShow(winMain &w)
{
    w.tmrClok->stop();
    w.fWindLogoHide();
    w.gFile = QStringLiteral("show.txt");
    w.gSrtx = false;
    w.gAuto = false;
    w.gManu = true;
    w.gWork = true;
    w.gGridNext = 0;
    w.fGridShow(false);
    w.fGridZero();
    for (int k = 1; k <= titles.size(); ++k) {
        // QTableWidget ignores an insert past its row count, so row 0 must already exist when k is
        // 1.
        w.griText->insertRow(k);
        for (int c = 0; c <= 2; ++c)
            w.fGridItemSetx(QString(), k, c);
        w.fGridItemSetx(titles.at(k - 1), k, 3);
        for (int c = 4; c <= 6; ++c)
            w.fGridItemSetx(QString(), k, c);
    }
    // Row 0 holds no title, so with three titles the row count is 4 and the last title row is 3.
    w.gRowsMaxi = w.griText->rowCount() - 1;
    w.objRowsNumb.valu = 1;
    w.fGridInit();
    w.fGridShow(true);
    w.fManuInit();
}

// A port nobody listens on now.
quint16 freePort()
{
    // Port 0 lets the system choose one. The probe closes as it goes out of scope, which leaves
    // the number free for the caller to listen on.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// "state:title:text of the first line's runs" of a feed message.
QString describe(const QString &message)
{
    // A blank message gives "blank:-:", as its title is null and it has no runs. Text that is no
    // JSON gives ":0:", because an absent title is undefined, not null, and reads as 0.
    const QJsonObject m = QJsonDocument::fromJson(message.toUtf8()).object();
    QString text;
    const QJsonArray lines = m.value(QStringLiteral("lines")).toArray();
    for (const QJsonValue &r : lines.at(0).toObject().value(QStringLiteral("runs")).toArray()) {
        const QJsonObject run = r.toObject();
        // The slash goes before each italic run, so a line of mixed styles shows where the slant
        // begins.
        text += (run.value(QStringLiteral("i")).toBool() ? QStringLiteral("/") : QString())
                + run.value(QStringLiteral("text")).toString();
    }
    const QJsonValue title = m.value(QStringLiteral("title"));
    return m.value(QStringLiteral("state")).toString() + u':'
           + (title.isNull() ? QStringLiteral("-") : QString::number(title.toInt())) + u':' + text;
}

} // namespace

class tst_Feed : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void offByDefault();
    void devicesFollowTheShow();
    void busyPortIsSaidInTheBar();
    void settingsChangeRestartsTheFeed();
    void codeOnTheDisplayUntilTheNextTitle();
    void brokerAwayIsSaidAndTheShowGoesOn();

private:
    // Shared by all the tests as HOME, so a settings file left here by one would be read by the
    // next.
    QTemporaryDir home;
};

void tst_Feed::initTestCase()
{
    QVERIFY(home.isValid());
    qputenv("HOME", home.path().toLocal8Bit());
    kivraInitResources();
}

void tst_Feed::offByDefault()
{
    winMain w;
    w.fFeedStart(0);
    // Either state will do: no server object made, or one that is not listening.
    QVERIFY(!w.oFeed || !w.oFeed->isRunning());
    QVERIFY(w.fFeedAddress().isEmpty());
    QVERIFY(w.labFeed->text().isEmpty()); // the bar has no room taken for a feed not set
}

void tst_Feed::devicesFollowTheShow()
{
    winMain w;
    loadTextShow(w);
    const quint16 port = freePort();
    w.fFeedStart(port);
    QVERIFY(w.oFeed && w.oFeed->isRunning());
    QCOMPARE(w.fFeedAddress(), QStringLiteral("http://127.0.0.1:%1/").arg(port));
    QCOMPARE(w.labFeed->text(), QStringLiteral("Feed 0"));
    QVERIFY(w.labFeed->isVisibleTo(w.fraMenu));

    QWebSocket device;
    QStringList seen;
    // Connected before open(), so that the message sent on joining cannot be missed.
    connect(&device, &QWebSocket::textMessageReceived,
            [&seen](const QString &m) { seen << describe(m); });
    device.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/feed").arg(port)));
    // A joining device is told the present state at once. Waiting for it before the first key
    // means every later change reaches this device.
    QTRY_COMPARE_WITH_TIMEOUT(seen, QStringList {QStringLiteral("blank:-:")}, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(w.labFeed->text(), QStringLiteral("Feed 1"), 5000);

    // Down alternates between putting a title up and taking it off: title 1, blank, title 2.
    QTest::keyClick(w.fraMenu, Qt::Key_Down);
    QTest::keyClick(w.fraMenu, Qt::Key_Down);
    QTest::keyClick(w.fraMenu, Qt::Key_Down);
    QTest::keyClick(w.fraMenu, Qt::Key_X); // hidden
    QTest::keyClick(w.fraMenu, Qt::Key_X); // shown again
    // One message on joining and one for each of the five keys. Showing again after X repeats
    // title 2 and does not move on.
    const QStringList expected {QStringLiteral("blank:-:"),  QStringLiteral("live:1:/One"),
                                QStringLiteral("blank:-:"),  QStringLiteral("live:2:Two"),
                                QStringLiteral("hidden:-:"), QStringLiteral("live:2:Two")};
    QTRY_COMPARE_WITH_TIMEOUT(seen, expected, 5000);

    // The settings window shows where devices go, with its code.
    w.fSettShow();
    QVERIFY(w.diaSett && w.diaSett->labFeedLink);
    QCOMPARE(w.diaSett->labFeedLink->text(), w.fFeedAddress());
    // A missing code would be a null pixmap, whose width is 0.
    QVERIFY(w.diaSett->labFeedCode->pixmap().width() > 50);
}

void tst_Feed::busyPortIsSaidInTheBar()
{
    // Keeps the port occupied until the test ends, so the feed's attempt to listen on it must
    // fail.
    QTcpServer taken;
    QVERIFY(taken.listen(QHostAddress::LocalHost, 0));
    winMain w;
    w.fFeedStart(taken.serverPort());
    QVERIFY(!w.oFeed->isRunning());
    QCOMPARE(w.labFeed->text(), QStringLiteral("Feed off"));
    QVERIFY(w.labFeed->toolTip().contains(QString::number(taken.serverPort())));
    QVERIFY(!w.gFeedFail.isEmpty());
    QVERIFY(w.fFeedAddress().isEmpty());
}

void tst_Feed::settingsChangeRestartsTheFeed()
{
    // The general settings are read once the start-up logo has gone, after the program
    // started its feed as they stood.
    const QString general = home.filePath(QStringLiteral(".kivra/kivra.cfg"));
    QVERIFY(QDir().mkpath(home.filePath(QStringLiteral(".kivra"))));
    const quint16 port = freePort();
    QFile file(general);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Has to be on disk before fWindLogoHide(), which is where the window reads it.
    file.write(QStringLiteral("FeedOn=true\r\nFeedPort=%1\r\n").arg(port).toUtf8());
    file.close();

    winMain w;
    w.tmrClok->stop();
    w.fFeedStart(0);
    QVERIFY(!w.oFeed || !w.oFeed->isRunning());
    w.fWindLogoHide();
    // Removed before the checks, since a failing QVERIFY leaves the function at once and the file
    // would switch the feed on in later tests.
    QFile::remove(general);
    QVERIFY(w.gFeedOn);
    QVERIFY(w.oFeed && w.oFeed->isRunning());
    QCOMPARE(w.oFeed->port(), port);
    QCOMPARE(w.labFeed->text(), QStringLiteral("Feed 0"));
}

void tst_Feed::codeOnTheDisplayUntilTheNextTitle()
{
    winMain w;
    loadTextShow(w);
    // Off, Ctrl+L puts nothing up.
    QTest::keyClick(w.fraMenu, Qt::Key_L, Qt::ControlModifier);
    QVERIFY(!w.labFeedShow || w.labFeedShow->isHidden());

    w.fFeedStart(freePort());
    QTest::keyClick(w.fraMenu, Qt::Key_L, Qt::ControlModifier);
    // isHidden() asks about the label alone; isVisible() would also need its parent windows to be
    // on the screen.
    QVERIFY(w.labFeedShow && !w.labFeedShow->isHidden());
    QCOMPARE(w.labFeedShow->geometry(), w.winWind->rect());
    QTest::keyClick(w.fraMenu, Qt::Key_L, Qt::ControlModifier);
    QVERIFY(w.labFeedShow->isHidden());

    QTest::keyClick(w.fraMenu, Qt::Key_L, Qt::ControlModifier);
    QVERIFY(!w.labFeedShow->isHidden());
    QTest::keyClick(w.fraMenu, Qt::Key_Down); // the first title goes up: the code goes
    QCOMPARE(w.gRowsDisp, 1);
    QVERIFY(w.labFeedShow->isHidden());
}

void tst_Feed::brokerAwayIsSaidAndTheShowGoesOn()
{
    // Given a list of folders, findExecutable() searches only those and not PATH, which often
    // lacks /usr/sbin for ordinary users.
    const QString mosquitto = QStandardPaths::findExecutable(
        QStringLiteral("mosquitto"), {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
    QVERIFY2(!mosquitto.isEmpty(), "mosquitto is not installed (scripts/install-deps)");
    const quint16 port = freePort();
    const QString conf = home.filePath(QStringLiteral("broker.conf"));
    QFile file(conf);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("listener %1 127.0.0.1\nallow_anonymous true\n").arg(port).toUtf8());
    file.close();
    QProcess broker;
    broker.start(mosquitto, {QStringLiteral("-c"), conf});
    // This only tells that the process runs, not that it accepts connections yet, hence the long
    // wait for "Broker on" below.
    QVERIFY(broker.waitForStarted(5000));

    winMain w;
    loadTextShow(w);
    w.fFeedBroker(QStringLiteral("127.0.0.1"), port);
    QVERIFY(w.labBrok && w.labBrok->isVisibleTo(w.fraMenu));
    QTRY_COMPARE_WITH_TIMEOUT(w.labBrok->text(), QStringLiteral("Broker on"), 10000);
    QVERIFY(w.labBrok->toolTip().contains(QStringLiteral("kivra/show/shown")));

    // Ends the broker without an orderly shutdown, so the window has to notice the lost connection
    // by itself.
    broker.kill();
    QVERIFY(broker.waitForFinished(5000));
    QTRY_COMPARE_WITH_TIMEOUT(w.labBrok->text(), QStringLiteral("Broker away"), 10000);
    QTest::keyClick(w.fraMenu, Qt::Key_Down);
    QCOMPARE(w.gRowsDisp, 1);
    // The second Down blanks the display and the third puts up title 2, so stepping works as it
    // does with a broker.
    QTest::keyClick(w.fraMenu, Qt::Key_Down);
    QTest::keyClick(w.fraMenu, Qt::Key_Down);
    QCOMPARE(w.gRowsDisp, 2);
}

QTEST_MAIN(tst_Feed)
#include "tst_feed.moc"
