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

// Walks a stored line as the display reads it: shown(view) for each stretch of shown
// characters, tag(inner) for each style tag ("b", "/b" ...). Text between "<" and ">" and
// override blocks are skipped; a "<" without ">" ends the walk. shown returns false to stop.
template<typename Shown, typename Tag>
void walkStoredLine(const QString &line, Shown &&shown, Tag &&tag)
{
    const QStringView view(line);
    const qsizetype n = view.size();
    qsizetype from = 0;
    qsizetype i = 0;
    while (i < n) {
        const QChar ch = view.at(i);
        const bool markup = ch == u'<';
        const bool override = ch == u'{' && i + 1 < n && view.at(i + 1) == u'\\';
        if (!markup && !override) {
            ++i;
            continue;
        }
        if (i > from && !shown(view.mid(from, i - from)))
            return;
        if (override) {
            i = overrideBlockEnd(view, i);
        } else {
            const qsizetype close = view.indexOf(u'>', i + 1);
            if (close < 0)
                return;
            const QStringView inner = view.mid(i + 1, close - i - 1);
            if (isStyleTag(inner))
                tag(inner);
            i = close + 1;
        }
        from = i;
    }
    if (n > from)
        shown(view.mid(from));
}

// The passages open at a point of the line, as the rich-text parser nests them: a closing
// tag ends the nearest open passage of its kind and all opened after it. Repeated openings
// of one kind share an entry, so a line of a million "<b>" keeps one.
class OpenPassages
{
public:
    enum Kind { Bold, Italic, Underline };

    void open(Kind kind)
    {
        if (!entries.empty() && entries.back().kind == kind) {
            ++entries.back().count;
            return;
        }
        latest[kind].push_back(entries.size());
        entries.push_back({kind, 1});
    }

    void close(Kind kind)
    {
        if (latest[kind].empty())
            return; // nothing of that kind is open: the parser ignores the tag
        const size_t at = latest[kind].back();
        while (entries.size() > at + 1) {
            latest[entries.back().kind].pop_back();
            entries.pop_back();
        }
        if (--entries.back().count == 0) {
            latest[kind].pop_back();
            entries.pop_back();
        }
    }

    bool isOpen(Kind kind) const { return !latest[kind].empty(); }

private:
    struct Entry
    {
        Kind kind;
        qsizetype count;
    };
    std::vector<Entry> entries;
    std::vector<size_t> latest[3]; // per kind, the entries of that kind, innermost last
};

// The white space that rich text shows as one blank (the no-break space stays as it is).
// A title line is one paragraph, so the paragraph separator is a blank too.
bool collapses(QChar ch)
{
    return ch.isSpace() && ch != QChar(QChar::Nbsp);
}

// The document's frame marks, were they taken as text, would break the line into frames.
QChar shownChar(QChar ch)
{
    if (ch == QChar(0xFDD0) || ch == QChar(0xFDD1))
        return QChar(QChar::ReplacementCharacter);
    if (ch == QChar(QChar::ParagraphSeparator))
        return QChar(u' ');
    return ch;
}

} // namespace

QString displayRichText(const QString &storedLine)
{
    QString html;
    html.reserve(storedLine.size() + 16);
    walkStoredLine(
        storedLine,
        [&](QStringView text) {
            for (const QChar ch : text) {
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
                    html += shownChar(ch);
                }
            }
            return true;
        },
        [&](QStringView inner) {
            html += u'<';
            html += inner;
            html += u'>';
        });
    return html;
}

std::vector<StyledRun> displayRuns(const QString &storedLine, qsizetype maxChars)
{
    std::vector<StyledRun> runs;
    OpenPassages open;
    qsizetype kept = 0;
    bool afterSpace = true; // no blank at the start of the line
    const qsizetype limit = maxChars < 0 ? storedLine.size() : maxChars;

    const auto keep = [&](QStringView text) {
        const bool bold = open.isOpen(OpenPassages::Bold);
        const bool italic = open.isOpen(OpenPassages::Italic);
        const bool underline = open.isOpen(OpenPassages::Underline);
        StyledRun *run = nullptr;
        for (const QChar ch : text) {
            const bool space = collapses(ch);
            if (space && afterSpace)
                continue;
            if (kept >= limit) {
                // A high surrogate whose partner is cut off would draw as a box.
                if (run && run->text.back().isHighSurrogate()) {
                    run->text.chop(1);
                    if (run->text.isEmpty())
                        runs.pop_back();
                }
                return false;
            }
            afterSpace = space;
            if (!run) {
                if (runs.empty() || runs.back().bold != bold || runs.back().italic != italic
                    || runs.back().underline != underline)
                    runs.push_back({QString(), bold, italic, underline});
                run = &runs.back();
            }
            run->text += space ? QChar(u' ') : shownChar(ch);
            ++kept;
        }
        return true;
    };
    const auto tag = [&](QStringView inner) {
        const bool closing = inner.size() == 2;
        const QChar letter = inner.back();
        const OpenPassages::Kind kind = letter == u'b'   ? OpenPassages::Bold
                                        : letter == u'i' ? OpenPassages::Italic
                                                         : OpenPassages::Underline;
        if (closing)
            open.close(kind);
        else
            open.open(kind);
    };
    walkStoredLine(storedLine, keep, tag);
    return runs;
}
