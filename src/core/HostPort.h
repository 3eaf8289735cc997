#pragma once

#include <QString>

// "HOST:PORT" as an operator writes a peer on the command line or in the settings (OSC
// feedback targets, the MQTT broker): an IPv6 host stands in brackets ("[::1]:1883") so that
// its colons are not the port's. False when the text is none: no host, a blank in it, or a
// port outside 1..65535. host and port may be null when only the check is wanted.
bool parseHostPort(const QString &text, QString *host, int *port);
