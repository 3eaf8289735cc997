#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>

class QThread;
class FeedWorker;

// The live feed for the devices in the room: one page at "/" and one WebSocket feed at
// "/feed", served from a thread of its own. The controller only posts each message; the
// network work (new devices, slow or dead ones, the page) never runs on its thread.
class FeedServer : public QObject
{
    Q_OBJECT

public:
    struct Config
    {
        QHostAddress address = QHostAddress(QHostAddress::LocalHost);
        quint16 port = 8080; // 0: any free port
        int maxDevices = 2000;
        int queueMessages = 16; // messages waiting for one device before it is dropped
        QByteArray page; // the HTML served at "/"
    };

    explicit FeedServer(QObject *parent = nullptr);
    ~FeedServer() override;

    // Starts listening (stopping a feed already running first); on failure returns the
    // reason and the feed stays off.
    QString start(const Config &config);
    void stop();
    bool isRunning() const { return listening != 0; }
    // The port listened on (the one chosen when the config asked for any), 0 when off.
    quint16 port() const { return listening; }
    QHostAddress address() const { return boundAddress; }

    // The message every device gets now, and every device that joins later at once.
    // Returns at once: the sending happens on the feed's thread.
    void publish(const QByteArray &message);

    // The page served from now on (the page of another interface language).
    void setPage(const QByteArray &page);

    // The devices connected, as last told by the feed's thread.
    int devices() const { return deviceCount; }

signals:
    // The number of devices connected changed (told at most a few times a second).
    void devicesChanged(int count);

private:
    QThread *thread = nullptr;
    FeedWorker *worker = nullptr;
    quint16 listening = 0;
    QHostAddress boundAddress;
    int deviceCount = 0;
};
