#include "LanguageTable.h"

#include "OutsideFile.h"

#include <QByteArrayView>
#include <QFileDevice>
#include <QIODevice>

namespace {

// Characters are counted as code points, so a cut never splits a surrogate pair.
qsizetype nextCharacter(const QString &s, qsizetype pos)
{
    if (pos + 1 < s.size() && s.at(pos).isHighSurrogate() && s.at(pos + 1).isLowSurrogate())
        return pos + 2;
    return pos + 1;
}

// The characters from..from+count-1 (counted from 0) of s; fewer when s is shorter.
QString characters(const QString &s, qsizetype from, qsizetype count)
{
    qsizetype pos = 0;
    for (qsizetype n = 0; n < from && pos < s.size(); ++n)
        pos = nextCharacter(s, pos);
    const qsizetype begin = pos;
    for (qsizetype n = 0; n < count && pos < s.size(); ++n)
        pos = nextCharacter(s, pos);
    return s.mid(begin, pos - begin);
}

qsizetype characterCount(const QString &s)
{
    qsizetype n = 0;
    for (qsizetype pos = 0; pos < s.size(); pos = nextCharacter(s, pos))
        ++n;
    return n;
}

// "[English]" gives "English": the first 19 characters, trimmed, less the brackets.
QString nameFromLine(const QString &line)
{
    const QString head = characters(line, 0, LanguageTable::KeyLength).trimmed();
    const qsizetype count = characterCount(head);
    if (count < 2)
        return QString();
    return characters(head, 1, count - 2);
}

} // namespace

LanguageTable::Outcome LanguageTable::parse(const QByteArray &bytes)
{
    QByteArrayView rest(bytes);
    // Editors on Windows often start a UTF-8 file with a byte-order mark; it is not
    // part of the name line.
    if (rest.startsWith("\xEF\xBB\xBF"))
        rest = rest.sliced(3);
    if (rest.trimmed().isEmpty())
        return {false, QStringLiteral("The file is empty.")};

    QString name;
    QStringList codes;
    QStringList texts;
    bool first = true;
    while (!rest.isEmpty()) {
        const qsizetype end = rest.indexOf('\n');
        const QByteArrayView raw = end < 0 ? rest : rest.first(end);
        rest = end < 0 ? QByteArrayView() : rest.sliced(end + 1);

        // Each line is decoded on its own: a broken byte spoils only its own line.
        const QString line = QString::fromUtf8(raw);
        if (first) {
            name = nameFromLine(line);
            first = false;
            continue;
        }
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty())
            continue;
        codes.append(characters(trimmed, 0, KeyLength).trimmed());
        texts.append(characters(trimmed, TextStart, TextLength).trimmed());
    }

    m_name = name;
    m_codes = codes;
    m_texts = texts;
    return {true, QString()};
}

LanguageTable::Outcome LanguageTable::read(QIODevice &device)
{
    if (!device.isReadable()) {
        const QString why = device.errorString();
        return {false, why.isEmpty() ? QStringLiteral("The file is not open for reading.") : why};
    }
    const QByteArray bytes = device.readAll();
    if (const auto *file = qobject_cast<QFileDevice *>(&device)) {
        if (file->error() != QFileDevice::NoError)
            return {false, file->errorString()};
    }
    return parse(bytes);
}

LanguageTable::Outcome LanguageTable::readFile(const QString &path)
{
    // The file may be anything an operator put beside the program: a pipe must not
    // block the start-up, nor a huge file fill the memory.
    const OutsideFileBytes file =
        readOutsideFile(path, MaxFileBytes, QStringLiteral("language file"));
    if (!file.error.isEmpty())
        return {false, file.error};
    return parse(file.bytes);
}

QString LanguageTable::lookup(const QStringList &codes, const QStringList &texts,
                              const QString &key)
{
    const qsizetype at = codes.indexOf(key);
    if (at < 0 || at >= texts.size())
        return key;
    return texts.at(at);
}
