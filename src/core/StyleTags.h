#pragma once

#include <QString>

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
