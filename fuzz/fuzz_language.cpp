// Feeds arbitrary bytes to the language file reader, then looks a few keys up.
#include "LanguageTable.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    LanguageTable table;
    const LanguageTable::Outcome outcome = table.parse(bytes);
    if (!outcome.ok && outcome.error.isEmpty())
        __builtin_trap();
    if (table.codes().size() != table.texts().size())
        __builtin_trap();
    for (const QString &text : table.texts()) {
        if (text.size() > 2 * LanguageTable::TextLength)
            __builtin_trap();
    }

    const QString keys[] = {QStringLiteral("butOkOk"), QStringLiteral("noSuchKey"), QString()};
    for (const QString &key : keys)
        (void)table.text(key);
    if (!table.codes().isEmpty()) {
        const QString &first = table.codes().constFirst();
        if (table.text(first) != table.texts().constFirst())
            __builtin_trap();
    }
    return 0;
}
