#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QIODevice;

// The interface texts of one language: the language's name from the first line and
// two parallel lists, the keys and their texts, in the order of the file.
class LanguageTable
{
public:
    // Layout of a key line: the key in characters 1..19, character 20 unread,
    // the text in characters 21..119.
    static constexpr int KeyLength = 19;
    static constexpr int TextStart = 20;
    static constexpr int TextLength = 99;
    // A full table is some 30 KB; a file larger than this is refused unread.
    static constexpr qint64 MaxFileBytes = 1024 * 1024;

    struct Outcome
    {
        bool ok = false;
        QString error; // why the input gave no table; empty when ok
    };

    // Each of these replaces the table only when the input can be read; on failure
    // the table stays as it was, so the interface keeps the texts it has.
    Outcome parse(const QByteArray &bytes);
    Outcome read(QIODevice &device); // the device must be open for reading
    Outcome readFile(const QString &path); // refuses what outsideFileRefusal() refuses

    QString name() const { return m_name; }
    const QStringList &codes() const { return m_codes; }
    const QStringList &texts() const { return m_texts; }

    // The text of the key in this table, or the key itself when it is missing.
    QString text(const QString &key) const { return lookup(m_codes, m_texts, key); }

    // The text of the first entry of codes equal to key, or the key itself.
    static QString lookup(const QStringList &codes, const QStringList &texts, const QString &key);

private:
    QString m_name;
    QStringList m_codes;
    QStringList m_texts;
};
