#pragma once

#include <QtGlobal>

#include <deque>

// The feed's bounds as plain logic: how many devices it takes, and how much it lets pile
// up for one device before that device is dropped.

// Admits devices up to a limit; a device refused takes no place.
class FeedAdmission
{
public:
    explicit FeedAdmission(int limit) : maxDevices(limit < 0 ? 0 : limit) { }

    // True when the device is taken in (and counted).
    bool admit()
    {
        if (devices >= maxDevices)
            return false;
        ++devices;
        return true;
    }
    void leave()
    {
        if (devices > 0)
            --devices;
    }
    int count() const { return devices; }
    int limit() const { return maxDevices; }

private:
    int maxDevices;
    int devices = 0;
};

// The bytes a server sends for a text message of payloadBytes in one WebSocket frame
// (unmasked, as a server sends).
qint64 webSocketFrameBytes(qint64 payloadBytes);

// The messages sent to one device that its connection has not written out yet. A message
// that would make more than maxMessages wait is refused: the device is too slow or gone,
// and is dropped rather than let the feed's memory grow.
class FeedClientQueue
{
public:
    static constexpr int defaultMaxMessages = 16;

    explicit FeedClientQueue(int maxMessages = defaultMaxMessages)
        : maxWaiting(maxMessages < 1 ? 1 : maxMessages)
    {
    }

    // Counts a message of frameBytes as waiting; false (nothing counted) when the queue is
    // full.
    bool push(qint64 frameBytes);
    // The connection wrote this many bytes: the messages written whole leave the queue.
    void written(qint64 bytes);

    int waiting() const { return int(frames.size()); }
    qint64 waitingBytes() const;
    int limit() const { return maxWaiting; }

private:
    int maxWaiting;
    std::deque<qint64> frames; // bytes still to write of each waiting message, oldest first
};
