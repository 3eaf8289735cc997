/*
 * Works out the wire size of a feed message and keeps, for one device, the byte counts of frames
 * still to be written.
 */
#include "FeedLimits.h"

qint64 webSocketFrameBytes(qint64 payloadBytes)
{
    // The header takes 2 bytes, or 4 and 10 with a longer length field: a payload of 126 makes
    // 130.
    if (payloadBytes < 126)
        return payloadBytes + 2;
    if (payloadBytes < 65536)
        return payloadBytes + 4;
    return payloadBytes + 10;
}

bool FeedClientQueue::push(qint64 frameBytes)
{
    if (int(frames.size()) >= maxWaiting)
        return false;
    if (frameBytes > 0)
        frames.push_back(frameBytes);
    return true;
}

void FeedClientQueue::written(qint64 bytes)
{
    while (bytes > 0 && !frames.empty()) {
        if (bytes >= frames.front()) {
            bytes -= frames.front();
            frames.pop_front();
        } else {
            frames.front() -= bytes;
            bytes = 0;
        }
    }
}

qint64 FeedClientQueue::waitingBytes() const
{
    qint64 sum = 0;
    for (const qint64 f : frames)
        sum += f;
    return sum;
}
