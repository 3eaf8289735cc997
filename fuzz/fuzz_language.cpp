// Feeds arbitrary bytes to the language file reader by every way in (the bytes, an open
// device, a file on disk), then looks a few keys up.
#include "LanguageTable.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

namespace {

void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

bool sameTable(const LanguageTable &a, const LanguageTable &b)
{
    return a.name() == b.name() && a.codes() == b.codes() && a.texts() == b.texts();
}

bool sameOutcome(const LanguageTable::Outcome &a, const LanguageTable::Outcome &b)
{
    return a.ok == b.ok && a.error == b.error;
}

// A table read before, which a failed reading must leave as it is.
LanguageTable earlierTable()
{
    LanguageTable table;
    require(table
                .parse(QByteArrayLiteral("[Earlier]\n"
                                         "butOkOk              OK\n"))
                .ok);
    return table;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    LanguageTable table;
    const LanguageTable::Outcome outcome = table.parse(bytes);
    require(outcome.ok || !outcome.error.isEmpty());
    require(table.codes().size() == table.texts().size());
    for (const QString &text : table.texts())
        require(text.size() <= 2 * LanguageTable::TextLength);

    const QString keys[] = {QStringLiteral("butOkOk"), QStringLiteral("noSuchKey"), QString()};
    for (const QString &key : keys)
        (void)table.text(key);
    if (!table.codes().isEmpty()) {
        const QString &first = table.codes().constFirst();
        require(table.text(first) == table.texts().constFirst());
    }

    // Over a table read before: on success the same table as from the bytes alone, on
    // failure the earlier table untouched.
    const LanguageTable earlier = earlierTable();
    LanguageTable over = earlier;
    require(sameOutcome(over.parse(bytes), outcome));
    require(sameTable(over, outcome.ok ? table : earlier));

    // An open device gives what the bytes give.
    QBuffer device;
    device.setData(bytes);
    require(device.open(QIODevice::ReadOnly));
    LanguageTable fromDevice = earlier;
    require(sameOutcome(fromDevice.read(device), outcome));
    require(sameTable(fromDevice, over));

    // A device not open for reading is refused with a reason, the table kept.
    QBuffer closed;
    closed.setData(bytes);
    LanguageTable unread = earlier;
    const LanguageTable::Outcome refused = unread.read(closed);
    require(!refused.ok && !refused.error.isEmpty());
    require(sameTable(unread, earlier));

    // So does the file, written as the program finds it beside itself.
    static QTemporaryDir dir;
    require(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Kivra_Lang.txt"));
    {
        QFile file(path);
        require(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        require(file.write(bytes) == bytes.size());
    }
    LanguageTable fromFile = earlier;
    const LanguageTable::Outcome read = fromFile.readFile(path);
    if (bytes.size() > LanguageTable::MaxFileBytes) {
        // Too large to be a language file: refused unread, the table kept.
        require(!read.ok && !read.error.isEmpty());
        require(sameTable(fromFile, earlier));
    } else {
        require(sameOutcome(read, outcome));
        require(sameTable(fromFile, over));
    }

    // A file that is not there is refused, the table kept.
    LanguageTable missing = earlier;
    const LanguageTable::Outcome none = missing.readFile(dir.filePath(QStringLiteral("none.txt")));
    require(!none.ok && !none.error.isEmpty());
    require(sameTable(missing, earlier));
    return 0;
}
