// OSC "next" to the title on the screen, measured from outside: sends /kivra/next to a
// running program (as oscsend does) and watches the display band of the X screen until its
// pixels change; a title and a blank step alternate, each a change of the picture.
// Usage: osc_latency PORT COUNT (DISPLAY names the screen the program runs on).
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <lo/lo.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

std::uint64_t bandHash(Display *d, Window root)
{
    // The middle of the display band, where the display stands at start.
    XImage *img = XGetImage(d, root, 660, 20, 600, 90, AllPlanes, ZPixmap);
    if (!img)
        return 0;
    std::uint64_t h = 1469598103934665603ull;
    const int bytes = img->bytes_per_line * img->height;
    for (int i = 0; i < bytes; i += 4) {
        h ^= std::uint64_t(static_cast<unsigned char>(img->data[i]))
             | std::uint64_t(static_cast<unsigned char>(img->data[i + 1])) << 8
             | std::uint64_t(static_cast<unsigned char>(img->data[i + 2])) << 16;
        h *= 1099511628211ull;
    }
    XDestroyImage(img);
    return h;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: osc_latency PORT COUNT\n");
        return 2;
    }
    Display *d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "osc_latency: no X display\n");
        return 1;
    }
    const Window root = DefaultRootWindow(d);
    lo_address to = lo_address_new("127.0.0.1", argv[1]);
    const int count = std::max(1, std::atoi(argv[2]));
    std::vector<double> ms;
    int missed = 0;
    for (int k = 0; k < count; ++k) {
        const std::uint64_t before = bandHash(d, root);
        const auto t0 = std::chrono::steady_clock::now();
        lo_send(to, "/kivra/next", "");
        double seen = -1;
        while (true) {
            const auto now = std::chrono::steady_clock::now();
            const double elapsed = std::chrono::duration<double, std::milli>(now - t0).count();
            if (elapsed > 1000)
                break;
            if (bandHash(d, root) != before) {
                seen =
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                        .count();
                break;
            }
        }
        if (seen < 0)
            ++missed;
        else
            ms.push_back(seen);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    // The resolution of the figures: one look at the screen.
    const auto g0 = std::chrono::steady_clock::now();
    for (int k = 0; k < 50; ++k)
        bandHash(d, root);
    const double grab =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - g0).count()
        / 50;
    lo_address_free(to);
    XCloseDisplay(d);
    if (ms.empty()) {
        std::printf("no change seen in %d messages\n", count);
        return 1;
    }
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double q) { return ms[std::min(ms.size() - 1, size_t(q * ms.size()))]; };
    std::printf("OSC next to screen change, %zu messages (%d without a change within 1 s): "
                "median %.2f ms, p99 %.2f ms, max %.2f ms (one look at the screen: %.2f ms)\n",
                ms.size(), missed, at(0.5), at(0.99), ms.back(), grab);
    return 0;
}
