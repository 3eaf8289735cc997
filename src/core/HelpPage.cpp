#include "HelpPage.h"

#include "OutsideFile.h"

#include <QFileInfo>
#include <QImage>
#include <QUrl>

namespace HelpPage {

QString decode(const QByteArray &bytes)
{
    QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);
    return QString::fromUtf8(view);
}

Choice choose(bool otherLanguage, const QString &otherPath, const QString &builtInPath)
{
    Choice choice;
    const QString what = QStringLiteral("help page");
    // A path that names nothing at all (not even a dangling link) is the quiet case.
    if (otherLanguage && !otherPath.isEmpty()
        && (QFileInfo::exists(otherPath) || QFileInfo(otherPath).isSymLink())) {
        const OutsideFileBytes page = readOutsideFile(otherPath, MaxFileBytes, what);
        if (page.error.isEmpty()) {
            choice.html = decode(page.bytes);
            choice.path = otherPath;
            return choice;
        }
        choice.refusal = page.error;
    }
    const OutsideFileBytes page = readOutsideFile(builtInPath, MaxFileBytes, what);
    choice.path = builtInPath;
    if (!page.error.isEmpty()) {
        choice.error = page.error;
        return choice;
    }
    choice.html = decode(page.bytes);
    return choice;
}

} // namespace HelpPage

bool HelpDocument::isBuiltInResource(const QUrl &name)
{
    if (name.scheme() == QLatin1String("qrc"))
        return true;
    // ":/Imag/x.png" parses as a relative URL whose path keeps the colon.
    return name.scheme().isEmpty() && name.path().startsWith(QLatin1String(":/"));
}

QVariant HelpDocument::loadResource(int type, const QUrl &name)
{
    if (isBuiltInResource(name))
        return QTextDocument::loadResource(type, name);
    // An image the document cannot fetch would be loaded from the file it names after
    // all, so it gets an empty picture instead.
    if (type == QTextDocument::ImageResource) {
        QImage blank(1, 1, QImage::Format_ARGB32);
        blank.fill(Qt::transparent);
        return blank;
    }
    return QVariant();
}
