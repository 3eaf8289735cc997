#include "OutsideFile.h"

#include "NativePath.h"

#include <QFile>

namespace {

constexpr qint64 kPiece = 64 * 1024;

// Rounded down to a tenth, so that a size is never shown larger than it is; whole
// numbers without the tenth ("1 MB", "1.5 MB", "300 KB"); below a kilobyte, in bytes.
QString sizeText(qint64 bytes)
{
    constexpr qint64 kb = 1024;
    constexpr qint64 mb = kb * 1024;
    if (bytes < kb)
        return QStringLiteral("%1 bytes").arg(bytes);
    const qint64 unit = bytes >= mb ? mb : kb;
    const qint64 tenths = bytes * 10 / unit;
    const QString number = tenths % 10 == 0
                               ? QString::number(tenths / 10)
                               : QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10);
    return number + (unit == mb ? QStringLiteral(" MB") : QStringLiteral(" KB"));
}

} // namespace

QString outsideFileTooLarge(qint64 bytes, qint64 maxBytes, const QString &what)
{
    QString shown = sizeText(bytes);
    if (shown == sizeText(maxBytes)) // just over the limit: the exact count tells them apart
        shown = QStringLiteral("%1 bytes").arg(bytes);
    return QStringLiteral("Too large for a %1: %2 (at most %3)")
        .arg(what, shown, sizeText(maxBytes));
}

QString outsideFileRefusal(const QString &path, qint64 maxBytes, const QString &what)
{
    // Asked of the file system, not of an open file: opening a pipe waits for a writer.
    const NativeKind kind = nativeKind(path);
    if (kind.isDir)
        return QStringLiteral("A folder, not a %1").arg(what);
    if (kind.exists && !kind.isFile)
        return QStringLiteral("Not a regular file (a device, a pipe or a socket)");

    QFile file;
    const QString error = openNativeForReading(file, path);
    if (!error.isEmpty())
        return error;
    if (file.size() > maxBytes)
        return outsideFileTooLarge(file.size(), maxBytes, what);
    return QString();
}

OutsideFileBytes readOutsideFile(const QString &path, qint64 maxBytes, const QString &what)
{
    OutsideFileBytes out;
    out.error = outsideFileRefusal(path, maxBytes, what);
    if (!out.error.isEmpty())
        return out;

    QFile file;
    out.error = openNativeForReading(file, path);
    if (!out.error.isEmpty())
        return out;
    out.bytes.reserve(qMin(file.size(), maxBytes));
    QByteArray piece(kPiece, Qt::Uninitialized);
    for (;;) {
        const qint64 n = file.read(piece.data(), kPiece);
        if (n < 0) {
            out.error = file.errorString();
            out.bytes.clear();
            return out;
        }
        if (n == 0)
            break;
        out.bytes.append(piece.constData(), n);
        if (out.bytes.size() > maxBytes) {
            out.error = outsideFileTooLarge(out.bytes.size(), maxBytes, what);
            out.bytes.clear();
            return out;
        }
    }
    return out;
}
