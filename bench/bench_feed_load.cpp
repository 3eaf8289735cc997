// The live feed under load, with real sockets on this computer's loopback: a feed server in
// a process of its own (so that its memory is its own) and 3,000 WebSocket devices knocking
// at a limit of 2,000. Prints how long a title change takes to reach every device (median,
// p99, worst over all deliveries), what the controller's call costs on the projector's
// thread, how many devices were turned away, and the server's memory per device.
// Usage: bench_feed_load [DEVICES [ATTEMPTS [TITLES]]]   (2000 3000 50)
#include "BenchSupport.h"

#include "FeedMessage.h"
#include "FeedServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <QWebSocket>

#include <sys/resource.h>
#include <time.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

qint64 monotonicNs()
{
    timespec t {};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

void raiseFileLimit()
{
    rlimit r {};
    if (getrlimit(RLIMIT_NOFILE, &r) == 0 && r.rlim_cur < r.rlim_max) {
        r.rlim_cur = r.rlim_max;
        setrlimit(RLIMIT_NOFILE, &r);
    }
}

// A message of the size a real two-line title gives, stamped with the time it was sent.
QByteArray titleMessage(int title, qint64 sentNs)
{
    FeedShown shown;
    shown.state = AudienceState::Live;
    shown.title = title;
    shown.background = QColor(Qt::black);
    shown.lines.push_back(
        {stepTitleLine(title, 1), QFont(QStringLiteral("DejaVu Sans")), QColor(Qt::white)});
    shown.lines.push_back({QStringLiteral("<i>") + stepTitleLine(title, 2) + QStringLiteral("</i>"),
                           QFont(QStringLiteral("DejaVu Sans")), QColor(Qt::white)});
    QJsonObject o = QJsonDocument::fromJson(feedMessageJson(shown)).object();
    o.insert(QStringLiteral("sentNs"), QString::number(sentNs));
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// The server's side: listens, says its port, waits for the devices, then shows the titles.
int serve(int limit, int titles)
{
    raiseFileLimit();
    FeedServer server;
    FeedServer::Config config;
    config.port = 0;
    config.maxDevices = limit;
    config.page = QByteArrayLiteral("<!doctype html>");
    const QString error = server.start(config);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "feed did not start: %s\n", qPrintable(error));
        return 1;
    }
    const long idleKb = residentKb();
    std::printf("port %d\n", server.port());
    std::fflush(stdout);

    std::vector<double> callMs;
    int shown = 0;
    long connectedKb = 0;
    QTimer step;
    step.setInterval(100);
    QObject::connect(&step, &QTimer::timeout, [&] {
        if (shown == titles) {
            step.stop();
            std::printf("memory %ld %ld %d\n", idleKb, connectedKb, server.devices());
            std::printf("call %.4f %.4f %.4f\n", spread(callMs).median, spread(callMs).p99,
                        spread(callMs).worst);
            std::printf("done\n");
            std::fflush(stdout);
            return;
        }
        ++shown;
        // What the controller pays on the projector's thread: the message and the post.
        QElapsedTimer t;
        t.start();
        server.publish(titleMessage(shown, monotonicNs()));
        callMs.push_back(double(t.nsecsElapsed()) / 1e6);
    });
    QObject::connect(&server, &FeedServer::devicesChanged, [&](int count) {
        if (count >= limit && !step.isActive() && shown == 0) {
            connectedKb = residentKb();
            QTimer::singleShot(500, [&] { step.start(); });
        }
    });
    QTimer quitCheck;
    QObject::connect(&quitCheck, &QTimer::timeout, [&] {
        if (shown == titles && !step.isActive())
            QCoreApplication::quit();
    });
    quitCheck.start(200);
    QTimer::singleShot(120000, [] { QCoreApplication::exit(2); }); // bounded in time
    return QCoreApplication::exec();
}

// The devices of one thread: real devices are other machines, so the receiving is spread
// over threads lest it measure this program's own queue.
class DevicePool : public QObject
{
public:
    struct Device
    {
        QWebSocket socket;
        bool closed = false;
        int received = 0;
    };

    void open(const QUrl &url, int count)
    {
        // Opened a hundred at a time, as a room fills.
        for (int i = 0; i < count; ++i) {
            QTimer::singleShot(i / 100 * 20, this, [this, url] {
                devices.push_back(std::make_unique<Device>());
                Device *d = devices.back().get();
                connect(&d->socket, &QWebSocket::textMessageReceived, this,
                        [this, d](const QString &m) {
                            const qint64 now = monotonicNs();
                            ++d->received;
                            const qsizetype at = m.indexOf(QLatin1String("\"sentNs\":\""));
                            if (at >= 0) {
                                const qint64 sent =
                                    QStringView(m).mid(at + 10).split(u'"').value(0).toLongLong();
                                if (sent > 0)
                                    latencyMs.push_back(double(now - sent) / 1e6);
                            }
                        });
                connect(&d->socket, &QWebSocket::disconnected, this, [d] { d->closed = true; });
                d->socket.open(url);
            });
        }
    }

    std::vector<std::unique_ptr<Device>> devices;
    std::vector<double> latencyMs;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.value(1) == QLatin1String("--serve"))
        return serve(args.value(2).toInt(), args.value(3).toInt());

    raiseFileLimit();
    const int limit = args.size() > 1 ? args.at(1).toInt() : 2000;
    const int attempts = args.size() > 2 ? args.at(2).toInt() : 3000;
    const int titles = args.size() > 3 ? args.at(3).toInt() : 50;

    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--serve"), QString::number(limit), QString::number(titles)});
    if (!child.waitForStarted(10000) || !child.waitForReadyRead(10000)) {
        std::fprintf(stderr, "the server did not start\n");
        return 1;
    }
    const int port = QString::fromLatin1(child.readLine()).section(u' ', 1).trimmed().toInt();
    const QUrl url(QStringLiteral("ws://127.0.0.1:%1/feed").arg(port));

    // The devices' threads take the toolkit's plain poll loop too: with hundreds of sockets
    // each, the GLib loop's own cost would be measured instead of the feed's.
    qputenv("QT_NO_GLIB", "1");
    constexpr int threadCount = 8;
    std::vector<std::unique_ptr<QThread>> threads;
    std::vector<std::unique_ptr<DevicePool>> pools;
    for (int i = 0; i < threadCount; ++i) {
        threads.push_back(std::make_unique<QThread>());
        pools.push_back(std::make_unique<DevicePool>());
        pools.back()->moveToThread(threads.back().get());
        threads.back()->start();
        DevicePool *pool = pools.back().get();
        const int share = attempts / threadCount + (i < attempts % threadCount ? 1 : 0);
        QMetaObject::invokeMethod(pool, [pool, url, share] { pool->open(url, share); });
    }

    QString memoryLine;
    QString callLine;
    QObject::connect(&child, &QProcess::readyReadStandardOutput, [&] {
        while (child.canReadLine()) {
            const QString line = QString::fromLatin1(child.readLine()).trimmed();
            if (line.startsWith(QLatin1String("memory")))
                memoryLine = line;
            else if (line.startsWith(QLatin1String("call")))
                callLine = line;
            else if (line == QLatin1String("done"))
                QTimer::singleShot(1000, &app, &QCoreApplication::quit); // the last deliveries
        }
    });
    QTimer::singleShot(150000, &app, [] { QCoreApplication::exit(2); }); // bounded in time
    const int code = app.exec();

    int refused = 0;
    int complete = 0;
    int waiting = 0;
    std::vector<double> latencyMs;
    for (size_t i = 0; i < pools.size(); ++i) {
        DevicePool *pool = pools[i].get();
        QMetaObject::invokeMethod(
            pool,
            [pool, &refused, &complete, &waiting, &latencyMs, titles] {
                for (const auto &d : pool->devices) {
                    refused += d->closed && d->received == 0 ? 1 : 0;
                    waiting += !d->closed && d->received == 0 ? 1 : 0;
                    complete += d->received >= titles ? 1 : 0;
                }
                latencyMs.insert(latencyMs.end(), pool->latencyMs.begin(), pool->latencyMs.end());
                pool->devices.clear();
            },
            Qt::BlockingQueuedConnection);
        threads[i]->quit();
        threads[i]->wait();
    }
    const Spread s = spread(latencyMs);
    const QStringList mem = memoryLine.split(u' ');
    const QStringList call = callLine.split(u' ');
    const long idleKb = mem.value(1).toLong();
    const long fullKb = mem.value(2).toLong();
    const int served = mem.value(3).toInt();
    std::printf("feed load: %d connection attempts against a limit of %d, %d titles\n", attempts,
                limit, titles);
    std::printf("  devices served: %d; turned away: %d; no answer by the end: %d; every title "
                "reached: %d devices\n",
                served, refused, waiting, complete);
    std::printf("  title change to a device: median %.2f ms, p99 %.2f ms, worst %.2f ms "
                "(%zu deliveries)\n",
                s.median, s.p99, s.worst, latencyMs.size());
    std::printf("  the controller's call (message + post): median %s ms, p99 %s ms, worst %s ms\n",
                qPrintable(call.value(1)), qPrintable(call.value(2)), qPrintable(call.value(3)));
    if (served > 0)
        std::printf("  server memory: %ld kB idle, %ld kB with %d devices: %.1f kB per device\n",
                    idleKb, fullKb, served, double(fullKb - idleKb) / served);
    child.closeWriteChannel();
    if (!child.waitForFinished(10000))
        child.kill();
    return code;
}
