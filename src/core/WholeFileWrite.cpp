#include "WholeFileWrite.h"

#include <QSaveFile>

QString writeWholeFile(const QString &path, const QByteArray &bytes, QIODevice::OpenMode mode)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | mode))
        return file.errorString().isEmpty() ? QStringLiteral("The file could not be written.")
                                            : file.errorString();
    // A full disk first takes part of the bytes without an error, and QSaveFile would
    // commit the shortened file; asking again for the rest brings out the system's reason.
    qsizetype written = 0;
    while (written < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0) {
            const QString error = file.error() != QFileDevice::NoError
                                      ? file.errorString()
                                      : QStringLiteral("The file could not be written whole.");
            file.cancelWriting();
            return error;
        }
        written += qsizetype(n);
    }
    if (!file.commit())
        return file.errorString().isEmpty() ? QStringLiteral("The file could not be written.")
                                            : file.errorString();
    return QString();
}
