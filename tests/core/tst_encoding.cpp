/*
 * Feeds small hand-made byte sequences, and a few large generated ones, to decodeTitleFile, and
 * checks the text, encoding, name, doubt and doubt line it reports. The same decoded results then
 * go to encodingProblemEntry, for the message shown to the user, and to the line functions, for
 * splitting and counting. Bytes outside ASCII take one of three routes in the tables: a byte-order
 * mark, UTF-8 with or without stray bytes, or a guessed code page. Lines are counted on the raw
 * bytes and on the decoded text, and both counts have to agree.
 */
#include "Encoding.h"
#include "TextLines.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

// Both types are used as QTest columns, whose values pass through Qt's meta-type system. The macro
// has to stand outside any namespace and ahead of the first addColumn or QFETCH that uses the
// type.
Q_DECLARE_METATYPE(TextEncoding)
Q_DECLARE_METATYPE(DecodedText::Doubt)

namespace {

using Doubt = DecodedText::Doubt;

// Gives the FF FE mark followed by the string's units as they lie in memory, so the low byte comes
// first on a little-endian host. size() counts 16-bit units, hence the factor of two: U+1F600 is a
// surrogate pair and becomes four bytes.
QByteArray utf16le(const QString &text)
{
    return QByteArray("\xFF\xFE")
           + QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
}

} // namespace

// Has no fields, so each row starts from its own bytes and can be run alone. QTest does not run a
// slot ending in _data as a test; it calls it to fill the table for the slot named before the
// suffix.
class tst_Encoding : public QObject
{
    Q_OBJECT
private slots:
    void decode_data();
    void decode();
    void codePage_data();
    void codePage();
    void largeFile_data();
    void largeFile();
    void windows1252_data();
    void windows1252();
    void problemEntry_data();
    void problemEntry();
    void splitLines_data();
    void splitLines();
};

void tst_Encoding::decode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<TextEncoding>("encoding");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Doubt>("doubt");
    QTest::addColumn<int>("doubtLine");

    const auto row = [](const char *name, const QByteArray &bytes, TextEncoding encoding,
                        const char *encodingName, const QString &text, Doubt doubt = Doubt::None,
                        int line = 0) {
        QTest::newRow(name) << bytes << encoding << QString::fromLatin1(encodingName) << text
                            << doubt << line;
    };
    const TextEncoding ascii = TextEncoding::Ascii;
    const TextEncoding utf8 = TextEncoding::Utf8;
    const TextEncoding mixed = TextEncoding::Utf8Mixed;

    row("empty file is ANSI", QByteArray(), ascii, "ANSI", QString());
    row("pure ASCII is ANSI", "Hello\\World\n", ascii, "ANSI", "Hello\\World\n");
    row("NUL bytes and UTF-8", QByteArray("a\0\xC3\xA9", 4), utf8, "UTF8",
        QStringLiteral("a\u0000\u00E9"));

    // Strict UTF-8 is UTF-8 with no entry.
    row("e acute", "caf\xC3\xA9\n", utf8, "UTF8", QStringLiteral("caf\u00E9\n"));
    row("euro sign", "5 \xE2\x82\xAC", utf8, "UTF8", QStringLiteral("5 \u20AC"));
    row("four-byte emoji", "\xF0\x9F\x98\x80", utf8, "UTF8", QStringLiteral("\U0001F600"));
    // The upper limit of UTF-8. One code point further is F4 90 80 80, which codePage_data expects
    // to be refused as UTF-8; likewise ED 9F BF below has its refused neighbour ED A0 80 there.
    row("highest code point U+10FFFF", "\xF4\x8F\xBF\xBF", utf8, "UTF8",
        QStringLiteral("\U0010FFFF"));
    row("last before the surrogates U+D7FF", "\xED\x9F\xBF", utf8, "UTF8",
        QStringLiteral("\uD7FF"));

    // A byte-order mark decides and is dropped.
    row("UTF-8 mark", "\xEF\xBB\xBFHello", utf8, "UTF8", "Hello");
    row("UTF-8 mark alone", "\xEF\xBB\xBF", utf8, "UTF8", QString());
    // Only the first mark is dropped; the second stays in the text as the character U+FEFF.
    row("UTF-8 mark before a second one", "\xEF\xBB\xBF\xEF\xBB\xBFx", utf8, "UTF8",
        QStringLiteral("\uFEFFx"));
    row("UTF-8 mark before invalid bytes", "\xEF\xBB\xBFok\n\xE9t\xE9", utf8, "UTF8",
        QStringLiteral("ok\n\u00E9t\u00E9"), Doubt::InvalidUtf8, 2);
    row("UTF-16 LE", utf16le(QStringLiteral("\u041F\u0440\u0438\n\U0001F600")),
        TextEncoding::Utf16LE, "UTF-16LE", QStringLiteral("\u041F\u0440\u0438\n\U0001F600"));
    row("UTF-16 BE", QByteArray("\xFE\xFF\x00h\x04\x10", 6), TextEncoding::Utf16BE, "UTF-16BE",
        QStringLiteral("h\u0410"));
    // FF FE 00 00 also begins with the UTF-16 LE mark. Tested in the other order, these bytes
    // would pass as UTF-16 text starting with a NUL, with U+1F600 broken into the units F600 and
    // 0001.
    row("UTF-32 LE, tested before UTF-16 LE", QByteArray("\xFF\xFE\0\0h\0\0\0\x00\xF6\x01\0", 12),
        TextEncoding::Utf32LE, "UTF-32LE", QStringLiteral("h\U0001F600"));
    row("UTF-32 BE", QByteArray("\0\0\xFE\xFF\0\0\0h\0\0\x04\x10", 12), TextEncoding::Utf32BE,
        "UTF-32BE", QStringLiteral("h\u0410"));
    row("UTF-16 LE mark alone", "\xFF\xFE", TextEncoding::Utf16LE, "UTF-16LE", QString());
    row("UTF-32 LE mark alone", QByteArray("\xFF\xFE\0\0", 4), TextEncoding::Utf32LE, "UTF-32LE",
        QString());
    row("UTF-16 cut off in its last unit", QByteArray("\xFF\xFEh\0\n\0i", 7), TextEncoding::Utf16LE,
        "UTF-16LE", QStringLiteral("h\n\uFFFD"), Doubt::InvalidUnits, 2);
    row("UTF-16 lone surrogate", QByteArray("\xFF\xFEh\0\n\0\n\0\x00\xD8i\0", 12),
        TextEncoding::Utf16LE, "UTF-16LE", QStringLiteral("h\n\n\uFFFDi"), Doubt::InvalidUnits, 3);
    // D83D and DE00 would form U+1F600 if they were adjacent. With x between them each half is
    // replaced on its own, and x survives.
    row("UTF-16 surrogate pair split by a character",
        QByteArray("\xFE\xFF\xD8\x3D\x00x\xDE\x00", 8), TextEncoding::Utf16BE, "UTF-16BE",
        QStringLiteral("\uFFFDx\uFFFD"), Doubt::InvalidUnits, 1);
    // 00 11 00 00 is U+110000, the first value past the Unicode range.
    row("UTF-32 above U+10FFFF", QByteArray("\0\0\xFE\xFF\0\x11\0\0", 8), TextEncoding::Utf32BE,
        "UTF-32BE", QStringLiteral("\uFFFD"), Doubt::InvalidUnits, 1);
    row("UTF-32 surrogate code point", QByteArray("\xFF\xFE\0\0\x00\xD8\0\0", 8),
        TextEncoding::Utf32LE, "UTF-32LE", QStringLiteral("\uFFFD"), Doubt::InvalidUnits, 1);

    // Mostly valid UTF-8: as many valid sequences as invalid bytes, or more.
    row("one stray Latin byte among UTF-8", "caf\xC3\xA9\nna\xEFve", mixed, "UTF8",
        QStringLiteral("caf\u00E9\nna\u00EFve"), Doubt::InvalidUtf8, 2);
    // Two valid sequences against one invalid byte, so the text stays UTF-8 and only the 92 is
    // read as windows-1252, giving U+2019.
    row("stray windows-1252 apostrophe", "\xC3\xA9t\xC3\xA9\nIt\x92s\n", mixed, "UTF8",
        QStringLiteral("\u00E9t\u00E9\nIt\u2019s\n"), Doubt::InvalidUtf8, 2);
    // The limit case of the rule: E2 82 lacks its third byte and counts as two invalid bytes
    // against two valid sequences, and a tie is still UTF-8. Each byte is converted by itself, E2
    // to U+00E2 and 82 to U+201A.
    row("sequence cut off at the end kept as windows-1252", "\xC3\xA9\xC3\xA9 5 \xE2\x82", mixed,
        "UTF8", QStringLiteral("\u00E9\u00E9 5 \u00E2\u201A"), Doubt::InvalidUtf8, 1);
    row("undefined windows-1252 byte stays a C1 control", "\xC3\xA9 \x81", mixed, "UTF8",
        QStringLiteral("\u00E9 \u0081"), Doubt::InvalidUtf8, 1);
    // E2 announces three bytes, but x cannot continue the sequence. E2 and 82 fall back to
    // windows-1252 one by one, and x must not be swallowed with them.
    row("lead byte before ASCII taken alone", "\xC3\xA9\xC3\xA9\xE2\x82x", mixed, "UTF8",
        QStringLiteral("\u00E9\u00E9\u00E2\u201Ax"), Doubt::InvalidUtf8, 1);
    row("line of the first invalid byte in a CR-only file", "\xC3\xA9\r\r\xE9", mixed, "UTF8",
        QStringLiteral("\u00E9\r\r\u00E9"), Doubt::InvalidUtf8, 3);
}

void tst_Encoding::decode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(TextEncoding, encoding);
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(Doubt, doubt);
    QFETCH(int, doubtLine);

    const DecodedText decoded = decodeTitleFile(bytes);
    QCOMPARE(decoded.text, text);
    QCOMPARE(decoded.encoding, encoding);
    QCOMPARE(decoded.name, name);
    QCOMPARE(decoded.doubt, doubt);
    QCOMPARE(decoded.doubtLine, doubtLine);
    // Holds for the rows of this table only: a guessed code page also counts as ANSI but carries
    // the page's own name, as codePage checks.
    QCOMPARE(isAnsi(decoded.encoding), name == u"ANSI");
    // The byte overload has to come to the same count without being given the decoded text, so the
    // marked UTF-16 and UTF-32 rows test its handling of unit width as well.
    QCOMPARE(countTextLines(bytes), countTextLines(decoded.text));
}

// Bytes that are not UTF-8 are read in the code page a detector names; which page that
// is for a few bytes is the detector's affair, so these rows pin what the rule around it
// decides.
void tst_Encoding::codePage_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("name"); // empty: whatever the detector names
    QTest::addColumn<QString>("text"); // empty: not compared
    QTest::addColumn<int>("doubtLine");

    QTest::newRow("Latin1 e acute") << QByteArray("caf\xE9") << QString() << QString() << 1;
    QTest::newRow("windows-1252 apostrophe read as such")
        << QByteArray("1\n00:00:01,000 --> 00:00:02,000\nIt\x92s\n") << "windows-1252"
        << QStringLiteral("1\n00:00:01,000 --> 00:00:02,000\nIt\u2019s\n") << 3;
    QTest::newRow("no detector answer: windows-1252 with its C1 controls")
        << QByteArray("a\x81z") << "windows-1252" << QStringLiteral("a\u0081z") << 1;
    QTest::newRow("undefined bytes alone") << QByteArray("\x81\x8D\x8F\x90\x9D") << "windows-1252"
                                           << QStringLiteral("\u0081\u008D\u008F\u0090\u009D") << 1;
    // The literal is split because a, b and c are hex digits and would otherwise be taken into the
    // \xEF escape.
    QTest::newRow("first byte EF without the rest of a mark") << QByteArray("\xEF"
                                                                            "abc")
                                                              << QString() << QString() << 1;
    // C3 starts a two-byte UTF-8 sequence, but a space cannot continue it, so the file holds no
    // valid sequence at all.
    QTest::newRow("French with C3 as Latin1 A tilde")
        << QByteArray("\xC3 la carte") << "windows-1252" << QStringLiteral("\u00C3 la carte") << 1;
    QTest::newRow("Latin1 byte 9C is oe") << QByteArray("c\x9C"
                                                        "ur")
                                          << "windows-1252" << QStringLiteral("c\u0153ur") << 1;
    QTest::newRow("line of the first byte of 0x80 or above")
        << QByteArray("one\ntwo\r\nthr\xE9\xE9 \xE0 \xE9t\xE9\n") << QString() << QString() << 3;
    QTest::newRow("line in a CR-only file")
        << QByteArray("one\rtwo\r\xE9t\xE9 \xE0 l\xE0\r") << QString() << QString() << 3;
    // One valid sequence, C3 A9, against the stray bytes E8, FB and E9. The invalid bytes
    // outnumber the sequences, so the whole file goes to a code page, including the C3 A9.
    QTest::newRow("two invalid bytes for one sequence: not mostly UTF-8")
        << QByteArray("caf\xC3\xA9 cr\xE8me br\xFBl\xE9") << QString() << QString() << 1;
    QTest::newRow("overlong slash C0 AF") << QByteArray("\xC0\xAF") << QString() << QString() << 1;
    QTest::newRow("surrogate D800 in UTF-8 form")
        << QByteArray("\xED\xA0\x80") << QString() << QString() << 1;
    QTest::newRow("above U+10FFFF in UTF-8 form")
        << QByteArray("\xF4\x90\x80\x80") << QString() << QString() << 1;
    QTest::newRow("truncated two-byte sequence alone")
        << QByteArray("caf\xC3") << QString() << QString() << 1;
    // F5 can never start a UTF-8 sequence, so strict decoding has already failed when the detector
    // is asked. Taking UTF-8 from it would contradict that; windows-1252 is used instead, giving
    // U+00F5 and three euro signs.
    QTest::newRow("an answer of UTF-8 is no answer")
        << QByteArray("\xF5\x80\x80\x80") << "windows-1252"
        << QStringLiteral("\u00F5\u20AC\u20AC\u20AC") << 1;
}

void tst_Encoding::codePage()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(int, doubtLine);

    const DecodedText decoded = decodeTitleFile(bytes);
    QCOMPARE(decoded.encoding, TextEncoding::CodePage);
    QVERIFY(isAnsi(decoded.encoding));
    QCOMPARE(decoded.doubt, Doubt::GuessedCodePage);
    QCOMPARE(decoded.doubtLine, doubtLine);
    QVERIFY(!decoded.name.isEmpty());
    // Those two names are kept for files whose encoding is not guessed; a guessed page must show
    // its own.
    QVERIFY(decoded.name != u"ANSI" && decoded.name != u"UTF8");
    // An empty column means the answer is left to the detector, so it is not compared.
    if (!name.isEmpty())
        QCOMPARE(decoded.name, name);
    if (!text.isEmpty())
        QCOMPARE(decoded.text, text);
    // Whatever the page, no byte is lost and ASCII stays ASCII.
    QVERIFY(!decoded.text.isEmpty());
    QCOMPARE(countTextLines(bytes), countTextLines(decoded.text));
    // The name given can be decoded with again.
    if (decoded.name != u"windows-1252") {
        QStringDecoder again(decoded.name.toLatin1().constData());
        QVERIFY2(again.isValid(), qPrintable(decoded.name));
    }
}

// Of a large file the detector reads only the lines that hold non-ASCII bytes, and only
// so many of them.
void tst_Encoding::largeFile_data()
{
    QTest::addColumn<QByteArray>("encoding");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("doubtLine");

    const QString russian = QStringLiteral("Добрый вечер. Где мой брат? Он ушёл домой.");
    QString prologue;
    for (int i = 0; i < 20000; ++i)
        prologue += QStringLiteral("Act one, scene %1\n").arg(i);
    QString lines;
    for (int i = 0; i < 5000; ++i)
        lines += russian + u'\n';
    QTest::newRow("Russian after a long ASCII prologue")
        << QByteArray("KOI8-R") << prologue + lines << 20001;
    QString oneLine;
    for (int i = 0; i < 5000; ++i)
        oneLine += russian + u' ';
    // Without line ends the whole file is one non-ASCII line, so choosing lines alone does not
    // shorten what the detector would read.
    QTest::newRow("one long line") << QByteArray("windows-1251") << oneLine << 1;
    QTest::newRow("CR-only lines")
        << QByteArray("windows-1251") << QString(lines).replace(u'\n', u'\r') << 1;
}

void tst_Encoding::largeFile()
{
    QFETCH(QByteArray, encoding);
    QFETCH(QString, text);
    QFETCH(int, doubtLine);
    QStringEncoder encoder(encoding.constData());
    const QByteArray bytes = encoder.encode(text);
    // Guards the premise of the test. The Russian sentence and its separator make 43 characters,
    // one byte each in these pages, so 5000 repeats give 215000 bytes against a limit of 204800.
    // Shortening the sentence or the loops can break this check.
    QVERIFY(bytes.size() > 200 * 1024);
    const DecodedText decoded = decodeTitleFile(bytes);
    QCOMPARE(decoded.name, QString::fromLatin1(encoding));
    QCOMPARE(decoded.text, text);
    QCOMPARE(decoded.doubtLine, doubtLine);
}

void tst_Encoding::windows1252_data()
{
    // Both columns are int because the hex literals below are; QTest insists that a value has
    // exactly its column's type.
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("character");
    QTest::newRow("ASCII") << 0x41 << 0x41;
    QTest::newRow("euro sign") << 0x80 << 0x20AC;
    // 81, 8D, 8F, 90 and 9D have no character in windows-1252 and keep their own number as a C1
    // control, so that no byte is lost.
    QTest::newRow("undefined 81") << 0x81 << 0x81;
    QTest::newRow("low quote") << 0x82 << 0x201A;
    QTest::newRow("ellipsis") << 0x85 << 0x2026;
    QTest::newRow("OE") << 0x8C << 0x152;
    QTest::newRow("undefined 8D") << 0x8D << 0x8D;
    QTest::newRow("undefined 8F") << 0x8F << 0x8F;
    QTest::newRow("undefined 90") << 0x90 << 0x90;
    QTest::newRow("apostrophe") << 0x92 << 0x2019;
    QTest::newRow("em dash") << 0x97 << 0x2014;
    QTest::newRow("oe") << 0x9C << 0x153;
    QTest::newRow("undefined 9D") << 0x9D << 0x9D;
    QTest::newRow("Y diaeresis") << 0x9F << 0x178;
    // From A0 upwards the code point equals the byte; only 80 to 9F needs a mapping of its own.
    QTest::newRow("no-break space") << 0xA0 << 0xA0;
    QTest::newRow("e acute") << 0xE9 << 0xE9;
    QTest::newRow("y diaeresis") << 0xFF << 0xFF;
}

void tst_Encoding::windows1252()
{
    QFETCH(int, byte);
    QFETCH(int, character);
    QCOMPARE(int(windows1252Char(static_cast<unsigned char>(byte)).unicode()), character);
    // The same as the toolkit's windows-1252 decoder.
    QStringDecoder toolkit("windows-1252");
    // Separates a decoder that could not be made from a character that differs.
    QVERIFY(toolkit.isValid());
    QCOMPARE(toolkit.decode(QByteArray(1, char(byte))), QString(QChar(char16_t(character))));
}

void tst_Encoding::problemEntry_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("entry");

    QTest::newRow("ASCII has none") << QByteArray("plain\n") << QString();
    QTest::newRow("UTF-8 has none") << QByteArray("\xC3\xA9") << QString();
    QTest::newRow("a marked file has none")
        << utf16le(QStringLiteral("\u05E9\u05DC\u05D5\u05DD")) << QString();
    QTest::newRow("guessed code page") << QByteArray("a\n\x81")
                                       << QStringLiteral("|File line 2 - Encoding \u00B7 read as "
                                                         "windows-1252 (guessed)");
    QTest::newRow("invalid UTF-8")
        << QByteArray("\xC3\xA9\n\n\xE9")
        << QStringLiteral(
               "|File line 3 - Encoding \u00B7 invalid UTF-8 bytes read as windows-1252");
    QTest::newRow("invalid UTF-16")
        << QByteArray("\xFE\xFF\0a\0", 5)
        << QStringLiteral(
               "|File line 1 - Encoding \u00B7 invalid UTF-16BE data replaced by U+FFFD");
}

void tst_Encoding::problemEntry()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, entry);
    const DecodedText decoded = decodeTitleFile(bytes);
    QCOMPARE(encodingProblemEntry(decoded), entry);

    // Texts from a language table, with the placeholders anywhere or missing.
    EncodingProblemTexts texts;
    // %1 stands for the line and %2 for the encoding name, in whatever order a translation needs.
    // The leading bar is not part of these texts; it is added to the result.
    texts.guessed = QStringLiteral("%2? (%1)");
    texts.invalidUtf8 = QStringLiteral("bad bytes");
    texts.invalidUnits = QStringLiteral("%2 %1 %2");
    const QString translated = encodingProblemEntry(decoded, texts);
    // Whether there is an entry depends on the doubt alone, never on the texts supplied.
    QCOMPARE(translated.isEmpty(), entry.isEmpty());
    // The literals below carry the line and name of the single row with that doubt. A new row with
    // another line or encoding needs its own expected text.
    if (decoded.doubt == Doubt::GuessedCodePage)
        QCOMPARE(translated, QStringLiteral("|windows-1252? (2)"));
    if (decoded.doubt == Doubt::InvalidUtf8)
        QCOMPARE(translated, QStringLiteral("|bad bytes"));
    if (decoded.doubt == Doubt::InvalidUnits)
        QCOMPARE(translated, QStringLiteral("|UTF-16BE 1 UTF-16BE"));
}

void tst_Encoding::splitLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    // A stream reading a file of a byte-order mark alone sees one empty line, and one
    // reading CR-only line ends sees one long line; the readers see none, and lines
    // ended by CR; the progress bar counts what the readers read.
    QTest::addColumn<bool>("sameAsStream");

    QTest::newRow("empty") << QByteArray() << QStringList() << true;
    QTest::newRow("byte-order mark only") << QByteArray("\xEF\xBB\xBF") << QStringList() << false;
    QTest::newRow("one line without end") << QByteArray("a") << QStringList {"a"} << true;
    QTest::newRow("one line with end") << QByteArray("a\n") << QStringList {"a"} << true;
    // A line end closes a line and does not open another, so one line feed gives one empty line,
    // not two.
    QTest::newRow("single line end") << QByteArray("\n") << QStringList {""} << true;
    QTest::newRow("two empty lines") << QByteArray("\n\n") << QStringList {"", ""} << true;
    QTest::newRow("CR LF line ends") << QByteArray("a\r\nb\r\n") << QStringList {"a", "b"} << true;
    // The line feed makes this an LF file, where a CR is no separator, yet a CR at the very end is
    // still stripped from the last line. The row "a\rb\nc" shows the opposite case, a CR kept
    // inside a line.
    QTest::newRow("lone trailing CR") << QByteArray("a\nb\r") << QStringList {"a", "b"} << true;
    QTest::newRow("empty line in between")
        << QByteArray("X\\Y\n\nZ") << QStringList {"X\\Y", "", "Z"} << true;
    QTest::newRow("CR inside a line of an LF file stays")
        << QByteArray("a\rb\nc") << QStringList {"a\rb", "c"} << true;
    QTest::newRow("CR-only line ends") << QByteArray("a\rb\r") << QStringList {"a", "b"} << false;
    QTest::newRow("CR-only without a final end")
        << QByteArray("a\r\rb") << QStringList {"a", "", "b"} << false;
    QTest::newRow("a lone CR is one empty line") << QByteArray("\r") << QStringList {""} << false;
    QTest::newRow("CR-only in UTF-16")
        << utf16le(QStringLiteral("\u0410\r\u0411\r")) << QStringList {"\u0410", "\u0411"} << false;
    QTest::newRow("CR LF in UTF-32 BE")
        << QByteArray("\0\0\xFE\xFF\0\0\0a\0\0\0\r\0\0\0\n\0\0\0b", 20) << QStringList {"a", "b"}
        << false;
    // In little-endian order these units are the bytes 0A 01 0D 0D. A count that looked for single
    // bytes would find line ends here; whole units have to be compared.
    QTest::newRow("UTF-16 unit that is a line end in its low byte only")
        << utf16le(QStringLiteral("\u010A\u0D0D")) << QStringList {"\u010A\u0D0D"} << false;
    // The half unit after the line feed is a line of its own holding U+FFFD, and the byte count
    // has to include it.
    QTest::newRow("cut-off UTF-16 unit after a line end") << QByteArray("\xFF\xFE"
                                                                        "a\0\n\0b",
                                                                        7)
                                                          << QStringList {"a", "\uFFFD"} << false;
}

void tst_Encoding::splitLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    const QString text = decodeTitleFile(bytes).text;
    QCOMPARE(splitTextLines(text), lines);
    QCOMPARE(countTextLines(text), lines.size());
    QCOMPARE(countTextLines(bytes), lines.size());
    // Every line is where textLineAt places its first character.
    TextLineCursor cursor(text);
    QStringView line;
    // n follows the cursor from 1, the numbering textLineAt uses. The subtraction gives an offset
    // only because the line is a view into text, so text must stay alive and unchanged during the
    // loop.
    for (int n = 1; cursor.next(line); ++n) {
        // An empty line has no first character to look up, but n still moves on past it.
        if (!line.isEmpty())
            QCOMPARE(textLineAt(text, line.data() - text.data()), n);
    }
    // Fetched only here, so the rows that differ from a stream have already been through every
    // check above.
    QFETCH(bool, sameAsStream);
    if (!sameAsStream)
        return;

    // The progress bar's count agrees with a text-mode stream reading the file.
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("lines.txt")));
    // Opened without the Text flag, so that the bytes reach the disk unchanged on platforms that
    // would write LF as CR LF. Closing flushes them before the file is opened again for reading,
    // this time in text mode.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream stream(&file);
    int streamed = 0;
    while (!stream.atEnd()) {
        stream.readLine();
        ++streamed;
    }
    QCOMPARE(countTextLines(bytes), streamed);
}

// Creates no application object. A test added here that needs one, such as for an event loop,
// needs a different main macro.
QTEST_APPLESS_MAIN(tst_Encoding)
#include "tst_encoding.moc"
