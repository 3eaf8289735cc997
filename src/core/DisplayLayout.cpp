#include "DisplayLayout.h"

#include <algorithm>

namespace {

using Lines = std::array<DisplayLineBox, 4>;

// The frame keeps this much of the screen free on each side.
constexpr int kEdge = 1;

int lowestShown(const Lines &lines)
{
    for (int n = 3; n >= 0; --n) {
        if (lines[size_t(n)].shown)
            return n;
    }
    return -1;
}

// Each line below the one above with its spacing; a spacing so negative that it would lift
// the next line above the frame's top is raised to put that line at the top.
void stack(Lines &lines)
{
    // Hidden lines are stacked like shown ones, so one above a shown line still takes its height
    // and spacing.
    for (size_t n = 1; n < lines.size(); ++n) {
        DisplayLineBox &above = lines[n - 1];
        int y = above.y + above.height + above.spacing;
        // With the line above at 0, height 20 and spacing -50, y comes to -30; the spacing becomes
        // -20 and the next line stands at 0.
        if (y < 0) {
            above.spacing -= y;
            y = 0;
        }
        lines[n].y = y;
    }
}

// The frame's height: the lowest bottom of a shown line, or line 1's when none is shown.
int bottom(const Lines &lines)
{
    if (lowestShown(lines) < 0)
        return lines[0].y + lines[0].height;
    // A negative spacing can leave an upper line reaching lower than the last one, so every shown
    // line is compared.
    int b = 0;
    for (const DisplayLineBox &l : lines) {
        if (l.shown)
            b = std::max(b, l.y + l.height);
    }
    return b;
}

// The lines whose height and spacing take room above the lowest shown line's bottom.
template<typename Cap>
Lines capped(const Lines &lines, int last, Cap cap)
{
    Lines out = lines;
    for (int n = 0; n <= last; ++n)
        cap(out[size_t(n)], n < last);
    stack(out);
    return out;
}

bool coversAny(const QRect &window, const QList<QRect> &rects)
{
    return std::any_of(rects.begin(), rects.end(),
                       [&](const QRect &r) { return !r.isEmpty() && window.intersects(r); });
}

// The nearest place to `preferred` inside `area` where the window covers none of `clear`.
// A nearest free place has each coordinate at the preferred one or against an edge of the
// area or of a rectangle, so those are the only candidates.
bool nearestClear(const QRect &area, const QSize &size, const QPoint &preferred,
                  const QList<QRect> &clear, QPoint &found)
{
    const int maxX = area.left() + area.width() - size.width();
    const int maxY = area.top() + area.height() - size.height();
    QList<int> xs {preferred.x()};
    QList<int> ys {preferred.y()};
    // On an axis where the window is larger than the area, the preferred coordinate stays the only
    // candidate and goes unclamped.
    if (maxX >= area.left()) {
        xs << area.left() << maxX;
        for (const QRect &r : clear)
            xs << r.left() - size.width() << r.right() + 1;
    }
    if (maxY >= area.top()) {
        ys << area.top() << maxY;
        for (const QRect &r : clear)
            ys << r.top() - size.height() << r.bottom() + 1;
    }
    const auto within = [](int v, int low, int high) {
        return high < low ? v : qBound(low, v, high);
    };
    bool any = false;
    qint64 best = 0;
    for (int x : xs) {
        x = within(x, area.left(), maxX);
        for (int y : ys) {
            y = within(y, area.top(), maxY);
            if (coversAny(QRect(QPoint(x, y), size), clear))
                continue;
            const qint64 dx = x - preferred.x();
            const qint64 dy = y - preferred.y();
            const qint64 d = dx * dx + dy * dy;
            if (!any || d < best) {
                any = true;
                best = d;
                found = QPoint(x, y);
            }
        }
    }
    return any;
}

} // namespace

DisplayLinesLayout layDisplayLines(const DisplayLinesRequest &request)
{
    DisplayLinesLayout out;
    const int screenW = std::max(0, request.screen.width() - 2 * kEdge);
    const int avail = std::max(0, request.screen.height() - 2 * kEdge);
    out.frameWidth = qBound(0, request.frameWidth, screenW);

    Lines lines = request.lines;
    lines[3].spacing = 0;
    for (DisplayLineBox &l : lines) {
        l.width = qBound(0, l.width, out.frameWidth);
        l.x = qBound(0, l.x, out.frameWidth - l.width);
        l.height = std::max(0, l.height);
    }
    lines[0].y = qBound(0, lines[0].y, avail);
    stack(lines);

    const int last = std::max(0, lowestShown(lines));
    if (bottom(lines) > avail) {
        lines[0].y = std::max(0, lines[0].y - (bottom(lines) - avail));
        stack(lines);
    }
    if (bottom(lines) > avail) {
        int most = 0;
        for (int n = 0; n < last; ++n)
            most = std::max(most, lines[size_t(n)].spacing);
        Lines fit;
        // Each try starts from the uncut lines with a cap one lower, so the first fit has the
        // largest cap: spacings 30, 10 and 5 in a stack 12 too tall become 18, 10 and 5.
        for (int c = most - 1; c >= 0; --c) {
            fit = capped(lines, last, [c](DisplayLineBox &l, bool above) {
                if (above)
                    l.spacing = std::min(l.spacing, c);
            });
            out.spacingAtMost = c;
            if (bottom(fit) <= avail)
                break;
        }
        // When no spacing was above 0, the loop has not run and fit holds only default lines.
        if (most > 0)
            lines = fit;
    }
    if (bottom(lines) > avail) {
        int most = 1;
        for (int n = 0; n <= last; ++n)
            most = std::max(most, lines[size_t(n)].height);
        Lines fit = lines;
        // The same search on heights: 50, 20, 20 and 20 without spacing, 10 too tall, stop at a
        // cap of 40.
        for (int c = most - 1; c >= 1; --c) {
            fit = capped(lines, last,
                         [c](DisplayLineBox &l, bool) { l.height = std::min(l.height, c); });
            out.heightAtMost = c;
            if (bottom(fit) <= avail)
                break;
        }
        lines = fit;
    }

    out.lines = lines;
    out.frameHeight = bottom(lines);
    out.topAtMost = std::max(0, lines[0].y + avail - out.frameHeight);
    return out;
}

DisplayLineBox boundLikeLines(DisplayLineBox record, const DisplayLinesLayout &layout)
{
    // The bounded width only limits x; record.width is returned as it came.
    const int width = std::min(std::max(0, record.width), layout.frameWidth);
    record.x = qBound(0, record.x, layout.frameWidth - width);
    record.y = qBound(0, record.y, layout.topAtMost);
    record.spacing = std::min(record.spacing, layout.spacingAtMost);
    record.height = std::min(record.height, layout.heightAtMost);
    return record;
}

QRect placeDisplayFrame(const QSize &screen, const QPoint &centre, const QSize &frame)
{
    const int w = qBound(0, frame.width(), std::max(0, screen.width() - 2 * kEdge));
    const int h = qBound(0, frame.height(), std::max(0, screen.height() - 2 * kEdge));
    int x = centre.x() - w / 2;
    if (x <= 0)
        x = kEdge;
    // On a screen 1920 wide, a frame of 400 centred at 1850 would start at 1650 and pass the edge,
    // so x becomes 1519.
    if (x + w >= screen.width())
        x = screen.width() - w - kEdge;
    int y = centre.y() - h / 2;
    if (y <= 0)
        y = kEdge;
    if (y + h >= screen.height())
        y = screen.height() - h - kEdge;
    return QRect(x, y, w, h);
}

QPoint placeWindowClear(const QRect &area, const QSize &size, const QPoint &preferred,
                        const QList<QRect> &lines, const QList<QRect> &alsoClear)
{
    const QRect there(preferred, size);
    // The area is not consulted here: a preferred place that is already clear is kept even outside
    // it.
    if (!coversAny(there, lines) && !coversAny(there, alsoClear))
        return preferred;
    QPoint found;
    if (nearestClear(area, size, preferred, lines + alsoClear, found))
        return found;
    if (nearestClear(area, size, preferred, lines, found))
        return found;
    return preferred;
}
