/*
 * Keeps one MQTT client connected and passes it the latest message from two directions. publish()
 * stores the message and, while connected, queues a send on the poster thread; onConnect() sends
 * the stored one from the library's thread. The lock guards the connected flag and the stored
 * topic and message, which both paths share. start() makes the client before the poster thread,
 * and stop() takes them down in the reverse order.
 */
#include "BrokerPublisher.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QThread>

#include <mosquitto.h>

namespace {

void initialiseLibrary()
{
    // A function-local static is initialised once even if several threads arrive together, so
    // every later start() passes straight through.
    static const int once = [] {
        mosquitto_lib_init();
        return 0;
    }();
    Q_UNUSED(once);
}

} // namespace

BrokerPublisher::BrokerPublisher(QObject *parent) : QObject(parent) { }

BrokerPublisher::~BrokerPublisher()
{
    blockSignals(true);
    stop();
}

QString BrokerPublisher::start(const Config &config)
{
    stop();
    initialiseLibrary();
    address = QStringLiteral("%1:%2").arg(config.host).arg(config.port);
    // With no client id given, the library makes one up, which it allows only with a clean session
    // (true). The last argument comes back as self in the callbacks.
    client = mosquitto_new(nullptr, true, this);
    if (!client)
        return QStringLiteral("the MQTT client could not be made");
    mosquitto_connect_callback_set(client, &BrokerPublisher::onConnect);
    mosquitto_disconnect_callback_set(client, &BrokerPublisher::onDisconnect);
    // A broker that is away is tried again every second at first, then every ten.
    mosquitto_reconnect_delay_set(client, 1, 10, true);
    if (!config.user.isEmpty()) {
        const int rc = mosquitto_username_pw_set(
            client, config.user.toUtf8().constData(),
            config.password.isEmpty() ? nullptr : config.password.toUtf8().constData());
        if (rc != MOSQ_ERR_SUCCESS) {
            stop();
            return QString::fromUtf8(mosquitto_strerror(rc));
        }
    }
    // A broker that does not answer now is no error: the library's thread keeps trying.
    mosquitto_connect_async(client, config.host.toUtf8().constData(), config.port, 30);
    const int rc = mosquitto_loop_start(client);
    if (rc != MOSQ_ERR_SUCCESS) {
        stop();
        return QString::fromUtf8(mosquitto_strerror(rc));
    }
    poster = new QThread;
    poster->setObjectName(QStringLiteral("broker"));
    posting = new QObject;
    posting->moveToThread(poster);
    poster->start();
    return QString();
}

void BrokerPublisher::stop()
{
    // The poster goes first because its queued sends hold the raw client pointer: once wait()
    // returns none can run, and the client may be destroyed. After a start() that failed early
    // there is no poster, and only the client is released.
    if (poster) {
        // Messages not handed over yet are dropped: the broker keeps the last one it got.
        poster->quit();
        poster->wait();
        delete posting;
        delete poster;
        posting = nullptr;
        poster = nullptr;
    }
    if (!client)
        return;
    mosquitto_disconnect(client);
    mosquitto_loop_stop(client, true);
    mosquitto_destroy(client);
    client = nullptr;
    setConnected(false);
}

bool BrokerPublisher::isConnected() const
{
    QMutexLocker locker(&lock);
    return connected;
}

void BrokerPublisher::publish(const QString &topic, const QByteArray &message)
{
    if (!client || !posting)
        return;
    const QByteArray t = topic.toUtf8();
    {
        // Storing the message and reading connected under one lock leaves no gap: either
        // onConnect() finds this message stored, or connected is already true here and it is
        // posted below.
        QMutexLocker locker(&lock);
        lastTopic = t;
        lastMessage = message;
        if (!connected)
            return; // sent when the broker is back
    }
    mosquitto *c = client;
    QMetaObject::invokeMethod(
        posting,
        [c, t, message] {
            // Queued for the library's thread, which writes it.
            mosquitto_publish(c, nullptr, t.constData(), int(message.size()), message.constData(),
                              1, true);
        },
        Qt::QueuedConnection);
}

void BrokerPublisher::onConnect(mosquitto *client, void *self, int result)
{
    auto *p = static_cast<BrokerPublisher *>(self);
    if (result != 0) {
        p->setConnected(false);
        return;
    }
    QByteArray topic;
    QByteArray message;
    {
        QMutexLocker locker(&p->lock);
        p->connected = true;
        topic = p->lastTopic;
        message = p->lastMessage;
    }
    if (!topic.isEmpty())
        mosquitto_publish(client, nullptr, topic.constData(), int(message.size()),
                          message.constData(), 1, true);
    // Runs on the library's thread, so the signal is queued to the publisher's own.
    QMetaObject::invokeMethod(
        p, [p] { emit p->connectedChanged(true); }, Qt::QueuedConnection);
}

void BrokerPublisher::onDisconnect(mosquitto *, void *self, int)
{
    static_cast<BrokerPublisher *>(self)->setConnected(false);
}

void BrokerPublisher::setConnected(bool value)
{
    {
        QMutexLocker locker(&lock);
        // An unchanged value emits nothing, so stop() may call this after onDisconnect() already
        // has.
        if (connected == value)
            return;
        connected = value;
    }
    QMetaObject::invokeMethod(
        this, [this, value] { emit connectedChanged(value); }, Qt::QueuedConnection);
}
