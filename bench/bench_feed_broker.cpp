// Titles through a real MQTT broker on this computer's loopback: a mosquitto started here,
// each message published by the program's publisher and received by mosquitto_sub. Prints
// the time from publishing to the subscriber's line (median, p99, worst) and what the
// publishing call costs on the projector's thread.
// Usage: bench_feed_broker [TITLES]   (200)
#include "BenchSupport.h"

#include "BrokerPublisher.h"
#include "BrokerTopic.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <time.h>

#include <cstdio>

namespace {

// The send stamp and the arrival time both come from this one clock in this one process, so their
// difference is a true duration that a change of the wall clock cannot disturb. A reading of 2 s
// and 5 ns gives 2000000005.
qint64 monotonicNs()
{
    timespec t {};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // An argument that is no number becomes 0, and the run then ends without publishing.
    const int titles = argc > 1 ? QByteArray(argv[1]).toInt() : 200;
    // With folders given, only those are searched and not PATH, which often lacks /usr/sbin for
    // ordinary users.
    const QString mosquitto = QStandardPaths::findExecutable(
        QStringLiteral("mosquitto"), {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
    const QString sub = QStandardPaths::findExecutable(QStringLiteral("mosquitto_sub"));
    if (mosquitto.isEmpty() || sub.isEmpty()) {
        std::fprintf(stderr, "mosquitto and mosquitto_sub are needed (scripts/install-deps)\n");
        return 1;
    }
    // Port 0 lets the system pick a free port. The probe is closed at the end of its block, since
    // the broker could not listen on a port still held.
    quint16 port = 0;
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        port = probe.serverPort();
    }
    QTemporaryDir dir;
    QFile conf(dir.filePath(QStringLiteral("broker.conf")));
    conf.open(QIODevice::WriteOnly);
    conf.write(QStringLiteral("listener %1 127.0.0.1\nallow_anonymous true\npersistence false\n")
                   .arg(port)
                   .toUtf8());
    // Closing flushes the settings to disk before the broker reads them.
    conf.close();
    QProcess broker;
    broker.start(mosquitto, {QStringLiteral("-c"), conf.fileName()});
    if (!broker.waitForStarted(5000))
        return 1;
    QThread::msleep(300); // the broker opens its port

    const QString topic = brokerTopic(QStringLiteral("kivra"), QStringLiteral("/bench/Show.txt"));
    QProcess subscriber;
    subscriber.start(sub, {QStringLiteral("-h"), QStringLiteral("127.0.0.1"), QStringLiteral("-p"),
                           QString::number(port), QStringLiteral("-t"), topic});
    if (!subscriber.waitForStarted(5000))
        return 1;

    BrokerPublisher publisher;
    publisher.start({QStringLiteral("127.0.0.1"), port, QString(), QString()});
    std::vector<double> latencyMs;
    std::vector<double> callMs;
    QObject::connect(&subscriber, &QProcess::readyReadStandardOutput, [&] {
        // One signal can bring several lines or part of one; an unfinished line stays buffered
        // until its end arrives.
        while (subscriber.canReadLine()) {
            const qint64 now = monotonicNs();
            const QByteArray line = subscriber.readLine();
            const qsizetype at = line.indexOf("\"sentNs\":");
            if (at >= 0) {
                // The key with its quotes and colon is 9 characters long, so the number starts at
                // at + 9 and runs to the closing brace: "sentNs":123} gives 123.
                const qint64 sent = line.mid(at + 9).split('}').value(0).toLongLong();
                latencyMs.push_back(double(now - sent) / 1e6);
            }
        }
    });
    int shown = 0;
    QTimer step;
    step.setInterval(20);
    QObject::connect(&step, &QTimer::timeout, [&] {
        // Ticks before the connection are not counted as titles, so the connecting time stays out
        // of the figures.
        if (!publisher.isConnected())
            return;
        if (shown == titles) {
            step.stop();
            // The last title was published one tick earlier; this second lets its line still come
            // back through the event loop.
            QTimer::singleShot(1000, &app, &QCoreApplication::quit);
            return;
        }
        ++shown;
        // The size of a real two-line title's message.
        const QByteArray message =
            QByteArrayLiteral("{\"background\":\"#000000\",\"lines\":[{\"colour\":\"#ffffff\","
                              "\"family\":\"DejaVu Sans\",\"runs\":[{\"b\":false,\"i\":false,"
                              "\"text\":\"")
            + stepTitleLine(shown, 1).toUtf8()
            + QByteArrayLiteral("\",\"u\":false}]}],\"state\":\"live\",\"title\":")
            + QByteArray::number(shown) + QByteArrayLiteral(",\"sentNs\":")
            + QByteArray::number(monotonicNs()) + '}';
        // Started once the message is built, so only the call is timed. The stamp inside the
        // message is older, so the latency includes this call.
        QElapsedTimer t;
        t.start();
        publisher.publish(topic, message);
        callMs.push_back(double(t.nsecsElapsed()) / 1e6);
    });
    step.start();
    // At 20 ms a tick, 60 s holds about 3,000 titles; a longer run ends here with code 2 and still
    // prints its figures.
    QTimer::singleShot(60000, &app, [] { QCoreApplication::exit(2); }); // bounded in time
    const int code = app.exec();

    publisher.stop();
    subscriber.kill();
    subscriber.waitForFinished(5000);
    broker.kill();
    broker.waitForFinished(5000);
    const Spread s = spread(latencyMs);
    const Spread c = spread(callMs);
    std::printf("broker: %d titles published, %zu received by mosquitto_sub\n", shown,
                latencyMs.size());
    std::printf("  publish to subscriber: median %.2f ms, p99 %.2f ms, worst %.2f ms\n", s.median,
                s.p99, s.worst);
    std::printf("  the publishing call: median %.4f ms, p99 %.4f ms, worst %.4f ms\n", c.median,
                c.p99, c.worst);
    return code;
}
