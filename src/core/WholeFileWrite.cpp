#include "WholeFileWrite.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

QString reasonOf(const QFileDevice &file, const QString &plain)
{
    return file.error() == QFileDevice::NoError || file.errorString().isEmpty()
               ? plain
               : file.errorString();
}

} // namespace

QString writeWholeFile(const QString &path, const QByteArray &bytes, QIODevice::OpenMode mode)
{
    QSaveFile file(path);
    // Unbuffered: every write reaches the system at once and its refusal comes back from
    // that write. QSaveFile's own buffer would hold a small file until commit(), which
    // renames even when that last flush fails.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered | mode))
        return reasonOf(file, QStringLiteral("The file could not be written."));
    // A full disk or a file-size limit first takes part of the bytes without an error;
    // asking again for the rest brings out the system's reason.
    qsizetype written = 0;
    while (written < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0) {
            const QString error =
                reasonOf(file, QStringLiteral("The file could not be written whole."));
            file.cancelWriting();
            return error;
        }
        written += qsizetype(n);
    }
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        const QString error =
            reasonOf(file, QStringLiteral("The file could not be written whole."));
        file.cancelWriting();
        return error;
    }
#ifdef Q_OS_UNIX
    // The bytes are on disk before the old file goes; QSaveFile ignores a failed sync.
    // A file system that cannot sync (EINVAL) keeps what it was given.
    if (::fsync(file.handle()) != 0 && errno != EINVAL && errno != EROFS) {
        const QString error = QString::fromLocal8Bit(std::strerror(errno));
        file.cancelWriting();
        return error;
    }
#endif
    if (!file.commit())
        return reasonOf(file, QStringLiteral("The file could not be written."));
    return QString();
}

QString writeLandingPath(const QString &path)
{
    QFileInfo info(path);
    // A link to nowhere: the write creates what it names. Links that loop lead nowhere too,
    // so the walk stops after as many steps as the system itself follows.
    for (int step = 0; step < 40 && info.isSymLink() && info.canonicalFilePath().isEmpty(); ++step)
        info.setFile(info.symLinkTarget());
    const QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    return pathInCanonicalFolder(info.filePath());
}

QString pathInCanonicalFolder(const QString &path)
{
    const QFileInfo info(path);
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? info.absoluteFilePath() : QDir(folder).filePath(info.fileName());
}

QString derivedFileRefusal(const QString &path, const QString &titleFile)
{
    if (QFileInfo(path).isSymLink())
        return QStringLiteral("It is a symbolic link; a file named after the title file is "
                              "never written through a link.");
    if (!titleFile.isEmpty() && writeLandingPath(path) == writeLandingPath(titleFile))
        return QStringLiteral("It is the title file itself.");
    return QString();
}

QString writeDerivedFile(const QString &path, const QString &titleFile, const QByteArray &bytes,
                         QIODevice::OpenMode mode)
{
    const QString refusal = derivedFileRefusal(path, titleFile);
    return refusal.isEmpty() ? writeWholeFile(path, bytes, mode) : refusal;
}
