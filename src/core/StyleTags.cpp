#include "StyleTags.h"

namespace {

// Whether the text holds the tag: every tag starts with "<", so only the places
// of a "<" need comparing, cheaper than a general search on a short line.
bool holdsTag(const QString &text, QStringView tag)
{
    const QStringView view(text);
    for (qsizetype at = text.indexOf(u'<'); at >= 0; at = text.indexOf(u'<', at + 1)) {
        if (view.mid(at).startsWith(tag))
            return true;
    }
    return false;
}

} // namespace

QString stripStyleTags(const QString &text)
{
    QString clean = text.trimmed();
    if (!clean.contains(u'<'))
        return clean;
    static const QString tags[] = {QStringLiteral("<b>"), QStringLiteral("</b>"),
                                   QStringLiteral("<i>"), QStringLiteral("</i>"),
                                   QStringLiteral("<u>"), QStringLiteral("</u>")};
    for (const QString &tag : tags) {
        if (holdsTag(clean, tag))
            clean.remove(tag);
    }
    return clean;
}

namespace {

bool isStyleTag(QStringView inner)
{
    return inner == u"b" || inner == u"/b" || inner == u"i" || inner == u"/i" || inner == u"u"
           || inner == u"/u";
}

} // namespace

QString displayRichText(const QString &storedLine)
{
    QString html;
    html.reserve(storedLine.size() + 16);
    const qsizetype n = storedLine.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar ch = storedLine.at(i);
        if (ch == u'<') {
            const qsizetype close = storedLine.indexOf(u'>', i + 1);
            if (close < 0)
                break;
            const QStringView inner = QStringView(storedLine).mid(i + 1, close - i - 1);
            if (isStyleTag(inner)) {
                html += u'<';
                html += inner;
                html += u'>';
            }
            i = close + 1;
            continue;
        }
        switch (ch.unicode()) {
        case u'&':
            html += u"&amp;";
            break;
        case u'>':
            html += u"&gt;";
            break;
        case u'"':
            html += u"&quot;";
            break;
        case u'\'':
            html += u"&#39;";
            break;
        default:
            html += ch;
        }
        ++i;
    }
    return html;
}
