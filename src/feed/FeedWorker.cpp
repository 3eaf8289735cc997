#include "FeedWorker.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebSocket>

#include <functional>

namespace {

} // namespace

// Takes connections while fewer than `limit` are open: the connections not upgraded yet
// (page requests, handshakes), counted until they are gone, and the devices. A flood of
// connections that never speak cannot take every file descriptor of the program; one over
// the limit is closed at once.
class CappedTcpServer : public QTcpServer
{
public:
    CappedTcpServer(int limit, std::function<int()> devicesNow, QObject *parent)
        : QTcpServer(parent), maxOpen(limit), devices(std::move(devicesNow))
    {
    }
    // A connection became a device.
    void upgraded()
    {
        if (open > 0)
            --open;
    }

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto *socket = new QTcpSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        if (open + devices() >= maxOpen) {
            socket->abort();
            socket->deleteLater();
            return;
        }
        ++open;
        connect(socket, &QObject::destroyed, this, [this] { --open; });
        addPendingConnection(socket);
    }

private:
    int maxOpen;
    std::function<int()> devices;
    int open = 0;
};

namespace {

// The page may run its own inline script and style and talk to its own origin; nothing
// else, so a title could not load anything even if it became markup.
const QByteArray kPagePolicy =
    QByteArrayLiteral("default-src 'none'; script-src 'unsafe-inline'; style-src 'unsafe-inline'; "
                      "connect-src 'self'; img-src 'none'; base-uri 'none'; form-action 'none'");

void notFound(const QHttpServerRequest &request, QTcpSocket *socket,
              QHttpServerResponder (*make)(const QHttpServerRequest &, QTcpSocket *))
{
    make(request, socket)
        .write(QByteArrayLiteral("Not found\n"),
               {{QByteArrayLiteral("Content-Type"), QByteArrayLiteral("text/plain")},
                {QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("no-store")}},
               QHttpServerResponder::StatusCode::NotFound);
}

} // namespace

FeedWorker::FeedWorker(const QByteArray &pageHtml, int maxDevices, int maxMessages)
    : page(pageHtml), admission(maxDevices), queueMessages(maxMessages)
{
    connect(this, &QAbstractHttpServer::newWebSocketConnection, this, &FeedWorker::takeDevices);
    countTimer.setSingleShot(true);
    countTimer.setInterval(200);
    connect(&countTimer, &QTimer::timeout, this,
            [this] { emit devicesChanged(int(sockets.size())); });
    pingTimer.setInterval(30000);
    connect(&pingTimer, &QTimer::timeout, this, &FeedWorker::pingAll);
}

FeedWorker::~FeedWorker()
{
    const QList<QWebSocket *> all = sockets.keys();
    sockets.clear();
    for (QWebSocket *s : all) {
        s->disconnect(this);
        s->abort();
        delete s;
    }
}

quint16 FeedWorker::listenOn(const QHostAddress &address, quint16 port, QString *error)
{
    // Room for every device and as many page requests again, within reason.
    auto *server = new CappedTcpServer(
        qBound(64, admission.limit() * 2, 100000), [this] { return int(sockets.size()); }, this);
    capped = server;
    server->setMaxPendingConnections(1000);
    if (!server->listen(address, port)) {
        *error = server->errorString();
        delete server;
        return 0;
    }
    bind(server);
    pingTimer.start();
    return server->serverPort();
}

bool FeedWorker::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    // A WebSocket upgrade taken here (true, nothing written) is answered by the toolkit's
    // handshake after this; one not taken (false) gets the 404 of missingHandler.
    if (request.value(QByteArrayLiteral("upgrade"))
            .compare(QByteArrayLiteral("websocket"), Qt::CaseInsensitive)
        == 0)
        return request.url().path() == QLatin1String("/feed")
               && request.method() == QHttpServerRequest::Method::Get;
    // One page, and nothing else: no other path, no file of the machine.
    if (request.url().path() != QLatin1String("/")
        || request.method() != QHttpServerRequest::Method::Get) {
        notFound(request, socket, &QAbstractHttpServer::makeResponder);
        return true;
    }
    makeResponder(request, socket)
        .write(page,
               {{QByteArrayLiteral("Content-Type"), QByteArrayLiteral("text/html; charset=utf-8")},
                {QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("no-store")},
                {QByteArrayLiteral("X-Content-Type-Options"), QByteArrayLiteral("nosniff")},
                {QByteArrayLiteral("Content-Security-Policy"), kPagePolicy}},
               QHttpServerResponder::StatusCode::Ok);
    return true;
}

void FeedWorker::missingHandler(const QHttpServerRequest &request, QTcpSocket *socket)
{
    notFound(request, socket, &QAbstractHttpServer::makeResponder);
}

void FeedWorker::takeDevices()
{
    while (hasPendingWebSocketConnections()) {
        std::unique_ptr<QWebSocket> taken = nextPendingWebSocketConnection();
        if (!taken)
            continue;
        QWebSocket *socket = taken.release();
        socket->setParent(this);
        // Upgraded, the connection counts as a device (the toolkit dropped the socket's
        // own signals, so its end is not seen there).
        if (capped)
            capped->upgraded();
        if (socket->requestUrl().path() != QLatin1String("/feed")) {
            socket->close(QWebSocketProtocol::CloseCodePolicyViolated);
            socket->deleteLater();
            continue;
        }
        if (!admission.admit()) {
            // Full: the device is told to try again later (1013), and the show goes on.
            socket->close(QWebSocketProtocol::CloseCode(1013), QStringLiteral("full"));
            socket->deleteLater();
            continue;
        }
        Device &device = sockets[socket];
        device.queue = FeedClientQueue(queueMessages);
        connect(socket, &QWebSocket::bytesWritten, this, [this, socket](qint64 n) {
            auto it = sockets.find(socket);
            if (it != sockets.end())
                it->queue.written(n);
        });
        connect(socket, &QWebSocket::pong, this, [this, socket] {
            auto it = sockets.find(socket);
            if (it != sockets.end())
                it->answered = true;
        });
        connect(socket, &QWebSocket::disconnected, this, [this, socket] { drop(socket); });
        if (!current.isEmpty())
            sendTo(socket, device, current);
        countChanged();
    }
}

bool FeedWorker::sendTo(QWebSocket *socket, Device &device, const QByteArray &message)
{
    if (!device.queue.push(webSocketFrameBytes(message.size()))) {
        // Too slow or gone: dropped, so that its backlog cannot grow.
        QMetaObject::invokeMethod(
            this, [this, socket] { drop(socket); }, Qt::QueuedConnection);
        return false;
    }
    socket->sendTextMessage(QString::fromUtf8(message));
    return true;
}

void FeedWorker::drop(QWebSocket *socket)
{
    if (!sockets.remove(socket))
        return;
    admission.leave();
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
    countChanged();
}

void FeedWorker::publish(const QByteArray &message)
{
    current = message;
    for (auto it = sockets.begin(); it != sockets.end(); ++it)
        sendTo(it.key(), it.value(), message);
}

void FeedWorker::countChanged()
{
    if (!countTimer.isActive())
        countTimer.start();
}

void FeedWorker::pingAll()
{
    QList<QWebSocket *> silent;
    for (auto it = sockets.begin(); it != sockets.end(); ++it) {
        if (!it->answered) {
            silent << it.key();
            continue;
        }
        if (!it->queue.push(webSocketFrameBytes(0))) {
            silent << it.key();
            continue;
        }
        it->answered = false;
        it.key()->ping();
    }
    for (QWebSocket *s : silent)
        drop(s);
}
