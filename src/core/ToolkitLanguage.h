#pragma once

#include <QLocale>
#include <QString>

// The toolkit's own texts (the file chooser's columns and buttons, the colour and font
// choosers) come from its translation catalogues, chosen by locale. A language file names
// its language in its own words ("Français") or in English ("French"); this finds the
// locale of such a name, or an ISO code ("fr", "pt_BR"). QLocale::c() when nothing matches.
QLocale localeOfLanguageName(const QString &name);
