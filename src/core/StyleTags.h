#pragma once

#include <QString>

#include <vector>

// The text trimmed and stripped of <b>, </b>, <i>, </i>, <u>, </u> (in that
// order, case-sensitive), then of every override block "{\...}" that the
// display hides (an unclosed "{\" takes the rest of the line with it). Other
// tags and brackets stay. Line widths and character counts are measured on
// this text.
QString stripStyleTags(const QString &text);

// A stored title line as rich text that is safe to hand to QTextDocument: only
// the six style tags above are kept as markup; any other text between "<" and
// ">" is hidden, and so is an override block from "{\" to the next "}" (as
// SubRip files carry them: {\an8}, {\i1}); a "<" without a closing ">", or a
// "{\" without a closing "}", hides the rest of the line; every other
// character is escaped so that nothing else can be interpreted.
QString displayRichText(const QString &storedLine);

// A stretch of a line's shown text in one style.
struct StyledRun
{
    QString text;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const StyledRun &other) const
    {
        return bold == other.bold && italic == other.italic && underline == other.underline
               && text == other.text;
    }
};

// What the display shows of a stored line, as the rich-text document reads
// displayRichText(storedLine), but found in one pass: the shown text in runs of one style,
// neighbouring runs of the same style joined, no run empty. Hidden text goes by the rules
// of displayRichText. A closing tag ends the nearest open passage of its kind and every
// passage opened inside it; one with no open passage is ignored. White space shows as rich
// text shows it: a stretch of blanks, tabs, line ends and other spaces (not the no-break
// space) is one blank, and none stands at the start of the line.
// At most maxChars characters are kept (fewer, so as not to split a surrogate pair);
// scanning stops there, so a line of megabytes costs no more than its first maxChars
// shown characters and the tags before them. A negative maxChars keeps everything.
std::vector<StyledRun> displayRuns(const QString &storedLine, qsizetype maxChars = -1);
