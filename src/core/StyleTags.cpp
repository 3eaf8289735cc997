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

// Where the override block that opens at `from` ("{\") ends, just past its "}"; the
// line's end when it is not closed.
qsizetype overrideBlockEnd(QStringView text, qsizetype from)
{
    const qsizetype close = text.indexOf(u'}', from + 2);
    return close < 0 ? text.size() : close + 1;
}

qsizetype nextOverrideBlock(QStringView text, qsizetype from)
{
    return text.indexOf(QStringView(u"{\\"), from);
}

void removeOverrideBlocks(QString &text)
{
    qsizetype at = nextOverrideBlock(text, 0);
    if (at < 0)
        return;
    QString kept;
    kept.reserve(text.size());
    qsizetype from = 0;
    while (at >= 0) {
        kept += QStringView(text).mid(from, at - from);
        from = overrideBlockEnd(text, at);
        at = nextOverrideBlock(text, from);
    }
    kept += QStringView(text).mid(from);
    text = kept;
}

} // namespace

QString stripStyleTags(const QString &text)
{
    QString clean = text.trimmed();
    if (clean.contains(u'<')) {
        static const QString tags[] = {QStringLiteral("<b>"), QStringLiteral("</b>"),
                                       QStringLiteral("<i>"), QStringLiteral("</i>"),
                                       QStringLiteral("<u>"), QStringLiteral("</u>")};
        for (const QString &tag : tags) {
            if (holdsTag(clean, tag))
                clean.remove(tag);
        }
    }
    // The display hides override blocks, so they take no room on it.
    removeOverrideBlocks(clean);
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
        if (ch == u'{' && i + 1 < n && storedLine.at(i + 1) == u'\\') {
            i = overrideBlockEnd(storedLine, i);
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
