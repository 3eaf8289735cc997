/*
 * Builds an ordered folder list and tests it anew at each lookup, so a file added while the
 * program runs is found.
 */
#include "DataFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QStringList otherLanguageFolders()
{
    QStringList folders {QStringLiteral(".")};
    // Without an application object there is no executable folder to go by.
    if (QCoreApplication::instance()) {
        const QString bin = QCoreApplication::applicationDirPath();
        // An executable in /usr/bin gives /usr/share/kivra.
        folders << QDir::cleanPath(bin + QStringLiteral("/../share/kivra")) << bin;
    }
    return folders;
}

QString otherLanguageFile(const QString &fileName)
{
    for (const QString &folder : otherLanguageFolders()) {
        const QString path = folder + QLatin1Char('/') + fileName;
        if (QFileInfo(path).isFile())
            return path;
    }
    return QStringLiteral("./") + fileName;
}

bool otherLanguageFileExists(const QString &fileName)
{
    // Tested again because the lookup returns a path even when no folder holds the file.
    return QFileInfo(otherLanguageFile(fileName)).isFile();
}
