#pragma once

#include <QLocale>

// Puts the toolkit's own texts in the language of locale, from the catalogues the system
// keeps for it (Debian: qt6-translations-l10n); QLocale::c() or English takes them back to
// the toolkit's built-in English. Returns false when no catalogue for that language is
// installed: those texts then stay in English.
bool useToolkitTranslation(const QLocale &locale);
