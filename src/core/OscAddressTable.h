#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// One OSC message as it came in: address, type tags without the ",", arguments, and the
// sender's numeric address.
struct OscIncoming
{
    QString path;
    QString types;
    QVariantList args;
    QString sender;
};

// Decodes one datagram (liblo checks its form); false when it is no OSC message. Blobs,
// MIDI and the other exotic types read as empty arguments.
bool oscParse(const char *data, qsizetype size, OscIncoming *out);

// The OSC messages of show control, each standing for what one key or button does.
enum class OscCommand {
    Next,
    Previous,
    Blank, // hide or show, as X does
    Hide,
    Show,
    Cue, // title `number` goes up at the next "next"
    Title, // title `number` goes up now
    Play,
    Pause,
    Speed, // `value`: the speed as a ratio, 1.0 the file's own
    Jump, // `value`: seconds, negative backward
    Flag, // the grid's current row
    State, // feedback of what the audience sees, now
};

// Why a message was dropped; every drop is counted.
enum class OscDrop {
    None,
    NotAllowed, // the sender's address is not on the allow-list
    UnknownAddress,
    WrongType, // the type tags differ from the address's
    OutOfRange, // a title that is not in the file, a speed or a jump past the bounds
};

struct OscDecision
{
    OscDrop drop = OscDrop::None;
    OscCommand command = OscCommand::State;
    int number = 0;
    double value = 0.0;
};

// The speed bounds of the show clock (50 % to 900 %) and the longest jump taken at once.
constexpr double oscSpeedLeast = 0.5;
constexpr double oscSpeedMost = 9.0;
constexpr double oscJumpMost = 600.0;

// What an incoming message asks: its address, type tags (without the ","), arguments as
// liblo gives them, the sender's numeric address, the addresses allowed and the number of
// titles in the grid (titles are 1..titles).
OscDecision oscDecide(const QString &path, const QString &types, const QVariantList &args,
                      const QString &sender, const QStringList &allowed, int titles);

// The allow-list from its setting: addresses separated by blanks or commas; empty means
// exactly the address listened on.
QStringList oscAllowList(const QString &setting, const QString &listen);

// A feedback target "host:port" (an IPv6 host in brackets); false when it is none.
bool oscTarget(const QString &text, QString *host, int *port);
