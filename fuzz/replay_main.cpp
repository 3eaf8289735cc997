// Replays every file of the folders (or files) given on the command line through
// the harness, for compilers without libFuzzer.
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

static void replay(const QString &path)
{
    // The path is opened read-only, so replaying never alters the inputs; one that fails to open
    // is reported and skipped.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return;
    }
    const QByteArray bytes = f.readAll();
    // An empty file goes through as size 0 with a non-null pointer. A failed check in the harness
    // aborts the whole process, so the replay stops at the first input that breaks a rule.
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(bytes.constData()),
                           static_cast<size_t>(bytes.size()));
}

int main(int argc, char **argv)
{
    int count = 0;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        // Folders are walked with their subfolders; anything else goes straight to replay, which
        // reports a path that does not exist.
        if (QFileInfo(arg).isDir()) {
            QDirIterator it(arg, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                replay(it.next());
                ++count;
            }
        } else {
            replay(arg);
            ++count;
        }
    }
    std::printf("replayed %d inputs\n", count);
    return 0;
}
