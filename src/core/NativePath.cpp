/*
 * Turns a path that came in as text back into the bytes of a file name, then opens or examines
 * that file. The opener and the kind check both go through nativePath first and stop at its error,
 * so they agree on which file a text means. Folders are listed only when the text holds U+FFFD and
 * its plain encoding names nothing.
 */
#include "NativePath.h"

#include <QStringList>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr QChar kReplacement(0xFFFD);

bool existsNoFollow(const QByteArray &bytes)
{
    // lstat does not follow a link, so a dangling link still counts as a name that exists.
    struct stat st;
    return ::lstat(bytes.constData(), &st) == 0;
}

QString ambiguousName(const QString &component)
{
    return QStringLiteral("Several files are named %1 once their names are read as text; "
                          "rename the file to open it")
        .arg(component);
}

} // namespace

NativePath nativePath(const QString &path)
{
    NativePath out;
    out.bytes = QFile::encodeName(path);
    // A file name may really hold an encoded U+FFFD, so the literal name is tried first and wins
    // over any entry that merely reads alike.
    if (!path.contains(kReplacement) || existsNoFollow(out.bytes))
        return out;

    // Folder by folder: a component that reads right is kept as it is encoded, one with
    // U+FFFD is looked up among the entries of the folder found so far.
    const QStringList parts = path.split(QLatin1Char('/'));
    // For "/srv/x" the parts are "", "srv" and "x": the empty first part adds nothing, and the
    // slash put before "srv" makes the path absolute. If nothing is found yet, the path is
    // relative and "." is listed.
    QByteArray found;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString &part = parts.at(i);
        if (i > 0)
            found += '/';
        if (!part.contains(kReplacement)) {
            found += QFile::encodeName(part);
            continue;
        }
        const QByteArray folder = found.isEmpty() ? QByteArrayLiteral(".") : found;
        DIR *dir = ::opendir(folder.constData());
        if (!dir) {
            out.error = QStringLiteral("No such file or directory");
            return out;
        }
        QByteArray match;
        int matches = 0;
        while (const dirent *entry = ::readdir(dir)) {
            const QByteArray name(entry->d_name);
            if (QFile::decodeName(name) == part) {
                match = name;
                ++matches;
            }
        }
        ::closedir(dir);
        if (matches == 0) {
            out.error = QStringLiteral("No such file or directory");
            return out;
        }
        // The whole folder is read before this test, since a second entry reading alike makes the
        // choice ambiguous.
        if (matches > 1) {
            out.error = ambiguousName(part);
            return out;
        }
        found += match;
    }
    out.bytes = found;
    return out;
}

QString openNativeForReading(QFile &file, const QString &path)
{
    const NativePath native = nativePath(path);
    if (!native.error.isEmpty())
        return native.error;
    // Equal bytes mean the toolkit can open the text itself, and the file keeps its name;
    // otherwise only a descriptor opened by bytes reaches it.
    if (native.bytes == QFile::encodeName(path)) {
        file.setFileName(path);
        if (!file.open(QIODevice::ReadOnly))
            return file.errorString();
        return QString();
    }
    // Non-blocking, so that a pipe put in the file's place since the check never waits.
    const int fd = ::open(native.bytes.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return qt_error_string(errno);
    // With AutoCloseHandle the descriptor belongs to file once open succeeds; on failure it is
    // still ours to close.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return file.errorString();
    }
    return QString();
}

NativeKind nativeKind(const QString &path)
{
    NativeKind kind;
    const NativePath native = nativePath(path);
    struct stat st;
    // An unresolved or ambiguous name and a failed stat all give the same answer, with every flag
    // false.
    if (!native.error.isEmpty() || ::stat(native.bytes.constData(), &st) != 0)
        return kind;
    kind.exists = true;
    kind.isDir = S_ISDIR(st.st_mode);
    kind.isFile = S_ISREG(st.st_mode);
    return kind;
}
