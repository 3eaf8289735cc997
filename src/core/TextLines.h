#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The lines of a decoded title file, read the way a text-mode stream reads them:
// CR LF ends a line like LF, a CR at the very end is dropped, and a final line
// end does not start another line. An empty text has no lines.
QStringList splitTextLines(const QString &text);

// The same lines as views into text, which must outlive them.
QList<QStringView> splitTextLineViews(QStringView text);

// The number of lines splitTextLines gives for these bytes, without decoding
// them: the range of the progress bar. A leading byte-order mark is no line.
int countTextLines(const QByteArray &bytes);
