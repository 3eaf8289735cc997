/*
 * Decodes OSC datagrams and decides whether each may act on the show. oscParse splits a datagram
 * into address, type tags and arguments; oscDecide takes these with the sender, the allowed
 * senders and the number of titles, and returns a command or a reason to drop it. Its checks run
 * in a fixed order, sender, address, types, then range, and the first that fails sets the reason.
 * Nothing is kept between calls.
 */
#include "OscAddressTable.h"

#include "HostPort.h"

#include <QRegularExpression>

#include <lo/lo.h>

#include <cstring>

#include <cmath>

namespace {

struct Address
{
    const char *path;
    OscCommand command;
    // Written without the leading comma of the OSC tag string, as liblo returns it; "" means the
    // command takes no arguments.
    const char *types; // the one type tag string taken
};

const Address addresses[] = {
    {"/kivra/next", OscCommand::Next, ""},    {"/kivra/prev", OscCommand::Previous, ""},
    {"/kivra/blank", OscCommand::Blank, ""},  {"/kivra/hide", OscCommand::Hide, ""},
    {"/kivra/show", OscCommand::Show, ""},    {"/kivra/cue", OscCommand::Cue, "i"},
    {"/kivra/title", OscCommand::Title, "i"}, {"/kivra/play", OscCommand::Play, ""},
    {"/kivra/pause", OscCommand::Pause, ""},  {"/kivra/speed", OscCommand::Speed, "f"},
    {"/kivra/jump", OscCommand::Jump, "f"},   {"/kivra/flag", OscCommand::Flag, ""},
    {"/kivra/state", OscCommand::State, ""},
};

// An IPv4 sender on an IPv6 socket reads "::ffff:127.0.0.1"; it is 127.0.0.1.
QString plainAddress(QString a)
{
    a = a.trimmed().toLower();
    // Three dots mark the dotted form, so a mapped address written in hexadecimal groups is left
    // as it is. The 7 is the length of "::ffff:".
    if (a.startsWith(QLatin1String("::ffff:")) && a.count(u'.') == 3)
        a = a.mid(7);
    return a;
}

bool sameAddress(const QString &a, const QString &b)
{
    // A blank entry matches nobody, not even a sender whose address is empty.
    return !a.trimmed().isEmpty() && plainAddress(a) == plainAddress(b);
}

} // namespace

OscDecision oscDecide(const QString &path, const QString &types, const QVariantList &args,
                      const QString &sender, const QStringList &allowed, int titles)
{
    OscDecision d;
    bool allowedSender = false;
    // An empty list lets no one in.
    for (const QString &a : allowed)
        allowedSender = allowedSender || sameAddress(a, sender);
    if (!allowedSender) {
        d.drop = OscDrop::NotAllowed;
        return d;
    }
    const Address *found = nullptr;
    for (const Address &a : addresses) {
        if (path == QLatin1String(a.path))
            found = &a;
    }
    if (!found) {
        d.drop = OscDrop::UnknownAddress;
        return d;
    }
    // Set before the remaining checks, so a message dropped for its types or range still says
    // which command it was.
    d.command = found->command;
    // The tags must match exactly: an "i" or "d" sent to a command that takes "f" is dropped, not
    // converted. The size check makes args.at(0) below valid, as the commands that read it have
    // one tag.
    if (types != QLatin1String(found->types) || args.size() != types.size()) {
        d.drop = OscDrop::WrongType;
        return d;
    }
    switch (d.command) {
    case OscCommand::Cue:
    case OscCommand::Title:
        d.number = args.at(0).toInt();
        // Numbers count from 1, so with 0 titles every number is out of range.
        if (d.number < 1 || d.number > titles)
            d.drop = OscDrop::OutOfRange;
        break;
    case OscCommand::Speed:
        d.value = args.at(0).toDouble();
        // NaN compares false with both bounds and would pass them, hence isfinite. The value is
        // not clamped, so it may lie up to 1e-9 outside the bounds.
        if (!std::isfinite(d.value) || d.value < oscSpeedLeast - 1e-9
            || d.value > oscSpeedMost + 1e-9)
            d.drop = OscDrop::OutOfRange;
        break;
    case OscCommand::Jump:
        d.value = args.at(0).toDouble();
        // A jump may go either way, so its size is tested without the sign.
        if (!std::isfinite(d.value) || std::fabs(d.value) > oscJumpMost)
            d.drop = OscDrop::OutOfRange;
        break;
    default:
        break;
    }
    return d;
}

QStringList oscAllowList(const QString &setting, const QString &listen)
{
    QStringList list =
        setting.split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts);
    // With no senders set, only the listen address itself is allowed.
    if (list.isEmpty())
        list << listen.trimmed();
    return list;
}

bool oscTarget(const QString &text, QString *host, int *port)
{
    return parseHostPort(text, host, port);
}

bool oscParse(const char *data, qsizetype size, OscIncoming *out)
{
    if (!data || size <= 0 || !out)
        return false;
    int result = 0;
    // liblo checks the datagram's structure here and returns null if it is malformed; out is
    // untouched until this has succeeded.
    lo_message m = lo_message_deserialise(const_cast<char *>(data), size_t(size), &result);
    if (!m)
        return false;
    // The address is the datagram's first string, which liblo has checked is ended.
    out->path = QString::fromUtf8(data, qsizetype(strnlen(data, size_t(size))));
    const char *types = lo_message_get_types(m);
    out->types = QString::fromLatin1(types ? types : "");
    out->args.clear();
    lo_arg **argv = lo_message_get_argv(m);
    const int argc = lo_message_get_argc(m);
    // An argument stands in the datagram on a 4-byte boundary, which is not the union's own
    // alignment: its value is copied out rather than read through the union.
    const auto value = [argv](int i, auto zero) {
        // The type of the second argument chooses how many bytes are copied: 4 for qint32 and
        // float, 8 for double. liblo has already put the numbers into host byte order.
        std::memcpy(&zero, static_cast<const void *>(argv[i]), sizeof zero);
        return zero;
    };
    for (int i = 0; i < argc && types && types[i]; ++i) {
        switch (types[i]) {
        case LO_INT32:
            out->args << value(i, qint32(0));
            break;
        case LO_FLOAT:
            out->args << double(value(i, 0.0f));
            break;
        case LO_DOUBLE:
            out->args << value(i, 0.0);
            break;
        case LO_STRING:
        case LO_SYMBOL:
            out->args << QString::fromUtf8(reinterpret_cast<const char *>(argv[i]));
            break;
        default:
            // An empty placeholder keeps args in step with types, one entry for each tag, which
            // oscDecide's size check relies on.
            out->args << QVariant();
            break;
        }
    }
    lo_message_free(m);
    return true;
}
