#pragma once

#include <QString>

// Tool tips in the program's look and as plain text.
//
// A tip takes the style sheets of the widget it is shown for and of that widget's
// parents, and these win over the application's sheet whatever its selectors. A widget
// sheet whose rules reach its children ("background-color:...;" alone, or QWidget,
// QLabel rules) would therefore paint the tips of those children in its own colours;
// such a sheet carries the application's tip rule as well.

// The application's QToolTip rule: notice green, black text, 11 px in the system font.
QString toolTipRule();

// `sheet` with the tip rule after it; a sheet of bare declarations is first made the
// rule "* {...}", which is what the toolkit reads it as.
QString withToolTipRule(const QString &sheet);

// A tool tip that shows `text` as it is written: a tip that looks like markup would be
// read as rich text (an "<img src=...>" in a language text or a file name would be
// loaded), so such a text is escaped.
QString plainToolTip(const QString &text);

// The text a button is given so that it shows `text` as written: a lone "&" would be taken
// for a mnemonic, hidden, and would make Alt with the next letter press the button.
QString plainButtonText(const QString &text);
// What a button given plainButtonText(text) shows: text again.
QString shownButtonText(const QString &buttonText);
