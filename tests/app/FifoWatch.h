#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// A FIFO that notices being opened for reading. A writer stands ready on it, so whoever
// reads it finds an empty file at once instead of waiting for ever: a test of something
// that must not read it fails instead of hanging.
class FifoWatch
{
public:
    explicit FifoWatch(const QString &path) : m_path(path.toLocal8Bit())
    {
        m_made = ::mkfifo(m_path.constData(), 0600) == 0;
        if (!m_made)
            return;
        // Each open for reading (a reader may come back) gets a writer that closes at
        // once, so that the read ends.
        m_writer = std::thread([this] {
            for (;;) {
                const int fd = ::open(m_path.constData(), O_WRONLY); // waits for a reader
                if (m_releasing) {
                    if (fd >= 0)
                        ::close(fd);
                    return;
                }
                m_opened = true;
                if (fd >= 0)
                    ::close(fd);
                // Time for the reader to meet the end of the file and go.
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
    }

    ~FifoWatch()
    {
        if (!m_made)
            return;
        m_releasing = true;
        // A reader of our own lets the writer's open return when nobody else came.
        const int fd = ::open(m_path.constData(), O_RDONLY | O_NONBLOCK);
        m_writer.join();
        if (fd >= 0)
            ::close(fd);
        ::unlink(m_path.constData());
    }

    FifoWatch(const FifoWatch &) = delete;
    FifoWatch &operator=(const FifoWatch &) = delete;

    bool made() const { return m_made; }
    QString path() const { return QString::fromLocal8Bit(m_path); }
    // Someone opened the FIFO for reading (and has read it to its end by the time the
    // read returned).
    bool opened() const { return m_opened; }

private:
    QByteArray m_path;
    bool m_made = false;
    std::atomic<bool> m_opened {false};
    std::atomic<bool> m_releasing {false};
    std::thread m_writer;
};
