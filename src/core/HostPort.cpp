/*
 * Splits a peer address at its last colon and writes the outputs only after every check has
 * passed.
 */
#include "HostPort.h"

bool parseHostPort(const QString &text, QString *host, int *port)
{
    const QString t = text.trimmed();
    const qsizetype colon = t.lastIndexOf(u':');
    if (colon <= 0)
        return false;
    QString h = t.left(colon);
    // "[::1]:1883" leaves "::1" as the host; the unbracketed "::1:1883" is refused.
    if (h.startsWith(u'[') && h.endsWith(u']'))
        h = h.mid(1, h.size() - 2);
    else if (h.contains(u':'))
        return false;
    bool number = false;
    const int p = t.mid(colon + 1).toInt(&number);
    if (!number || p < 1 || p > 65535 || h.isEmpty() || h.contains(u' '))
        return false;
    if (host)
        *host = h;
    if (port)
        *port = p;
    return true;
}
