#include "Kivra_toolkitTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

bool useToolkitTranslation(const QLocale &locale)
{
    // One translator for the whole run, owned by the application object.
    static QPointer<QTranslator> translator;
    if (!translator)
        translator = new QTranslator(QCoreApplication::instance());
    QCoreApplication::removeTranslator(translator);
    if (locale.language() == QLocale::C || locale.language() == QLocale::English)
        return true;
    // "qt_<lang>" gathers every module's catalogue; "qtbase_<lang>" alone holds the file,
    // colour and font choosers where a system ships no gathering catalogue.
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const QString &catalogue : {QStringLiteral("qt"), QStringLiteral("qtbase")}) {
        if (translator->load(locale, catalogue, QStringLiteral("_"), folder)) {
            QCoreApplication::installTranslator(translator);
            return true;
        }
    }
    return false;
}
