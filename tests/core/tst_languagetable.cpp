/*
 * Checks how a language file is turned into a name and two parallel lists, codes and texts, and
 * how a text is then found by its key. The data functions build small files in memory, and the
 * test functions pass them to parse(), read() or readFile() and compare what the table holds
 * afterwards. The layout under test goes by character columns: after trimming, characters 1 to 19
 * are the key, character 20 is skipped and the text starts at 21. A reading that fails must give
 * an error and leave the earlier table as it was, so those tests load a good table first.
 */
#include "LanguageTable.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The first line is taken as the language name, whatever it says, so key lines need a line like
// this in front of them to be read as keys.
const QByteArray header = "[English]\n";

// A key padded with blanks to the given width, then the text.
QByteArray keyLine(const QByteArray &key, int width, const QByteArray &text)
{
    // The width is the column count before the text. For butOkOk, 7 bytes long, a width of 20 adds
    // 13 blanks and puts the text at character 21. A key longer than the width would get no
    // blanks, so callers keep it shorter.
    return key + QByteArray(width - key.size(), ' ') + text + '\n';
}

} // namespace

class tst_LanguageTable : public QObject
{
    Q_OBJECT

private slots:
    void nameLine_data();
    void nameLine();
    void keyLines_data();
    void keyLines();
    void lookup_data();
    void lookup();
    void unreadableInput_keepsPreviousTable_data();
    void unreadableInput_keepsPreviousTable();
    void missingFile_reportsSystemError();
    void readFile_readsFromDisk();
    void lookup_unequalLists_returnsKey();
};

void tst_LanguageTable::nameLine_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("name");

    QTest::newRow("brackets removed")
        << QByteArray("[Nederlands]\n") << QStringLiteral("Nederlands");
    // The carriage return has to go before the last character is dropped, or the name would keep
    // its closing bracket.
    QTest::newRow("CR LF") << QByteArray("[English]\r\nbutOkOk             OK\r\n")
                           << QStringLiteral("English");
    QTest::newRow("no line end") << QByteArray("[Dansk]") << QStringLiteral("Dansk");
    QTest::newRow("indented and trailing blanks")
        << QByteArray("   [Dansk]   \n") << QStringLiteral("Dansk");
    // The cut comes before the brackets are dropped. The first 19 characters are "[Nederlands
    // (Belgie", and losing the first and last of these leaves "Nederlands (Belgi".
    QTest::newRow("only the first 19 characters")
        << QByteArray("[Nederlands (Belgie)]\n") << QStringLiteral("Nederlands (Belgi");
    QTest::newRow("non-ASCII name") << QByteArray("[Français]\n") << QStringLiteral("Français");
    // The mark has to be skipped before the first character is dropped, otherwise the mark would
    // be what is lost and the bracket would stay in the name.
    QTest::newRow("byte-order mark skipped")
        << QByteArray("\xEF\xBB\xBF[Nederlands]\r\n") << QStringLiteral("Nederlands");
    // With one character there is nothing between a first and a last one, so the name is empty.
    // The reading still succeeds, as it does for the empty first line in the next row.
    QTest::newRow("single character") << QByteArray("[\nbutOkOk             OK\n") << QString();
    QTest::newRow("empty first line") << QByteArray("\nbutOkOk             OK\n") << QString();
    // The end characters are dropped without a look at what they are. The first 19 characters trim
    // to "butOkOk", which becomes "utOkO".
    QTest::newRow("first line is always the name")
        << QByteArray("butOkOk             OK\n") << QStringLiteral("utOkO");
}

void tst_LanguageTable::nameLine()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, name);

    LanguageTable table;
    const LanguageTable::Outcome outcome = table.parse(bytes);
    QVERIFY2(outcome.ok, qPrintable(outcome.error));
    QCOMPARE(table.name(), name);
}

void tst_LanguageTable::keyLines_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QStringList>("texts");

    const QByteArray longText(150, 'x');
    // Each byte that cannot be decoded is expected to turn into this character, so that the rest
    // of the line survives.
    const QByteArray replacement = "\xEF\xBF\xBD"; // U+FFFD in UTF-8

    QTest::newRow("key padded to 20") << keyLine("butOkOk", 20, "Oké") << QStringList {"butOkOk"}
                                      << QStringList {QStringLiteral("Oké")};
    // A width of 19 puts the O at character 20, the skipped column, so the text starts with its
    // second letter.
    QTest::newRow("character 20 is not read: 12 blanks lose a letter")
        << keyLine("butOkOk", 19, "Oké") << QStringList {"butOkOk"}
        << QStringList {QStringLiteral("ké")};
    // The indent is removed before the columns are counted. Otherwise the four blanks would push
    // the text from character 21 to 25.
    QTest::newRow("indented by blanks")
        << ("    " + keyLine("butOkOk", 20, "Oké")) << QStringList {"butOkOk"}
        << QStringList {QStringLiteral("Oké")};
    QTest::newRow("indented by a tab")
        << ("\t" + keyLine("butOkOk", 20, "OK")) << QStringList {"butOkOk"} << QStringList {"OK"};
    QTest::newRow("trailing blanks trimmed")
        << keyLine("butOkOk", 20, "OK   ") << QStringList {"butOkOk"} << QStringList {"OK"};
    QTest::newRow("CR LF line ends")
        << QByteArray("butYeYe             Yes\r\nbutNoNo             No\r\n")
        << QStringList {"butYeYe", "butNoNo"} << QStringList {"Yes", "No"};
    QTest::newRow("last line without line end")
        << QByteArray("butYeYe             Yes\nbutNoNo             No")
        << QStringList {"butYeYe", "butNoNo"} << QStringList {"Yes", "No"};
    // A key with no text is still an entry. Dropping it would make the lookup return the key
    // itself instead of an empty text.
    QTest::newRow("key without text")
        << QByteArray("diaHelp\n") << QStringList {"diaHelp"} << QStringList {QString()};
    QTest::newRow("blank lines skipped")
        << QByteArray("\n   \n\t\n\r\nbutYeYe             Yes\n\n\r\nbutNoNo             No\n\n")
        << QStringList {"butYeYe", "butNoNo"} << QStringList {"Yes", "No"};
    // Parsing does not merge equal keys, so the lists can hold a code twice. Which one counts is
    // settled in the lookup, where the first wins.
    QTest::newRow("duplicate keys kept in file order")
        << (keyLine("butOkOk", 20, "First") + keyLine("butNoNo", 20, "No")
            + keyLine("butOkOk", 20, "Second"))
        << QStringList {"butOkOk", "butNoNo", "butOkOk"} << QStringList {"First", "No", "Second"};
    QTest::newRow("bar and placeholder kept")
        << keyLine("FileProbWideMess", 20, "Line (%1) is too wide!|Continue anyway...")
        << QStringList {"FileProbWideMess"}
        << QStringList {"Line (%1) is too wide!|Continue anyway..."};
    QTest::newRow("text cut after 99 characters")
        << keyLine("butOkOk", 20, longText) << QStringList {"butOkOk"}
        << QStringList {QString(99, QLatin1Char('x'))};
    // The text is 1,048,576 bytes long, yet the result is the same 99 characters as for the line
    // of 150.
    QTest::newRow("huge line cut")
        << keyLine("butOkOk", 20, QByteArray(1 << 20, 'y')) << QStringList {"butOkOk"}
        << QStringList {QString(99, QLatin1Char('y'))};
    // The key takes a to s, the t falls on the skipped character 20, and u to z become the text.
    QTest::newRow("key longer than 19 characters")
        << QByteArray("abcdefghijklmnopqrstuvwxyz\n") << QStringList {"abcdefghijklmnopqrs"}
        << QStringList {"uvwxyz"};
    // Of the 200 letters, 19 go to the key, 1 is skipped, 99 go to the text and the last 81 are
    // dropped.
    QTest::newRow("key line without blanks is cut at the columns")
        << QByteArray(200, 'k') << QStringList {QString(19, QLatin1Char('k'))}
        << QStringList {QString(99, QLatin1Char('k'))};
    // The arrow is three bytes in UTF-8 but one character, so lines must be decoded before their
    // columns are counted.
    QTest::newRow("non-ASCII counted as characters")
        << keyLine("labGridFind", 20, "F3 → next") << QStringList {"labGridFind"}
        << QStringList {QStringLiteral("F3 → next")};
    // The limit counts whole characters. The 98 letters and the symbol make 99, although the
    // symbol takes two QChar units and the resulting string has a size of 100.
    QTest::newRow("character beyond 16 bits not split at the cut")
        << keyLine("butOkOk", 20, QByteArray(98, 'a') + "\xF0\x9F\x8E\xAD" + "zz")
        << QStringList {"butOkOk"}
        << QStringList {QString(98, QLatin1Char('a')) + QString::fromUtf8("\xF0\x9F\x8E\xAD")};
    // The literal is split after \xFE because a hex escape takes in as many hex digits as follow,
    // and the letter a is one of them.
    QTest::newRow("invalid UTF-8 spoils only its own line")
        << (keyLine("butYeYe", 20,
                    "J\xFF\xFE"
                    "a")
            + keyLine("butNoNo", 20, "Nee"))
        << QStringList {"butYeYe", "butNoNo"}
        << QStringList {QString::fromUtf8("J" + replacement + replacement + "a"), "Nee"};
    // \xC3 announces a second byte, and the next one is the line end. The decoder must not swallow
    // it, or the two lines would run together.
    QTest::newRow("truncated UTF-8 sequence at line end")
        << (keyLine("butYeYe", 20, "Ja\xC3") + keyLine("butNoNo", 20, "Nee"))
        << QStringList {"butYeYe", "butNoNo"}
        << QStringList {QString::fromUtf8("Ja" + replacement), "Nee"};
    // The explicit length of 3 is needed because a QByteArray made from a plain literal ends at
    // the first NUL.
    QTest::newRow("NUL byte stays in its line")
        << (keyLine("butYeYe", 20, QByteArray("J\0a", 3)) + keyLine("butNoNo", 20, "Nee"))
        << QStringList {"butYeYe", "butNoNo"}
        << QStringList {QString::fromUtf8(QByteArray("J\0a", 3)), "Nee"};
}

void tst_LanguageTable::keyLines()
{
    QFETCH(QByteArray, body);
    QFETCH(QStringList, codes);
    QFETCH(QStringList, texts);

    LanguageTable table;
    const LanguageTable::Outcome outcome = table.parse(header + body);
    QVERIFY2(outcome.ok, qPrintable(outcome.error));
    // The name is checked again here to show that no body, however damaged, changes what the first
    // line gave.
    QCOMPARE(table.name(), QStringLiteral("English"));
    // Entry i of one list belongs to entry i of the other, so the order and the length of both
    // matter, not just their contents.
    QCOMPARE(table.codes(), codes);
    QCOMPARE(table.texts(), texts);
}

void tst_LanguageTable::lookup_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");

    QTest::newRow("present") << "butNoNo"
                             << "Nee";
    QTest::newRow("first of two wins") << "butOkOk"
                                       << "Eerste";
    // An unknown key comes back as it was asked for, which gives the caller something to show and
    // makes the gap visible.
    QTest::newRow("missing key returns itself") << "noSuchKey"
                                                << "noSuchKey";
    QTest::newRow("case-sensitive") << "butnono"
                                    << "butnono";
    QTest::newRow("key with empty text") << "diaHelp"
                                         << "";
    // The table stores this key cut to its 19 characters, a to s, so the full 26 letters match
    // nothing and are returned unchanged.
    QTest::newRow("overlong key cannot be matched") << "abcdefghijklmnopqrstuvwxyz"
                                                    << "abcdefghijklmnopqrstuvwxyz";
    QTest::newRow("empty key") << ""
                               << "";
}

void tst_LanguageTable::lookup()
{
    QFETCH(QString, key);
    QFETCH(QString, text);

    LanguageTable table;
    // The sample holds one entry for each kind of row above: a repeated key, a key without text
    // and one that is too long. It also mixes both kinds of line end.
    const QByteArray bytes = "[Nederlands]\r\n" + keyLine("butOkOk", 20, "Eerste")
                             + keyLine("butNoNo", 20, "Nee") + keyLine("butOkOk", 20, "Tweede")
                             + "diaHelp\n" + "abcdefghijklmnopqrstuvwxyz\n";
    QVERIFY(table.parse(bytes).ok);
    QCOMPARE(table.text(key), text);
    // The static lookup works on copies of the two lists and must give the same answer as the
    // table's own text().
    QCOMPARE(LanguageTable::lookup(table.codes(), table.texts(), key), text);
}

void tst_LanguageTable::unreadableInput_keepsPreviousTable_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("openDevice");

    QTest::newRow("empty file") << QByteArray() << true;
    QTest::newRow("only a byte-order mark") << QByteArray("\xEF\xBB\xBF") << true;
    // Unlike an empty first line followed by keys, input with nothing but line ends or blanks
    // counts as unreadable.
    QTest::newRow("only line ends") << QByteArray("\n\r\n\n") << true;
    QTest::newRow("only white space") << QByteArray("  \t \r\n   ") << true;
    // The bytes are good here; the failure has to come from the device that was not opened.
    QTest::newRow("device not open") << (header + keyLine("butOkOk", 20, "Nope")) << false;
}

void tst_LanguageTable::unreadableInput_keepsPreviousTable()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, openDevice);

    LanguageTable table;
    QVERIFY(table.parse("[Nederlands]\n" + keyLine("butOkOk", 20, "Oké")).ok);

    // QBuffer works on the array it is given a pointer to and does not copy it, so bytes has to
    // outlive the buffer.
    QBuffer buffer(&bytes);
    if (openDevice)
        QVERIFY(buffer.open(QIODevice::ReadOnly));
    const LanguageTable::Outcome outcome = table.read(buffer);
    QVERIFY(!outcome.ok);
    QVERIFY(!outcome.error.isEmpty());
    // Name, codes and texts are checked together, since a reading that replaced just some of them
    // would leave a mixed table.
    QCOMPARE(table.name(), QStringLiteral("Nederlands"));
    QCOMPARE(table.codes(), QStringList {"butOkOk"});
    QCOMPARE(table.text("butOkOk"), QStringLiteral("Oké"));
}

void tst_LanguageTable::missingFile_reportsSystemError()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    LanguageTable table;
    QVERIFY(table.parse(header + keyLine("butOkOk", 20, "OK")).ok);

    const LanguageTable::Outcome outcome = table.readFile(dir.filePath("Kivra_Lang.txt"));
    QVERIFY(!outcome.ok);
    QVERIFY(!outcome.error.isEmpty());
    QCOMPARE(table.text("butOkOk"), QStringLiteral("OK"));
}

void tst_LanguageTable::readFile_readsFromDisk()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath("Kivra_Lang.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file is opened without the Text flag, so the bytes reach the disk as written. keyLine()
    // ends its line with a bare line feed, which is replaced to give the whole file CR LF.
    file.write("[Nederlands]\r\n" + keyLine("butOkOk", 20, "Oké").replace("\n", "\r\n"));
    // Closing flushes the written bytes; before that, readFile() could find an incomplete file.
    file.close();

    LanguageTable table;
    const LanguageTable::Outcome outcome = table.readFile(file.fileName());
    QVERIFY2(outcome.ok, qPrintable(outcome.error));
    QVERIFY(outcome.error.isEmpty());
    QCOMPARE(table.name(), QStringLiteral("Nederlands"));
    QCOMPARE(table.text("butOkOk"), QStringLiteral("Oké"));
}

void tst_LanguageTable::lookup_unequalLists_returnsKey()
{
    // Copies handed around separately may get out of step; a lookup must not read past them.
    const QStringList codes {"butYeYe", "butNoNo"};
    // The second code has no text at index 1, so its lookup gives the key back, just as for a key
    // that is missing.
    const QStringList texts {"Ja"};
    QCOMPARE(LanguageTable::lookup(codes, texts, "butYeYe"), QStringLiteral("Ja"));
    QCOMPARE(LanguageTable::lookup(codes, texts, "butNoNo"), QStringLiteral("butNoNo"));
}

QTEST_APPLESS_MAIN(tst_LanguageTable)
#include "tst_languagetable.moc"
