// Feeds arbitrary bytes to the settings reader, checks that every value it leaves is one
// the program can show, and that what the writer makes of them reads back unchanged.
#include "SettingsFile.h"

#include <QByteArray>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void require(bool condition)
{
    // Aborting, unlike assert, still works in a build with NDEBUG, and the fuzzer records the
    // input as a crash.
    if (!condition)
        std::abort();
}

bool within(double value, double low, double high)
{
    // Both ends are allowed; NaN and the infinities fail.
    return std::isfinite(value) && value >= low && value <= high;
}

// Shared by the reading context, the defaults and the checks below, so all three agree on the
// limits.
const ScreenBounds screen {1280, 720};

// Everything here is fixed, so two readings in one run can differ only through their bytes and
// starting values.
SettingsReadContext context()
{
    SettingsReadContext c;
    c.screen = screen;
    c.systemFamily = QStringLiteral("Fuzz Sans");
    c.currentBack = QColor(0, 0, 0);
    c.currentText = QColor(255, 255, 255);
    c.currentOutline = QColor(255, 255, 0);
    return c;
}

void requireFrameOnScreen(const SettingsFrame &frame)
{
    require(within(frame.width, 0, screen.width) && within(frame.height, 0, screen.height));
    // The far edge counts, not just the corner: a frame 1000 wide may start at x = 280 at most on
    // the 1280 wide screen.
    require(frame.x >= 0 && frame.x + frame.width <= screen.width);
    require(frame.y >= 0 && frame.y + frame.height <= screen.height);
}

bool familyTaken(const QFont &font)
{
    const QString family = font.family();
    return !family.isEmpty() && family.size() <= SettingsReadOutcome::maxValueLength;
}

void requireShowable(const SettingsValues &v)
{
    // 1278 here, the upper limit for the widths of the lines, the grid and the display.
    const int basW = screen.width - 2;
    for (const SettingsLine &line : v.lines) {
        require(familyTaken(line.font));
        require(line.back.isValid() && line.text.isValid() && line.outline.isValid());
        // A font sized in pixels reports a point size of -1, so it fails here too.
        require(within(line.font.pointSize(), 1, 200));
        require(within(fileFontWeight(line.font), 0, 99));
        require(!line.font.family().isEmpty());
        require(within(line.height, 0, 100));
        require(within(line.spacing, -20, 200));
        require(within(line.horizontal, -1, 1) && within(line.vertical, -1, 1));
        require(within(line.outlineWidth, 0, 30));
        require(within(line.rotation, -5.0, 5.0));
        require(within(line.width, 100, basW));
        // Only the corner of a line is held to the screen; unlike the frames below, its width may
        // carry it past the right edge.
        require(within(line.x, 0, screen.width) && within(line.y, 0, screen.height));
    }
    require(within(v.gridFont.pointSize(), 8, 16));
    require(familyTaken(v.gridFont));
    // The bar and the grid frame no larger than what they can show.
    require(within(v.menu.height, barLeastHeight, barMostHeight));
    require(within(v.menu.width, barLeastWidth, barMostWidth));
    require(within(v.grid.height, gridLeastHeight, gridMostHeight));
    require(within(v.grid.width, gridLeastWidth, basW));
    require(within(v.jumpStep, 0.1, 1.0));
    require(v.language == 0 || v.language == 1);
    require(within(v.linesHeight, 0, 100));
    require(within(v.linesCount, 1, 4));
    require(within(v.linesSpacing, -20, 200));
    require(within(v.display.width, 100, basW));
    requireFrameOnScreen(v.grid);
    requireFrameOnScreen(v.menu);
    requireFrameOnScreen(v.display);
    require(v.screen.isValid());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Built once and copied for each reading, so no input can affect the next one.
    static const SettingsValues defaults = defaultSettingsValues(screen, context().systemFamily);
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));

    SettingsValues values = defaults;
    const SettingsReadOutcome outcome = readSettings(bytes, context(), values);
    // Whatever the bytes are, the reading itself must not fail; what it objects to goes into the
    // problem list.
    require(outcome.error.isEmpty());
    require(outcome.problems.size() <= SettingsReadOutcome::maxProblems);
    // Problems may be left out only once the list is full, and those left out start no earlier
    // than the last one listed. An equal line number passes.
    require(outcome.problemsLeftOut == 0
            || (outcome.problems.size() == SettingsReadOutcome::maxProblems
                && outcome.firstLineLeftOut >= outcome.problems.last().line
                && outcome.lastLineLeftOut >= outcome.firstLineLeftOut));
    for (const SettingsProblem &problem : outcome.problems)
        require(problem.line >= 1 && !settingsProblemText(problem).isEmpty());
    for (int index : outcome.keysRead)
        require(index >= 0 && index < settingsKeyCount);
    requireShowable(values);

    // The written file holds only key lines and reads back as itself, without a problem.
    require(settingsWriteRefusal(values).isEmpty());
    const QByteArray written = settingsFileBytes(values);
    // Leaves one spare byte per key line, enough for each line end to grow by a byte.
    require(written.size() + settingsKeyCount <= SettingsReadOutcome::maxFileSize);
    require(written.count('\n') == settingsKeyCount);
    // Starts from the defaults, not from the values just written, so a changed setting the writer
    // lost would show up as a difference.
    SettingsValues again = defaults;
    const SettingsReadOutcome second = readSettings(written, context(), again);
    require(second.problems.isEmpty());
    require(second.keysRead.size() == settingsKeyCount);
    // Comparing bytes instead of fields lets a number be rounded by the first writing, as long as
    // the second writing gives the same text.
    require(settingsFileBytes(again) == written);
    return 0;
}
