#include "BrokerTopic.h"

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
    const qsizetype colon = text.lastIndexOf(u':');
    if (colon <= 0)
        return false;
    QString h = text.left(colon);
    if (h.startsWith(u'[') && h.endsWith(u']'))
        h = h.mid(1, h.size() - 2);
    else if (h.contains(u':'))
        return false; // an IPv6 address goes in brackets
    bool number = false;
    const int p = text.mid(colon + 1).toInt(&number);
    if (h.isEmpty() || !number || p < 1 || p > 65535)
        return false;
    *host = h;
    *port = p;
    return true;
}
