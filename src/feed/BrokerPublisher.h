#pragma once

#include <QByteArray>
#include <QMutex>
#include <QObject>
#include <QString>

struct mosquitto;
class QThread;

// Each feed message published, retained, to an MQTT broker, so that a venue's brokers fan
// the titles out and a device that joins late gets the current one. The client library's
// own thread does the network work and retries a broker that is away in the background;
// publishing only posts the message to a thread of the publisher's own, since handing it to
// the library waits for the library's locks. The password is handed to the library and kept
// nowhere else.
class BrokerPublisher : public QObject
{
    Q_OBJECT

public:
    struct Config
    {
        QString host;
        int port = 1883;
        QString user; // empty: no login
        QString password;
    };

    explicit BrokerPublisher(QObject *parent = nullptr);
    ~BrokerPublisher() override;

    // Starts the connection (stopping one already there); the reason when it cannot even
    // be tried (the library refuses the settings).
    QString start(const Config &config);
    void stop();
    bool isStarted() const { return client != nullptr; }
    bool isConnected() const;
    QString where() const { return address; }

    // The message for the topic, retained; published again after every reconnection, as
    // the broker may have lost it.
    void publish(const QString &topic, const QByteArray &message);

signals:
    // The broker was reached or lost (told on the thread the publisher lives on).
    void connectedChanged(bool connected);

private:
    static void onConnect(mosquitto *client, void *self, int result);
    static void onDisconnect(mosquitto *client, void *self, int result);
    void setConnected(bool connected);

    mosquitto *client = nullptr;
    QThread *poster = nullptr; // hands the messages to the library
    QObject *posting = nullptr; // lives on poster
    QString address;
    mutable QMutex lock; // the fields below are read on the library's thread too
    bool connected = false;
    QByteArray lastTopic;
    QByteArray lastMessage;
};
