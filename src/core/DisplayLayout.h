#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <array>
#include <limits>

// Where the display's lines go inside its frame, the frame on its screen, and the windows
// the operator opens beside it. Sizes and places in, bounded values and rectangles out:
// every shown line lies inside the frame, the frame inside the screen.

// One display line as the frame stacks it.
struct DisplayLineBox
{
    bool shown = false;
    int x = 0; // left inside the frame
    int y = 0; // top inside the frame: line 1's is its own, the others follow the stack
    int width = 0;
    int height = 0;
    int spacing = 0; // room below the line before the next one (line 4 has none)
};

struct DisplayLinesRequest
{
    QSize screen; // the background the frame stands on
    int frameWidth = 0;
    std::array<DisplayLineBox, 4> lines;
};

struct DisplayLinesLayout
{
    static constexpr int kNoBound = std::numeric_limits<int>::max();

    int frameWidth = 0;
    int frameHeight = 0;
    std::array<DisplayLineBox, 4> lines; // bounded, every y computed
    // What the fit took away, as the most each value may now be: the all-lines record and
    // the all-lines values are brought under the same bounds. kNoBound where nothing was cut.
    int topAtMost = kNoBound;
    int spacingAtMost = kNoBound;
    int heightAtMost = kNoBound;
};

// Stacks the lines, each below the one above it with that line's spacing. The frame is at
// most the screen less a pixel on each side; a line is at most as wide as the frame and
// stands inside it; no line starts above the frame's top; the frame is as high as the
// lowest bottom of a shown line. When the stack is taller than the screen allows, line 1's
// top comes down first, then the largest spacings are cut to a common most (never below
// 0), then the tallest heights (never below 1).
DisplayLinesLayout layDisplayLines(const DisplayLinesRequest &request);

// The all-lines record (never drawn, given to a line shown again) under the bounds the
// layout took.
DisplayLineBox boundLikeLines(DisplayLineBox record, const DisplayLinesLayout &layout);

// The frame on the screen around a centre point: pushed in to stand at least 1 px from each
// edge, and no larger than the screen allows.
QRect placeDisplayFrame(const QSize &screen, const QPoint &centre, const QSize &frame);

// Where a window of `size` goes: at `preferred` when it covers none of `lines` and none of
// `alsoClear` there; else at the nearest place inside `area` that covers none of either;
// else at the nearest that covers none of `lines`; else at `preferred`.
QPoint placeWindowClear(const QRect &area, const QSize &size, const QPoint &preferred,
                        const QList<QRect> &lines, const QList<QRect> &alsoClear);
