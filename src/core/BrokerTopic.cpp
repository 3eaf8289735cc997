/*
 * Builds the topic by cutting the path down to its base name, replacing characters in name and
 * prefix, and joining the two; address parsing is handed to the shared HOST:PORT parser.
 */
#include "BrokerTopic.h"

#include "HostPort.h"

namespace {

QString topicLevel(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        if (c == u'+' || c == u'#' || c == u'/' || c.category() == QChar::Other_Control)
            c = u'_';
    }
    return out;
}

} // namespace

QString brokerTopic(const QString &prefix, const QString &titleFile)
{
    QString name = titleFile.section(u'/', -1);
    // Only the last extension goes: "a.b.txt" becomes "a.b", while ".txt", its dot at index 0,
    // stays whole.
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot > 0)
        name.truncate(dot);
    if (name.isEmpty())
        name = QStringLiteral("untitled");
    QString start = prefix;
    while (start.endsWith(u'/'))
        start.chop(1);
    // The prefix may have levels of its own, but no wildcard.
    start.replace(u'+', u'_').replace(u'#', u'_');
    if (start.isEmpty())
        start = QStringLiteral("kivra");
    return start + u'/' + topicLevel(name) + QStringLiteral("/shown");
}

bool parseBrokerAddress(const QString &text, QString *host, int *port)
{
    return parseHostPort(text, host, port);
}
