#include "LineNormaliser.h"

namespace {

// Replaces every pair first, second by one character, in one left-to-right pass
// as QString::replace would, without building a string matcher for each call.
void collapsePairs(QString &line, char16_t first, char16_t second, char16_t with)
{
    const qsizetype n = line.size();
    const QChar *data = line.constData();
    qsizetype i = 0;
    while (i + 1 < n && !(data[i] == first && data[i + 1] == second))
        ++i;
    if (i + 1 >= n)
        return;
    QString out;
    out.reserve(n);
    out.append(data, i);
    while (i < n) {
        if (i + 1 < n && data[i] == first && data[i + 1] == second) {
            out.append(QChar(with));
            i += 2;
        } else {
            out.append(data[i]);
            ++i;
        }
    }
    line = out;
}

// Whether any of the pairs collapsed below occurs; most lines hold none.
bool hasCollapsiblePair(const QString &line)
{
    const QChar *data = line.constData();
    const qsizetype n = line.size();
    for (qsizetype i = 0; i + 1 < n; ++i) {
        const char16_t c = data[i].unicode();
        if (c > u'>' && c != u'[' && c != u'{')
            continue; // letters and most signs start no pair
        const char16_t d = data[i + 1].unicode();
        if ((c == u' ' && (d == u' ' || d == u')' || d == u']' || d == u'}'))
            || ((c == u'(' || c == u'[' || c == u'{') && d == u' ') || (c == u'<' && d == u'<')
            || (c == u'>' && d == u'>'))
            return true;
    }
    return false;
}

// Whether the line holds the tag: every tag starts with "<", so only the places
// of a "<" need comparing.
bool containsTag(const QString &line, QStringView tag)
{
    const QStringView view(line);
    for (qsizetype at = line.indexOf(u'<'); at >= 0; at = line.indexOf(u'<', at + 1)) {
        if (view.mid(at).startsWith(tag))
            return true;
    }
    return false;
}

// Completes one tag pair on the line; returns true when the line was changed.
bool completeTag(QString &line, QStringView open, QStringView close, bool &passage)
{
    const bool hasOpen = containsTag(line, open);
    const bool hasClose = containsTag(line, close);
    if (hasOpen && !hasClose) {
        line.append(close);
        passage = true;
        return true; // the line now holds both tags
    }
    if (hasClose && !hasOpen) {
        line.prepend(open);
        passage = false;
        return true;
    }
    return false;
}

void wrap(QString &line, QStringView open, QStringView close)
{
    line.prepend(open);
    line.append(close);
}

} // namespace

QString LineNormaliser::blanks(const QString &input)
{
    QString line = input.trimmed();
    line.replace(u'\t', u' ');
    // Each replacement is one left-to-right pass: four blanks become two.
    if (hasCollapsiblePair(line)) {
        collapsePairs(line, u' ', u' ', u' ');
        collapsePairs(line, u'(', u' ', u'(');
        collapsePairs(line, u' ', u')', u')');
        collapsePairs(line, u'[', u' ', u'[');
        collapsePairs(line, u' ', u']', u']');
        collapsePairs(line, u'{', u' ', u'{');
        collapsePairs(line, u' ', u'}', u'}');
        collapsePairs(line, u'<', u'<', u'<');
        collapsePairs(line, u'>', u'>', u'>');
    }
    return line;
}

QString LineNormaliser::form(const QString &input)
{
    QString line = blanks(input);
    bool completed = false;
    if (line.contains(u'<')) { // without a "<" the line holds no tag
        completed |= completeTag(line, u"<b>", u"</b>", bB);
        completed |= completeTag(line, u"<i>", u"</i>", bI);
        completed |= completeTag(line, u"<u>", u"</u>", bU);
    }
    if (!completed) {
        if (bB)
            wrap(line, u"<b>", u"</b>");
        if (bI)
            wrap(line, u"<i>", u"</i>");
        if (bU)
            wrap(line, u"<u>", u"</u>");
    }
    return line;
}
