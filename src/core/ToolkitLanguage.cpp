#include "ToolkitLanguage.h"

#include <QRegularExpression>

QLocale localeOfLanguageName(const QString &name)
{
    const QString wanted = name.trimmed();
    if (wanted.isEmpty())
        return QLocale::c();
    const QList<QLocale> all =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    // The language's own name first: "Español" must not wait for an English spelling.
    for (const QLocale &locale : all) {
        if (locale.language() != QLocale::C
            && locale.nativeLanguageName().compare(wanted, Qt::CaseInsensitive) == 0)
            return QLocale(locale.language());
    }
    for (const QLocale &locale : all) {
        if (locale.language() != QLocale::C
            && QLocale::languageToString(locale.language()).compare(wanted, Qt::CaseInsensitive)
                   == 0)
            return QLocale(locale.language());
    }
    // An ISO code: QLocale reads "fr" and "pt_BR", and falls back to C for anything else.
    static const QRegularExpression code(QStringLiteral("^[a-z]{2,3}([_-][A-Za-z]{2,4})?$"));
    if (code.match(wanted).hasMatch()) {
        const QLocale locale(wanted);
        if (locale.language() != QLocale::C)
            return locale;
    }
    return QLocale::c();
}
