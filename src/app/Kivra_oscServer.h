#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <atomic>
#include <functional>
#include <thread>

#include "OscAddressTable.h"

// A UDP socket bound to the address listened on, read by a thread of its own. Each message
// is decoded there (liblo) and handed to `deliver` on the receiver's thread, queued; while
// too many wait, further ones are only counted. Feedback goes out from the caller's thread,
// one datagram per target, never waiting.
class OscServer
{
public:
    OscServer() = default;
    ~OscServer();
    OscServer(const OscServer &) = delete;
    OscServer &operator=(const OscServer &) = delete;

    // False with `error` set when the address cannot be listened on.
    bool start(const QString &listen, int port, QObject *receiver,
               std::function<void(const OscIncoming &)> deliver, QString *error);
    void stop();
    bool running() const { return fd >= 0; }

    // Targets "host:port" (resolved once here); the ones that are none are returned.
    QStringList setTargets(const QStringList &targets);
    void sendShown(int iTitle, const QString &sText);
    void sendState(const QString &sState);

    // Messages dropped before reaching the controller: too many waiting, or not OSC.
    int droppedHere() const { return nDropped.load(); }
    // The controller took one message off the queue.
    void taken() { --nPending; }

    static constexpr int pendingMost = 256;

private:
    void run();
    void sendMessage(const char *path, void *message);

    int fd = -1;
    std::thread reader;
    std::atomic<bool> stopping {false};
    std::atomic<int> nPending {0};
    std::atomic<int> nDropped {0};
    QObject *target = nullptr;
    std::function<void(const OscIncoming &)> deliverFn;
    struct Peer
    {
        int family = 0;
        QByteArray address; // a sockaddr
    };
    QList<Peer> peers;
    int send4 = -1;
    int send6 = -1;
};
