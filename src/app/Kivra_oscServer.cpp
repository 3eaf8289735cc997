/*
 * Carries OSC messages over UDP in both directions. Inbound, start() binds a socket and launches
 * run(), which polls, parses and queues each message for the receiver's thread; nPending rises
 * there and falls with taken(), which the receiver must call once per message. Outbound,
 * sendShown() and sendState() build a message that sendMessage() serialises once and sends to the
 * peers setTargets() resolved. stop() closes the sockets of both directions but keeps the peers,
 * so a later send opens its socket again.
 */
#include "Kivra_oscServer.h"

#include "OscAddressTable.h"

#include <QMetaObject>
#include <QObject>

#include <lo/lo.h>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

OscServer::~OscServer()
{
    stop();
}

bool OscServer::start(const QString &listen, int port, QObject *receiver,
                      std::function<void(const OscIncoming &)> deliver, QString *error)
{
    // A restart must end the old thread first: assigning to a std::thread that is still joinable
    // terminates the program, and the old socket may hold the same port.
    stop();
    const QByteArray host = listen.trimmed().toLatin1();
    sockaddr_storage at {};
    socklen_t length = 0;
    auto *v4 = reinterpret_cast<sockaddr_in *>(&at);
    auto *v6 = reinterpret_cast<sockaddr_in6 *>(&at);
    if (inet_pton(AF_INET, host.constData(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        v4->sin_port = htons(quint16(port));
        length = sizeof(sockaddr_in);
    } else if (inet_pton(AF_INET6, host.constData(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(quint16(port));
        length = sizeof(sockaddr_in6);
    } else {
        // A numeric address only: a name could stand for any interface.
        if (error)
            *error = QStringLiteral("%1: not a numeric address").arg(listen);
        return false;
    }
    const int s = ::socket(at.ss_family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (s < 0 || ::bind(s, reinterpret_cast<sockaddr *>(&at), length) != 0) {
        if (error)
            *error = QStringLiteral("%1:%2: %3")
                         .arg(listen)
                         .arg(port)
                         .arg(QString::fromLocal8Bit(std::strerror(errno)));
        // Closed after the error text is made, because close() may overwrite errno.
        if (s >= 0)
            ::close(s);
        return false;
    }
    // The reader uses these fields without a lock, so they are all set before the thread starts.
    fd = s;
    target = receiver;
    deliverFn = std::move(deliver);
    stopping = false;
    nPending = 0;
    reader = std::thread([this] { run(); });
    return true;
}

void OscServer::stop()
{
    // Join before closing: the thread polls fd until it sees the flag, which can take one 100 ms
    // wait. Without a thread or socket this does nothing.
    if (reader.joinable()) {
        stopping = true;
        reader.join();
    }
    if (fd >= 0)
        ::close(fd);
    fd = -1;
    for (int *s : {&send4, &send6}) {
        if (*s >= 0)
            ::close(*s);
        *s = -1;
    }
}

void OscServer::run()
{
    // Large enough for any message of ours; a longer datagram is cut and refused by liblo.
    static constexpr int bufferSize = 4096;
    char buffer[bufferSize];
    while (!stopping) {
        pollfd p {fd, POLLIN, 0};
        // Wakes now and then to see whether it is asked to stop.
        if (::poll(&p, 1, 100) <= 0)
            continue;
        sockaddr_storage from {};
        socklen_t fromLength = sizeof(from);
        const ssize_t n =
            ::recvfrom(fd, buffer, bufferSize, 0, reinterpret_cast<sockaddr *>(&from), &fromLength);
        // An empty datagram or a failed read is skipped without counting as dropped.
        if (n <= 0)
            continue;
        OscIncoming in;
        if (!oscParse(buffer, qsizetype(n), &in)) {
            ++nDropped;
            continue;
        }
        char name[INET6_ADDRSTRLEN] = {};
        if (from.ss_family == AF_INET)
            inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in *>(&from)->sin_addr, name,
                      sizeof(name));
        else if (from.ss_family == AF_INET6)
            inet_ntop(AF_INET6, &reinterpret_cast<sockaddr_in6 *>(&from)->sin6_addr, name,
                      sizeof(name));
        in.sender = QString::fromLatin1(name);
        // With 256 messages waiting, the next is dropped. This thread alone raises the count, so
        // it cannot pass the limit between the test and the increment.
        if (nPending.load() >= pendingMost) {
            ++nDropped;
            continue;
        }
        ++nPending;
        // The queued call holds its own copy, so it does not depend on deliverFn when it runs
        // later.
        const auto deliver = deliverFn;
        QMetaObject::invokeMethod(
            target, [deliver, in] { deliver(in); }, Qt::QueuedConnection);
    }
}

// Replaces the whole list, even when every target is refused. A name lookup can block the caller.
QStringList OscServer::setTargets(const QStringList &targets)
{
    peers.clear();
    QStringList refused;
    for (const QString &t : targets) {
        QString host;
        int port = 0;
        addrinfo hints {};
        hints.ai_socktype = SOCK_DGRAM;
        addrinfo *found = nullptr;
        if (!oscTarget(t, &host, &port)
            || getaddrinfo(host.toUtf8().constData(), QByteArray::number(port).constData(), &hints,
                           &found)
                   != 0
            || !found) {
            refused << t;
            continue;
        }
        // The first address found is copied, since freeaddrinfo releases the original.
        peers.append({found->ai_family, QByteArray(reinterpret_cast<const char *>(found->ai_addr),
                                                   qsizetype(found->ai_addrlen))});
        freeaddrinfo(found);
    }
    return refused;
}

// Takes ownership of the message and frees it, whether or not serialising succeeds.
void OscServer::sendMessage(const char *path, void *message)
{
    lo_message m = static_cast<lo_message>(message);
    size_t size = 0;
    void *bytes = lo_message_serialise(m, path, nullptr, &size);
    lo_message_free(m);
    if (!bytes)
        return;
    for (const Peer &p : peers) {
        // A reference to the member, so the socket opened here is kept for later sends of that
        // family.
        int &s = p.family == AF_INET6 ? send6 : send4;
        if (s < 0)
            s = ::socket(p.family, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        // A peer that is gone or a full buffer loses this datagram; the show goes on.
        if (s >= 0)
            ::sendto(s, bytes, size, MSG_DONTWAIT,
                     reinterpret_cast<const sockaddr *>(p.address.constData()),
                     socklen_t(p.address.size()));
    }
    free(bytes);
}

void OscServer::sendShown(int iTitle, const QString &sText)
{
    // Tested before a message is created, so nothing is left to free.
    if (peers.isEmpty())
        return;
    lo_message m = lo_message_new();
    // The order of these calls fixes the type tags: an integer, then a string.
    lo_message_add_int32(m, iTitle);
    lo_message_add_string(m, sText.toUtf8().constData());
    sendMessage("/kivra/shown", m);
}

void OscServer::sendState(const QString &sState)
{
    if (peers.isEmpty())
        return;
    lo_message m = lo_message_new();
    lo_message_add_string(m, sState.toUtf8().constData());
    sendMessage("/kivra/state", m);
}
