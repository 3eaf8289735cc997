#include "FeedServer.h"

#include "FeedWorker.h"

#include <QThread>

FeedServer::FeedServer(QObject *parent) : QObject(parent) { }

FeedServer::~FeedServer()
{
    // Nothing is told while going: whoever listens may be half torn down itself.
    blockSignals(true);
    stop();
}

QString FeedServer::start(const Config &config)
{
    stop();
    thread = new QThread(this);
    thread->setObjectName(QStringLiteral("feed"));
    // The toolkit's GLib event loop keeps its socket notifiers in lists: with thousands of
    // devices each write would walk them all (a title reached the last of 2,000 devices
    // after 100 ms). The feed's thread takes the toolkit's plain poll loop instead; the
    // variable is read as the thread makes its loop, and is put back once it has.
    const bool hadNoGlib = qEnvironmentVariableIsSet("QT_NO_GLIB");
    const QByteArray noGlib = qgetenv("QT_NO_GLIB");
    qputenv("QT_NO_GLIB", "1");
    thread->start();

    // The server and all its sockets are made on the feed's thread and live there.
    auto *anchor = new QObject;
    anchor->moveToThread(thread);
    QString error;
    quint16 port = 0;
    QMetaObject::invokeMethod(
        anchor,
        [&] {
            worker = new FeedWorker(config.page, config.maxDevices, config.queueMessages);
            port = worker->listenOn(config.address, config.port, &error);
        },
        Qt::BlockingQueuedConnection);
    anchor->deleteLater();
    if (hadNoGlib)
        qputenv("QT_NO_GLIB", noGlib);
    else
        qunsetenv("QT_NO_GLIB");
    if (port == 0) {
        stop();
        return error.isEmpty() ? QStringLiteral("the port could not be opened") : error;
    }
    connect(worker, &FeedWorker::devicesChanged, this, [this](int count) {
        deviceCount = count;
        emit devicesChanged(count);
    });
    listening = port;
    boundAddress = config.address;
    return QString();
}

void FeedServer::stop()
{
    if (!thread)
        return;
    if (worker) {
        FeedWorker *w = worker;
        QMetaObject::invokeMethod(
            w, [w] { delete w; }, Qt::BlockingQueuedConnection);
        worker = nullptr;
    }
    thread->quit();
    thread->wait();
    delete thread;
    thread = nullptr;
    listening = 0;
    if (deviceCount != 0) {
        deviceCount = 0;
        emit devicesChanged(0);
    }
}

void FeedServer::setPage(const QByteArray &page)
{
    if (!worker)
        return;
    FeedWorker *w = worker;
    QMetaObject::invokeMethod(
        w, [w, page] { w->setPage(page); }, Qt::QueuedConnection);
}

void FeedServer::publish(const QByteArray &message)
{
    if (!worker)
        return;
    FeedWorker *w = worker;
    QMetaObject::invokeMethod(
        w, [w, message] { w->publish(message); }, Qt::QueuedConnection);
}
