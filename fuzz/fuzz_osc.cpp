// Feeds arbitrary datagrams to show control's decoding and its address table, as the
// network would: whatever comes, a decision is made, and nothing but the listed commands.
#include "OscAddressTable.h"

#include <cstddef>
#include <cstdint>

namespace {

void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // A datagram is at most 64 KiB; the server reads 4 KiB of it.
    if (size > 65536)
        return 0;
    OscIncoming in;
    if (!oscParse(reinterpret_cast<const char *>(data), qsizetype(size), &in))
        return 0;
    require(in.args.size() <= in.types.size());
    const OscDecision d = oscDecide(in.path, in.types, in.args, QStringLiteral("127.0.0.1"),
                                    {QStringLiteral("127.0.0.1")}, 100);
    if (d.drop == OscDrop::None) {
        require(int(d.command) >= int(OscCommand::Next)
                && int(d.command) <= int(OscCommand::State));
        if (d.command == OscCommand::Cue || d.command == OscCommand::Title)
            require(d.number >= 1 && d.number <= 100);
        if (d.command == OscCommand::Speed)
            require(d.value >= oscSpeedLeast - 1e-6 && d.value <= oscSpeedMost + 1e-6);
    }
    // A sender not on the list is never taken.
    require(oscDecide(in.path, in.types, in.args, QStringLiteral("127.0.0.2"),
                      {QStringLiteral("127.0.0.1")}, 100)
                .drop
            == OscDrop::NotAllowed);
    return 0;
}
