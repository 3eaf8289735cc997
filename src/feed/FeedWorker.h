#pragma once

#include "FeedLimits.h"

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QString>
#include <QTimer>

class QWebSocket;
class CappedTcpServer;

// The feed's server, living on the feed's thread: answers "/" with the page and every
// other request with 404, takes WebSocket devices at "/feed" up to the limit, and sends
// each message to all of them.
class FeedWorker : public QAbstractHttpServer
{
    Q_OBJECT

public:
    FeedWorker(const QByteArray &page, int maxDevices, int queueMessages);
    ~FeedWorker() override;

    // The port listened on, or 0 with the reason in *error.
    quint16 listenOn(const QHostAddress &address, quint16 port, QString *error);
    void publish(const QByteArray &message);
    void setPage(const QByteArray &html) { page = html; }
    int devices() const { return int(sockets.size()); }

signals:
    void devicesChanged(int count);

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    struct Device
    {
        FeedClientQueue queue;
        bool answered = true; // answered the last ping
    };

    void takeDevices();
    bool sendTo(QWebSocket *socket, Device &device, const QByteArray &message);
    void drop(QWebSocket *socket);
    void countChanged();
    void pingAll();

    CappedTcpServer *capped = nullptr; // the listening server
    QByteArray page;
    QByteArray current; // the last message, for devices that join
    FeedAdmission admission;
    int queueMessages;
    QHash<QWebSocket *, Device> sockets;
    QTimer countTimer; // tells the count at most five times a second
    QTimer pingTimer; // a device that answers no ping in one round is dropped
};
