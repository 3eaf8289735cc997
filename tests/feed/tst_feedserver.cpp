/*
 * Runs a real FeedServer and talks to it over loopback: raw requests for the page, web sockets for
 * the feed. init builds a fresh server with room for three devices before each test row and
 * cleanup destroys it, so messages and connections do not carry over. Checks on the feed go
 * through QTRY macros, which keep the event loop turning while an answer is on its way. Messages
 * are published either before a device connects, to see what it is given at once, or after the
 * server has counted it.
 */
#include "FeedServer.h"

#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>
#include <QWebSocket>

#include <memory>
#include <vector>

class tst_FeedServer : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void onlyThePageIsServed_data();
    void onlyThePageIsServed();
    void deviceGetsTheCurrentMessageAtOnce();
    void everyDeviceGetsEachMessage();
    void otherFeedPathIsRefused();
    void devicesBeyondTheLimitAreTurnedAway();
    void busyPortIsReported();
    void closedConnectionsFreeTheirPlace();
    void silentConnectionsAreCapped();

private:
    std::unique_ptr<FeedServer> server;
    QUrl feedUrl(const QString &path = QStringLiteral("/feed")) const;
};

namespace {

const QByteArray kPage = QByteArrayLiteral("<!doctype html><title>feed</title>");

// The status line and body of one raw request sent to the server.
QByteArray rawRequest(quint16 port, const QByteArray &request)
{
    // The blocking waits below do not run this thread's event loop, so the helper relies on the
    // server answering without it.
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(5000))
        return QByteArray();
    socket.write(request);
    QByteArray answer;
    // The server closes or stops sending; each wait is bounded.
    while (socket.waitForReadyRead(2000)) {
        answer += socket.readAll();
        // With a Content-Length, reading stops once the body is complete: if the blank line is
        // found at 100 and the body is the 34 bytes of kPage, that is at 100 + 4 + 34 = 138 bytes.
        // Without one it goes on until the connection closes or two seconds pass without data.
        const qsizetype end = answer.indexOf("\r\n\r\n");
        if (end >= 0) {
            // Lowering the case keeps positions, so the index fits answer as well; 15 is the
            // length of the header name with its colon.
            const qsizetype lengthAt = answer.toLower().indexOf("content-length:");
            if (lengthAt >= 0) {
                const qsizetype lineEnd = answer.indexOf("\r\n", lengthAt);
                const int length =
                    answer.mid(lengthAt + 15, lineEnd - lengthAt - 15).trimmed().toInt();
                if (answer.size() >= end + 4 + length)
                    break;
            }
        }
    }
    return answer;
}

struct Device
{
    std::unique_ptr<QWebSocket> socket = std::make_unique<QWebSocket>();
    QStringList received;
    bool closed = false;
};

std::unique_ptr<Device> connectDevice(const QUrl &url)
{
    auto d = std::make_unique<Device>();
    // The handlers keep this plain pointer, so the Device must stay at one address. Held by
    // unique_ptr it does, even when it is moved into a vector or that vector grows.
    Device *raw = d.get();
    QObject::connect(raw->socket.get(), &QWebSocket::textMessageReceived,
                     [raw](const QString &m) { raw->received << m; });
    QObject::connect(raw->socket.get(), &QWebSocket::disconnected, [raw] { raw->closed = true; });
    // open only starts connecting, and the handlers are in place by then, so the first message
    // cannot slip past them.
    raw->socket->open(url);
    return d;
}

} // namespace

QUrl tst_FeedServer::feedUrl(const QString &path) const
{
    return QUrl(QStringLiteral("ws://127.0.0.1:%1%2").arg(server->port()).arg(path));
}

void tst_FeedServer::init()
{
    server = std::make_unique<FeedServer>();
    FeedServer::Config config;
    // Port 0 lets the system pick a free port, so the tests do not collide with other programs;
    // server->port() then gives the real one, which the requests need.
    config.port = 0;
    config.maxDevices = 3;
    config.page = kPage;
    QCOMPARE(server->start(config), QString());
    QVERIFY(server->port() != 0);
}

void tst_FeedServer::cleanup()
{
    server.reset();
}

void tst_FeedServer::onlyThePageIsServed_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("status");
    QTest::addColumn<bool>("hasPage");

    const QByteArray tail = " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    QTest::newRow("the page") << QByteArray("GET /" + tail) << QByteArray("200") << true;
    QTest::newRow("the page with a query")
        << QByteArray("GET /?big=1" + tail) << QByteArray("200") << true;
    QTest::newRow("a file name") << QByteArray("GET /index.html" + tail) << QByteArray("404")
                                 << false;
    QTest::newRow("the feed without upgrade")
        << QByteArray("GET /feed" + tail) << QByteArray("404") << false;
    QTest::newRow("a path up and out")
        << QByteArray("GET /../../etc/passwd" + tail) << QByteArray("404") << false;
    QTest::newRow("an encoded path up")
        << QByteArray("GET /%2e%2e/%2e%2e/etc/passwd" + tail) << QByteArray("404") << false;
    QTest::newRow("a resource path")
        << QByteArray("GET /:/Help/Kivra_Default.cfg" + tail) << QByteArray("404") << false;
    QTest::newRow("a post to the page")
        << QByteArray("POST /" + tail) << QByteArray("404") << false;
}

void tst_FeedServer::onlyThePageIsServed()
{
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, status);
    QFETCH(bool, hasPage);
    const QByteArray answer = rawRequest(server->port(), request);
    QVERIFY2(answer.startsWith(QByteArray("HTTP/1.1 " + status)), answer.left(200).constData());
    QCOMPARE(answer.contains(kPage), hasPage);
}

void tst_FeedServer::deviceGetsTheCurrentMessageAtOnce()
{
    // Two messages go out with no device connected. Only the latest may arrive, so the list must
    // hold exactly one entry.
    server->publish(QByteArrayLiteral("{\"title\":1}"));
    server->publish(QByteArrayLiteral("{\"title\":2}"));
    auto d = connectDevice(feedUrl());
    QTRY_COMPARE_WITH_TIMEOUT(d->received, QStringList {QStringLiteral("{\"title\":2}")}, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(server->devices(), 1, 5000);
}

void tst_FeedServer::everyDeviceGetsEachMessage()
{
    std::vector<std::unique_ptr<Device>> devices;
    for (int i = 0; i < 3; ++i)
        devices.push_back(connectDevice(feedUrl()));
    for (auto &d : devices)
        QTRY_VERIFY_WITH_TIMEOUT(d->socket->state() == QAbstractSocket::ConnectedState, 5000);
    // The server must have counted the three before anything is published: a device that joins
    // later is given only the current message and would miss the earlier ones.
    QTRY_COMPARE_WITH_TIMEOUT(server->devices(), 3, 5000);
    const QStringList messages {QStringLiteral("a"), QStringLiteral("b \u00e9"),
                                QStringLiteral("c")};
    for (const QString &m : messages)
        server->publish(m.toUtf8());
    for (auto &d : devices)
        QTRY_COMPARE_WITH_TIMEOUT(d->received, messages, 5000);
    devices.front()->socket->close();
    QTRY_COMPARE_WITH_TIMEOUT(server->devices(), 2, 5000);
}

void tst_FeedServer::otherFeedPathIsRefused()
{
    // Published first, so that a device let in by mistake would have a message to receive and the
    // empty list below proves something.
    server->publish(QByteArrayLiteral("secret"));
    auto d = connectDevice(feedUrl(QStringLiteral("/other")));
    QTRY_VERIFY_WITH_TIMEOUT(d->closed, 5000);
    QVERIFY(d->received.isEmpty());
}

void tst_FeedServer::devicesBeyondTheLimitAreTurnedAway()
{
    server->publish(QByteArrayLiteral("now"));
    std::vector<std::unique_ptr<Device>> devices;
    for (int i = 0; i < 5; ++i)
        devices.push_back(connectDevice(feedUrl()));
    // Five try with maxDevices at 3, so two must be closed. Which two is not fixed, hence the
    // count. The cast gives the expected number the type that count_if returns.
    QTRY_COMPARE_WITH_TIMEOUT(
        std::count_if(devices.begin(), devices.end(), [](const auto &d) { return d->closed; }),
        std::ptrdiff_t(2), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(server->devices(), 3, 5000);
    int served = 0;
    for (const auto &d : devices) {
        if (!d->closed) {
            QTRY_COMPARE_WITH_TIMEOUT(d->received, QStringList {QStringLiteral("now")}, 5000);
            ++served;
        }
    }
    QCOMPARE(served, 3);
    // A place freed is taken again.
    for (auto &d : devices) {
        if (!d->closed) {
            d->socket->close();
            break;
        }
    }
    // Waits until the server has seen the place go free; a device that came sooner could still be
    // turned away.
    QTRY_COMPARE_WITH_TIMEOUT(server->devices(), 2, 5000);
    auto late = connectDevice(feedUrl());
    QTRY_COMPARE_WITH_TIMEOUT(late->received, QStringList {QStringLiteral("now")}, 5000);
}

void tst_FeedServer::busyPortIsReported()
{
    FeedServer second;
    FeedServer::Config config;
    config.port = server->port();
    config.page = kPage;
    // start reports trouble as text and success as an empty string; after a failed start the
    // server must not count as running.
    QVERIFY(!second.start(config).isEmpty());
    QVERIFY(!second.isRunning());
    second.publish(QByteArrayLiteral("nobody")); // a feed that is off takes messages quietly
}

void tst_FeedServer::closedConnectionsFreeTheirPlace()
{
    // Far more connections over time than the cap on open ones (64 here): each one gone
    // gives its place back, page requests and devices alike.
    server->publish(QByteArrayLiteral("now"));
    const QByteArray get = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    // The requests run one after another, so the 65th would already fail if places were kept. The
    // number in the message tells how far the loop got.
    for (int i = 0; i < 80; ++i)
        QVERIFY2(rawRequest(server->port(), get).startsWith("HTTP/1.1 200"),
                 qPrintable(QString::number(i)));
    for (int i = 0; i < 80; ++i) {
        auto d = connectDevice(feedUrl());
        QTRY_COMPARE_WITH_TIMEOUT(d->received, QStringList {QStringLiteral("now")}, 5000);
        d->socket->close();
        // With room for three devices, the fourth already depends on an earlier one having given
        // its place back.
        QTRY_VERIFY_WITH_TIMEOUT(d->closed, 5000);
    }
    QTRY_COMPARE_WITH_TIMEOUT(server->devices(), 0, 5000);
    auto last = connectDevice(feedUrl());
    QTRY_COMPARE_WITH_TIMEOUT(last->received, QStringList {QStringLiteral("now")}, 5000);
}

void tst_FeedServer::silentConnectionsAreCapped()
{
    // Connections that never send a byte take at most the cap; the rest are closed.
    std::vector<std::unique_ptr<QTcpSocket>> silent;
    for (int i = 0; i < 100; ++i) {
        silent.push_back(std::make_unique<QTcpSocket>());
        silent.back()->connectToHost(QHostAddress::LocalHost, server->port());
    }
    // With the cap at 64, 100 - 64 = 36 sockets must be closed from the server's side, while those
    // within the cap stay open although they send nothing.
    QTRY_COMPARE_WITH_TIMEOUT(std::count_if(silent.begin(), silent.end(),
                                            [](const auto &s) {
                                                return s->state()
                                                       == QAbstractSocket::UnconnectedState;
                                            }),
                              std::ptrdiff_t(100 - 64), 5000);
    silent.clear();
    // Gone, they leave room for a device once the server has seen them go: a device turned
    // away before that tries again, as the page does.
    server->publish(QByteArrayLiteral("again"));
    bool received = false;
    for (int attempt = 0; attempt < 20 && !received; ++attempt) {
        // A device may be refused while the server still counts the sockets just dropped. It then
        // has closed set and nothing received, so the loop tries again, up to 20 times with at
        // most two seconds of waiting each.
        auto d = connectDevice(feedUrl());
        const bool answered =
            QTest::qWaitFor([&d] { return !d->received.isEmpty() || d->closed; }, 2000);
        received = answered && d->received == QStringList {QStringLiteral("again")};
    }
    QVERIFY(received);
}

QTEST_GUILESS_MAIN(tst_FeedServer)
#include "tst_feedserver.moc"
