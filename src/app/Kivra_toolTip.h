#pragma once

#include <QString>

// A tool tip that shows `text` as it is written: a tip that looks like markup would be
// read as rich text (an "<img src=...>" in a language text or a file name would be
// loaded), so such a text is escaped.
QString plainToolTip(const QString &text);
