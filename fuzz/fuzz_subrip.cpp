// Feeds arbitrary bytes to the SubRip reader, then plays the titles it read on a
// driven show clock. Nothing may crash, hang or break the reader's promises.
#include "Encoding.h"
#include "PlaybackStep.h"
#include "ShowClock.h"
#include "SubRipReader.h"
#include "TextLines.h"
#include "TimeCode.h"

#include <QBuffer>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

struct CollectingSink : TitleSink
{
    std::vector<TitleRow> rows;
    int refuseRow = 0;
    bool addTitle(const TitleRow &title) override
    {
        check(title.row == int(rows.size()) + 1);
        rows.push_back(title);
        return title.row != refuseRow;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer buffer;
    buffer.setData(bytes);

    SubRipReader reader;
    CollectingSink sink;
    sink.refuseRow = size > 0 && data[0] == '7' ? 3 : 0; // sometimes refuse a title
    const SubRipOutcome outcome = reader.read(buffer, sink);

    check(outcome.error.isEmpty());
    // A doubtful decoding opens the problem list.
    const DecodedText decoded = decodeTitleFile(bytes);
    check(outcome.encodingName == decoded.name);
    check(outcome.problems.startsWith(encodingProblemEntry(decoded)));
    check(outcome.rows == int(sink.rows.size()));
    // The title count that bounds a show makes the titles the reader makes.
    if (!outcome.stoppedBySink)
        check(SubRipReader::countTitles(decoded.text) == outcome.rows);
    for (const QString &line : splitTextLines(decoded.text))
        check(!line.contains(u'\r') && !line.contains(u'\n'));
    check(outcome.lineCount >= 1 && outcome.lineCount <= 4);
    check(outcome.largestTextLines >= 0 && outcome.largestTextLines <= 4);
    check(outcome.problems.isEmpty() || outcome.problems.startsWith(u'|'));
    check(!outcome.stoppedCritical || outcome.problems.contains(u"STOPPED BEFORE END OF FILE"));
    for (const TitleRow &row : sink.rows) {
        check(row.timeIn.size() == 12 || row.timeIn.isEmpty());
        check(row.timeOut.size() == 12 || row.timeOut.isEmpty());
        for (const QString &line : row.lines)
            check(!line.contains(u'\n'));
    }

    // Play the titles: a fast clock with jumps both ways must reach the end.
    std::vector<TitleTimesList::Interval> titles;
    for (const TitleRow &row : sink.rows) {
        titles.emplace_back(timeCodeToMs(row.timeIn), timeCodeToMs(row.timeOut));
        check(msToTimeCode(titles.back().first).size() >= 12);
    }
    const TitleTimesList times = TitleTimesList::fromTitles(titles);
    auto now = std::make_shared<qint64>(0);
    ShowClock clock([now] { return *now; });
    clock.setAcce(800);
    clock.setJumpBase(1.0);
    int rows = 1;
    clock.setMs(times.timeInMs(rows));
    clock.start();
    const qint64 lastMs = 100LL * 3600 * 1000; // beyond any time code
    for (int tick = 0; clock.isRunning(); ++tick) {
        *now += 100000000 + (tick % 7) * 30000000; // uneven ticks
        if (tick % 5 == 0)
            clock.jumpForward();
        else if (tick % 11 == 0)
            clock.jumpBackward();
        if (tick % 3 == 0)
            clock.setMs(clock.ms() + 3600 * 1000); // a long leap keeps the run short
        const ShowClock::Tick t = clock.tick();
        if (t.jumpedBack)
            rows = jumpBackRow(times, rows, clock.ms());
        const PlaybackStep step = stepPlayback(times, rows, clock.ms());
        check(step.rows >= 0 && step.rows <= times.rowsMaxi() + 1);
        rows = step.rows;
        if (step.ended)
            clock.pause();
        check(tick < 1000000 && (clock.ms() < lastMs || rows >= times.rowsMaxi()));
    }
    return 0;
}
