/*
 * Feeds byte strings and fixture files to decodeTitleFile and compares the text, encoding, name,
 * doubt and doubtful line that come back. Qt Test runs a slot once for every row that the slot of
 * the same name ending in _data adds, so a column's name and type must match the QFETCH that reads
 * it. Smaller steps of the decoding, such as codePageForAnswer, unmarkedUnitForm and
 * windows1252Char, are also called directly, which pins a rule without depending on what the
 * detector answers. Many slots check in addition that countTextLines gives one number for the raw
 * bytes and for the decoded text. The fixtures are looked up below KIVRA_TEST_DATA, which the
 * build has to define as a string literal.
 */
#include "Encoding.h"
#include "TextLines.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

// Table columns travel as QVariant, so both enums need a metatype before addColumn and QFETCH can
// use them.
Q_DECLARE_METATYPE(TextEncoding)
Q_DECLARE_METATYPE(DecodedText::Doubt)

namespace {

using Doubt = DecodedText::Doubt;

// Copies the string's own memory behind the mark, so the units come in the host's byte order,
// which must be little-endian to agree with FF FE. The size counts UTF-16 units, hence two bytes
// for each; a character beyond U+FFFF gives four.
QByteArray utf16le(const QString &text)
{
    return QByteArray("\xFF\xFE")
           + QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
}

// The text in UTF-16 or UTF-32 of that order, without a byte-order mark.
QByteArray units(const QString &text, int width, bool bigEndian)
{
    QByteArray out;
    // Width 2 takes the string's UTF-16 units as they are, so a surrogate pair stays two entries
    // (U+1F600 gives D83D, DE00). Width 4 takes whole code points, so the same character is the
    // single entry 1F600.
    QList<uint> points;
    if (width == 2) {
        for (const QChar c : text)
            points.append(c.unicode());
    } else {
        points = text.toUcs4();
    }
    for (const uint u : points) {
        // The shift picks which byte goes out first. For U+2019 at width 2, big-endian shifts by 8
        // and then 0 and writes 20 19; little-endian shifts by 0 and then 8 and writes 19 20.
        for (int k = 0; k < width; ++k)
            out += char((u >> (8 * (bigEndian ? width - 1 - k : k))) & 0xFF);
    }
    return out;
}

QByteArray fixture(const QString &name)
{
    QFile file(QStringLiteral(KIVRA_TEST_DATA "/encoding/") + name);
    // QVERIFY would return without a value, which a function returning QByteArray can't do, so a
    // fixture that can't be opened ends the whole run.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}

} // namespace

// Slots ending in _data are not tests of their own: Qt Test pairs them with the slot they are
// named after, so the two have to be renamed together.
class tst_Encoding : public QObject
{
    Q_OBJECT
private slots:
    void decode_data();
    void decode();
    void codePage_data();
    void codePage();
    void realFiles_data();
    void realFiles();
    void codePageForAnswer_data();
    void codePageForAnswer();
    void unmarkedUnits_data();
    void unmarkedUnits();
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
    // The length is given because a plain literal would end at the NUL. A single NUL does not make
    // the bytes UTF-16: they pass as UTF-8 and the NUL stays in the text as U+0000.
    row("NUL bytes and UTF-8", QByteArray("a\0\xC3\xA9", 4), utf8, "UTF8",
        QStringLiteral("a\u0000\u00E9"));

    // Strict UTF-8 is UTF-8 with no entry.
    row("e acute", "caf\xC3\xA9\n", utf8, "UTF8", QStringLiteral("caf\u00E9\n"));
    row("euro sign", "5 \xE2\x82\xAC", utf8, "UTF8", QStringLiteral("5 \u20AC"));
    row("four-byte emoji", "\xF0\x9F\x98\x80", utf8, "UTF8", QStringLiteral("\U0001F600"));
    // F4 8F BF BF is the last sequence allowed. The next one, F4 90 80 80, would be U+110000 and
    // is expected to fail as UTF-8 in codePage_data.
    row("highest code point U+10FFFF", "\xF4\x8F\xBF\xBF", utf8, "UTF8",
        QStringLiteral("\U0010FFFF"));
    // ED 9F BF is U+D7FF; one step further, ED A0 80 would be the surrogate U+D800, which
    // codePage_data expects to be refused.
    row("last before the surrogates U+D7FF", "\xED\x9F\xBF", utf8, "UTF8",
        QStringLiteral("\uD7FF"));

    // A byte-order mark decides and is dropped.
    row("UTF-8 mark", "\xEF\xBB\xBFHello", utf8, "UTF8", "Hello");
    row("UTF-8 mark alone", "\xEF\xBB\xBF", utf8, "UTF8", QString());
    // Only the mark at the very start is dropped; a second one is content and stays as U+FEFF.
    row("UTF-8 mark before a second one", "\xEF\xBB\xBF\xEF\xBB\xBFx", utf8, "UTF8",
        QStringLiteral("\uFEFFx"));
    // The mark outweighs the count of valid sequences. Here none is valid and two bytes are not,
    // yet the encoding stays Utf8 rather than Utf8Mixed or CodePage, and the stray bytes read as
    // windows-1252.
    row("UTF-8 mark before invalid bytes", "\xEF\xBB\xBFok\n\xE9t\xE9", utf8, "UTF8",
        QStringLiteral("ok\n\u00E9t\u00E9"), Doubt::InvalidUtf8, 2);
    row("UTF-16 LE", utf16le(QStringLiteral("\u041F\u0440\u0438\n\U0001F600")),
        TextEncoding::Utf16LE, "UTF-16LE", QStringLiteral("\u041F\u0440\u0438\n\U0001F600"));
    row("UTF-16 BE", QByteArray("\xFE\xFF\x00h\x04\x10", 6), TextEncoding::Utf16BE, "UTF-16BE",
        QStringLiteral("h\u0410"));
    // The UTF-32 LE mark FF FE 00 00 starts with the UTF-16 LE mark FF FE. Tested in the other
    // order, this file would be taken for UTF-16 whose text begins with a NUL.
    row("UTF-32 LE, tested before UTF-16 LE", QByteArray("\xFF\xFE\0\0h\0\0\0\x00\xF6\x01\0", 12),
        TextEncoding::Utf32LE, "UTF-32LE", QStringLiteral("h\U0001F600"));
    row("UTF-32 BE", QByteArray("\0\0\xFE\xFF\0\0\0h\0\0\x04\x10", 12), TextEncoding::Utf32BE,
        "UTF-32BE", QStringLiteral("h\u0410"));
    row("UTF-16 LE mark alone", "\xFF\xFE", TextEncoding::Utf16LE, "UTF-16LE", QString());
    row("UTF-32 LE mark alone", QByteArray("\xFF\xFE\0\0", 4), TextEncoding::Utf32LE, "UTF-32LE",
        QString());
    row("UTF-16 cut off in its last unit", QByteArray("\xFF\xFEh\0\n\0i", 7), TextEncoding::Utf16LE,
        "UTF-16LE", QStringLiteral("h\n\uFFFD"), Doubt::InvalidUnits, 2);
    // 00 D8 is the high surrogate D800, and the unit after it is a plain i. Only the surrogate is
    // replaced; the i must not be swallowed as its second half.
    row("UTF-16 lone surrogate", QByteArray("\xFF\xFEh\0\n\0\n\0\x00\xD8i\0", 12),
        TextEncoding::Utf16LE, "UTF-16LE", QStringLiteral("h\n\n\uFFFDi"), Doubt::InvalidUnits, 3);
    // D83D and DE00 would be one emoji side by side. With an x between them each half is invalid
    // alone, so two replacements appear around the x.
    row("UTF-16 surrogate pair split by a character",
        QByteArray("\xFE\xFF\xD8\x3D\x00x\xDE\x00", 8), TextEncoding::Utf16BE, "UTF-16BE",
        QStringLiteral("\uFFFDx\uFFFD"), Doubt::InvalidUnits, 1);
    // 00 11 00 00 is 0x110000, one past the highest code point. The four bytes give one U+FFFD,
    // not one for each byte.
    row("UTF-32 above U+10FFFF", QByteArray("\0\0\xFE\xFF\0\x11\0\0", 8), TextEncoding::Utf32BE,
        "UTF-32BE", QStringLiteral("\uFFFD"), Doubt::InvalidUnits, 1);
    row("UTF-32 surrogate code point", QByteArray("\xFF\xFE\0\0\x00\xD8\0\0", 8),
        TextEncoding::Utf32LE, "UTF-32LE", QStringLiteral("\uFFFD"), Doubt::InvalidUnits, 1);

    // Mostly valid UTF-8: as many valid sequences as invalid bytes, or more.
    row("one stray Latin byte among UTF-8", "caf\xC3\xA9\nna\xEFve", mixed, "UTF8",
        QStringLiteral("caf\u00E9\nna\u00EFve"), Doubt::InvalidUtf8, 2);
    // Two valid sequences stand against one invalid byte, so the file counts as UTF-8, and 92 is
    // read by windows-1252 as the apostrophe U+2019.
    row("stray windows-1252 apostrophe", "\xC3\xA9t\xC3\xA9\nIt\x92s\n", mixed, "UTF8",
        QStringLiteral("\u00E9t\u00E9\nIt\u2019s\n"), Doubt::InvalidUtf8, 2);
    // A tie still counts as UTF-8: two valid sequences against the two bytes E2 82. The cut-off
    // sequence is read byte by byte, E2 as U+00E2 and 82 as U+201A, so nothing is lost at the end.
    row("sequence cut off at the end kept as windows-1252", "\xC3\xA9\xC3\xA9 5 \xE2\x82", mixed,
        "UTF8", QStringLiteral("\u00E9\u00E9 5 \u00E2\u201A"), Doubt::InvalidUtf8, 1);
    row("undefined windows-1252 byte stays a C1 control", "\xC3\xA9 \x81", mixed, "UTF8",
        QStringLiteral("\u00E9 \u0081"), Doubt::InvalidUtf8, 1);
    // E2 announces three bytes, but the x can't be the third. E2 and 82 are read singly and the x
    // stays itself; skipping by the announced length would eat it.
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
    // Among these rows only pure ASCII is ANSI. A guessed code page is ANSI too but bears the
    // page's name, so this equation holds for this table and not for the rows of codePage.
    QCOMPARE(isAnsi(decoded.encoding), name == u"ANSI");
    // The bytes are counted without being decoded first by the test, so the count has to recognise
    // the encoding's unit width by itself, also for rows with a cut-off last unit.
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
    // 81 has no character in windows-1252. It is kept as U+0081, so the fallback page can take
    // every byte without dropping one.
    QTest::newRow("no detector answer: windows-1252 with its C1 controls")
        << QByteArray("a\x81z") << "windows-1252" << QStringLiteral("a\u0081z") << 1;
    QTest::newRow("undefined bytes alone") << QByteArray("\x81\x8D\x8F\x90\x9D") << "windows-1252"
                                           << QStringLiteral("\u0081\u008D\u008F\u0090\u009D") << 1;
    // The literal is split because a hex escape takes in as many hex digits as follow, and a, b
    // and c are hex digits. EF is also the first byte of the UTF-8 mark, so one matching byte must
    // not be taken for a mark.
    QTest::newRow("first byte EF without the rest of a mark") << QByteArray("\xEF"
                                                                            "abc")
                                                              << QString() << QString() << 1;
    // C3 opens a two-byte sequence, but the space after it is no continuation byte. With no valid
    // sequence in the file, it goes to a code page.
    QTest::newRow("French with C3 as Latin1 A tilde")
        << QByteArray("\xC3 la carte") << "windows-1252" << QStringLiteral("\u00C3 la carte") << 1;
    QTest::newRow("Latin1 byte 9C is oe") << QByteArray("c\x9C"
                                                        "ur")
                                          << "windows-1252" << QStringLiteral("c\u0153ur") << 1;
    QTest::newRow("line of the first byte of 0x80 or above")
        << QByteArray("one\ntwo\r\nthr\xE9\xE9 \xE0 \xE9t\xE9\n") << QString() << QString() << 3;
    QTest::newRow("line in a CR-only file")
        << QByteArray("one\rtwo\r\xE9t\xE9 \xE0 l\xE0\r") << QString() << QString() << 3;
    // One valid sequence, C3 A9, stands against the invalid bytes E8, FB and E9. Invalid bytes are
    // in the majority, so the whole file is read in a code page and C3 A9 is no longer read as one
    // character.
    QTest::newRow("two invalid bytes for one sequence: not mostly UTF-8")
        << QByteArray("caf\xC3\xA9 cr\xE8me br\xFBl\xE9") << QString() << QString() << 1;
    // C0 AF would spell the slash 2F in two bytes where one is enough. Strict UTF-8 refuses such a
    // form, which leaves no valid sequence.
    QTest::newRow("overlong slash C0 AF") << QByteArray("\xC0\xAF") << QString() << QString() << 1;
    QTest::newRow("surrogate D800 in UTF-8 form")
        << QByteArray("\xED\xA0\x80") << QString() << QString() << 1;
    QTest::newRow("above U+10FFFF in UTF-8 form")
        << QByteArray("\xF4\x90\x80\x80") << QString() << QString() << 1;
    QTest::newRow("truncated two-byte sequence alone")
        << QByteArray("caf\xC3") << QString() << QString() << 1;
    // The bytes already failed as UTF-8, since F5 can't start a sequence, so an answer of UTF-8
    // leads nowhere and windows-1252 steps in: F5 is U+00F5 and each 80 is the euro sign.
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
    QVERIFY(decoded.name != u"ANSI" && decoded.name != u"UTF8");
    // An empty column leaves the value open, so those rows keep passing if the detector names
    // another page for a few bytes. The checks on encoding, doubt and line still apply to them.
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

// Real sentences as tools write them (made with iconv), read back word for word: what the
// detector names is read as named where that page is right, and a few words of a Windows
// file named after a Mac, DOS or Central European page read as windows-1252.
void tst_Encoding::realFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reference"); // the same text in UTF-8
    QTest::addColumn<TextEncoding>("encoding");
    QTest::addColumn<QString>("name");
    QTest::addColumn<Doubt>("doubt");

    // The fixture's file name doubles as the row name, so a failure shows at once which file it
    // was. A guessed code page is the default doubt; the UTF-16 and UTF-32 rows pass their own.
    const auto row = [](const char *file, const char *reference, TextEncoding encoding,
                        const char *name, Doubt doubt = Doubt::GuessedCodePage) {
        QTest::newRow(file) << QString::fromLatin1(file) << QString::fromLatin1(reference)
                            << encoding << QString::fromLatin1(name) << doubt;
    };
    const TextEncoding page = TextEncoding::CodePage;
    row("russian.ibm866.txt", "russian.txt", page, "IBM866");
    row("russian.ibm855.txt", "russian.txt", page, "IBM855");
    row("russian.x-mac-cyrillic.txt", "russian.txt", page, "x-mac-cyrillic");
    row("russian.windows-1251.txt", "russian.txt", page, "windows-1251");
    row("russian.koi8-r.txt", "russian.txt", page, "KOI8-R");
    row("greek.iso-8859-7.txt", "greek.txt", page, "ISO-8859-7");
    // The detector names ISO-8859-7, which holds these letters where windows-1253 does.
    row("greek.windows-1253.txt", "greek.txt", page, "ISO-8859-7");
    row("hebrew.windows-1255.txt", "hebrew.txt", page, "windows-1255");
    // The page named differs from the one the file was written in, but the Hebrew letters have the
    // same codes in both, so the text still has to match the reference exactly.
    row("hebrew.iso-8859-8.txt", "hebrew.txt", page, "windows-1255");
    row("arabic.windows-1256.txt", "arabic.txt", page, "windows-1256");
    row("japanese.shift_jis.txt", "japanese.txt", page, "Shift_JIS");
    row("japanese.euc-jp.txt", "japanese.txt", page, "EUC-JP");
    row("chinese-simplified.gb18030.txt", "chinese-simplified.txt", page, "GB18030");
    row("chinese-traditional.big5.txt", "chinese-traditional.txt", page, "Big5");
    // EUC-KR is named as the Korean Windows page, of which it is a part.
    row("korean.euc-kr.txt", "korean.txt", page, "windows-949");
    // Named a Mac Central European page: it would read ’ – … as í ñ Ö.
    row("english-quotes.windows-1252.txt", "english-quotes.txt", page, "windows-1252");
    // Named windows-1250, which reads œ and Œ as ś and Ś.
    row("french-oe.windows-1252.txt", "french-oe.txt", page, "windows-1252");
    // Named windows-1258, which holds these the same.
    row("english-hamlet.windows-1252.txt", "english-hamlet.txt", page, "windows-1252");
    // Without a byte-order mark, by the pattern of the NUL bytes.
    row("russian.utf-16le.txt", "russian.txt", TextEncoding::Utf16LE, "UTF-16LE",
        Doubt::GuessedUnitForm);
    row("russian.utf-16be.txt", "russian.txt", TextEncoding::Utf16BE, "UTF-16BE",
        Doubt::GuessedUnitForm);
    row("english-quotes.utf-16le.txt", "english-quotes.txt", TextEncoding::Utf16LE, "UTF-16LE",
        Doubt::GuessedUnitForm);
    row("english-quotes.utf-16be.txt", "english-quotes.txt", TextEncoding::Utf16BE, "UTF-16BE",
        Doubt::GuessedUnitForm);
    // Kana and kanji have a high byte other than zero, so far fewer units show the NUL pattern
    // than in Latin text, and the guess still has to hold.
    row("japanese.utf-16le.txt", "japanese.txt", TextEncoding::Utf16LE, "UTF-16LE",
        Doubt::GuessedUnitForm);
    row("japanese.utf-16be.txt", "japanese.txt", TextEncoding::Utf16BE, "UTF-16BE",
        Doubt::GuessedUnitForm);
    row("russian.utf-32le.txt", "russian.txt", TextEncoding::Utf32LE, "UTF-32LE",
        Doubt::GuessedUnitForm);
    row("french-euro.utf-32be.txt", "french-euro.txt", TextEncoding::Utf32BE, "UTF-32BE",
        Doubt::GuessedUnitForm);
}

void tst_Encoding::realFiles()
{
    QFETCH(QString, file);
    QFETCH(QString, reference);
    QFETCH(TextEncoding, encoding);
    QFETCH(QString, name);
    QFETCH(Doubt, doubt);
    const QByteArray bytes = fixture(file);
    const DecodedText decoded = decodeTitleFile(bytes);
    QCOMPARE(decoded.text, QString::fromUtf8(fixture(reference)));
    QCOMPARE(decoded.encoding, encoding);
    QCOMPARE(decoded.name, name);
    QCOMPARE(decoded.doubt, doubt);
    // This holds for every fixture in the table: a new one in a code page needs a byte of 0x80 or
    // above on its first line. A guessed UTF-16 or UTF-32 file is doubtful from its start.
    QCOMPARE(decoded.doubtLine, 1);
    QVERIFY(!decoded.byteOrderMark);
    QCOMPARE(countTextLines(bytes), countTextLines(decoded.text));
    // The guessed entry names what was read, whatever the way of guessing.
    QCOMPARE(encodingProblemEntry(decoded),
             QStringLiteral("|File line 1 - Encoding \u00B7 read as %1 (guessed)").arg(name));
}

// The page read for each answer of the detector, whatever the detector names for given
// bytes today.
void tst_Encoding::codePageForAnswer_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("page");

    // C1 bytes are 0x80 to 0x9F: control codes in the ISO-8859 pages, printable characters in the
    // Windows ones. These samples differ in whether they hold such bytes and whether they also
    // hold letters from 0xA0 up, since the expected page turns on both.
    const QByteArray c1Only("It\x92s 20 \x80 \x96 \x93yes\x94\x85 c\x9Cur"); // ’ € – “ ” … œ
    const QByteArray latin("caf\xE9 \x96 \xE0 bient\xF4t"); // é – à ô
    const QByteArray noC1("caf\xE9 cr\xE8me");
    const QByteArray cyrillicC1("\x8F\xE0\xA8\xA2\xA5\xE2"); // Привет in IBM866

    // 96 is a control code in ISO-8859-15 and a dash in windows-1252. A text that uses it can't be
    // meant as the ISO page, so the Windows relative is expected; without such bytes the answer
    // stands.
    QTest::newRow("ISO-8859-15 with C1 bytes")
        << QByteArray("ISO-8859-15") << latin << QByteArray("WINDOWS-1252");
    QTest::newRow("ISO-8859-15 with C1 bytes alone")
        << QByteArray("ISO-8859-15") << c1Only << QByteArray("WINDOWS-1252");
    QTest::newRow("ISO-8859-15 without C1 bytes")
        << QByteArray("ISO-8859-15") << noC1 << QByteArray("ISO-8859-15");
    QTest::newRow("ISO-8859-1 with C1 bytes")
        << QByteArray("ISO-8859-1") << latin << QByteArray("WINDOWS-1252");
    // The Windows page depends on the ISO page named: ISO-8859-9 leads to 1254, ISO-8859-2 to 1250
    // and ISO-8859-7 to 1253, as long as letters from 0xA0 up are present.
    QTest::newRow("ISO-8859-9 with C1 bytes")
        << QByteArray("ISO-8859-9") << latin << QByteArray("WINDOWS-1254");
    QTest::newRow("ISO-8859-9 without C1 bytes")
        << QByteArray("ISO-8859-9") << noC1 << QByteArray("ISO-8859-9");
    QTest::newRow("ISO-8859-2 with letters and C1 bytes")
        << QByteArray("ISO-8859-2") << latin << QByteArray("WINDOWS-1250");
    QTest::newRow("ISO-8859-7 with letters and C1 bytes")
        << QByteArray("ISO-8859-7") << latin << QByteArray("WINDOWS-1253");
    QTest::newRow("windows-1250 with letters")
        << QByteArray("WINDOWS-1250") << latin << QByteArray("WINDOWS-1250");
    // With only quotes, dashes and the like to go by, nothing speaks for Central European letters.
    // 9C shows the cost: windows-1250 makes it ś where windows-1252 has œ.
    QTest::newRow("windows-1250 with C1 bytes alone")
        << QByteArray("WINDOWS-1250") << c1Only << QByteArray("WINDOWS-1252");
    QTest::newRow("ISO-8859-2 with C1 bytes alone")
        << QByteArray("ISO-8859-2") << c1Only << QByteArray("WINDOWS-1252");
    QTest::newRow("Thai page with C1 bytes alone")
        << QByteArray("TIS-620") << c1Only << QByteArray("WINDOWS-1252");
    QTest::newRow("windows-1251 with C1 bytes alone")
        << QByteArray("WINDOWS-1251") << c1Only << QByteArray("WINDOWS-1252");
    // A Mac or DOS page for Latin letters is never kept in these rows. The Central European ones
    // become windows-1250, or windows-1252 where C1 bytes stand alone, and the others
    // windows-1252.
    QTest::newRow("Mac Central European: windows-1250")
        << QByteArray("MAC-CENTRALEUROPE") << latin << QByteArray("WINDOWS-1250");
    QTest::newRow("Mac Central European, C1 bytes alone: windows-1252")
        << QByteArray("MAC-CENTRALEUROPE") << c1Only << QByteArray("WINDOWS-1252");
    QTest::newRow("DOS Central European: windows-1250")
        << QByteArray("IBM852") << latin << QByteArray("WINDOWS-1250");
    QTest::newRow("another Latin DOS page: windows-1252")
        << QByteArray("IBM850") << latin << QByteArray("WINDOWS-1252");
    QTest::newRow("another Latin Mac page: windows-1252")
        << QByteArray("MAC-ROMAN") << latin << QByteArray("WINDOWS-1252");
    QTest::newRow("DOS Cyrillic as named")
        << QByteArray("IBM866") << cyrillicC1 << QByteArray("IBM866");
    // In IBM866 the capital letters lie in the C1 range, so a word in capitals consists of C1
    // bytes alone. The rule that turns such text into windows-1252 must leave this page out.
    QTest::newRow("DOS Cyrillic of C1 bytes alone as named")
        << QByteArray("IBM866") << QByteArray("\x8F\x90\x88\x82\x85\x92") << QByteArray("IBM866");
    QTest::newRow("DOS Cyrillic 855 as named")
        << QByteArray("IBM855") << cyrillicC1 << QByteArray("IBM855");
    QTest::newRow("Mac Cyrillic as named")
        << QByteArray("MAC-CYRILLIC") << cyrillicC1 << QByteArray("MAC-CYRILLIC");
    // The Hebrew and Greek rows reuse the Cyrillic bytes: what is pinned is that the named page is
    // kept, not that the text makes sense in it.
    QTest::newRow("DOS Hebrew as named")
        << QByteArray("IBM862") << cyrillicC1 << QByteArray("IBM862");
    QTest::newRow("DOS Greek as named")
        << QByteArray("IBM737") << cyrillicC1 << QByteArray("IBM737");
    QTest::newRow("KOI8-R as named")
        << QByteArray("KOI8-R") << QByteArray("\xF0\xD2\xC9") << QByteArray("KOI8-R");
    QTest::newRow("Arabic with C1 letters as named")
        << QByteArray("WINDOWS-1256") << QByteArray("\x81\xC7\xE1") << QByteArray("WINDOWS-1256");
    // 82 is the first byte of a two-byte character here, not punctuation, so C1 bytes must not
    // count against a multi-byte page.
    QTest::newRow("Shift_JIS of lead bytes in C1 as named")
        << QByteArray("SHIFT_JIS") << QByteArray("\x82\xB1\x82\xF1") << QByteArray("SHIFT_JIS");
    QTest::newRow("Korean by its Windows name")
        << QByteArray("UHC") << QByteArray("\xBE\xC8") << QByteArray("WINDOWS-949");
}

void tst_Encoding::codePageForAnswer()
{
    QFETCH(QByteArray, answer);
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, page);
    // The leading :: is needed because inside the class the slot of the same name hides the free
    // function.
    QCOMPARE(::codePageForAnswer(answer, bytes), page);
    // A page is of use only if Qt can decode with it, so every expected name is also tried as a
    // decoder name.
    QStringDecoder decoder(page.constData());
    QVERIFY2(decoder.isValid(), page.constData());
}

// Without a byte-order mark: what makes bytes UTF-16 or UTF-32, and what does not.
void tst_Encoding::unmarkedUnits_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("width"); // 0: not read as units
    QTest::addColumn<bool>("bigEndian");

    const QString french = QStringLiteral("Bonsoir \u00E0 tous\r\nC\u2019est fini.\r\n");
    const QString emoji = QStringLiteral("Bravo \U0001F600\n");
    QTest::newRow("UTF-16 LE") << units(french, 2, false) << 2 << false;
    QTest::newRow("UTF-16 BE") << units(french, 2, true) << 2 << true;
    QTest::newRow("UTF-32 LE") << units(french, 4, false) << 4 << false;
    QTest::newRow("UTF-32 BE") << units(french, 4, true) << 4 << true;
    QTest::newRow("UTF-16 with a surrogate pair") << units(emoji, 2, false) << 2 << false;
    QTest::newRow("UTF-32 with a point beyond the BMP") << units(emoji, 4, true) << 4 << true;
    QTest::newRow("one line without an end")
        << units(QStringLiteral("Bonsoir"), 2, false) << 2 << false;
    // One unit, 42 00, looks like UTF-16 LE, but a single NUL is too little evidence to read a
    // two-byte file that way.
    QTest::newRow("a single unit is no pattern")
        << units(QStringLiteral("B"), 2, false) << 0 << false;
    QTest::newRow("no NUL byte") << QByteArray("Bonsoir\n") << 0 << false;
    QTest::newRow("a stray NUL in a Latin line") << QByteArray("Bonsoir\0", 8) << 0 << false;
    // The length of 24 divides by 2 and by 4, so it alone does not rule out units. The NULs lie at
    // offsets 7 and 16, one odd and one even, which fits neither byte order.
    QTest::newRow("stray NULs in Latin lines")
        << QByteArray("Bonsoir\0\ntout le\0 monde\n", 24) << 0 << false;
    // Sixteen bytes, half of them NUL, but gathered at the end instead of alternating with the
    // text, so the share of NULs alone must not decide.
    QTest::newRow("NUL padding at the end")
        << QByteArray("Bonsoir\n") + QByteArray(8, '\0') << 0 << false;
    QTest::newRow("NUL bytes and UTF-8") << QByteArray("a\0\xC3\xA9", 4) << 0 << false;
    QTest::newRow("odd length") << units(french, 2, false) + 'x' << 0 << false;
    // In a file with a mark a lone surrogate is replaced by U+FFFD and the encoding stands.
    // Without a mark the encoding is only a guess, and one bad unit is enough to drop it.
    QTest::newRow("a lone surrogate")
        << units(french, 2, false) + QByteArray("\x00\xD8", 2) << 0 << false;
    QTest::newRow("a control unit") << units(QStringLiteral("ab\u0001c\n"), 2, false) << 0 << false;
    // 00 00 11 00 in little-endian order is 0x110000, just outside Unicode, and again one bad unit
    // refuses the whole form.
    QTest::newRow("UTF-32 above U+10FFFF")
        << units(french, 4, false) + QByteArray("\0\0\x11\0", 4) << 0 << false;
}

void tst_Encoding::unmarkedUnits()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, width);
    QFETCH(bool, bigEndian);
    const UnitForm form = unmarkedUnitForm(bytes);
    QCOMPARE(form.width, width);
    // With width 0 no units were found, so the byte order has no meaning and is not compared.
    if (width != 0)
        QCOMPARE(form.bigEndian, bigEndian);
    const DecodedText decoded = decodeTitleFile(bytes);
    // Ties the two functions together: decodeTitleFile has to report a guessed unit form exactly
    // when unmarkedUnitForm finds one, so a rule can't change in one of them alone.
    QCOMPARE(decoded.doubt == Doubt::GuessedUnitForm, width != 0);
    QCOMPARE(countTextLines(bytes), countTextLines(decoded.text));
    if (width == 0)
        return;
    // Text read at the wrong width or in the wrong order would tend to show NULs or replacement
    // characters, so an accepted guess must leave neither behind.
    QVERIFY(!decoded.text.contains(QChar(0)));
    QVERIFY(!decoded.text.contains(QChar::ReplacementCharacter));
    QCOMPARE(decoded.doubtLine, 1);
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
    // The first Cyrillic byte comes after 20000 ASCII lines, so the doubtful line is 20001. A
    // detector fed only the start of the file would see plain ASCII.
    for (int i = 0; i < 20000; ++i)
        prologue += QStringLiteral("Act one, scene %1\n").arg(i);
    QString lines;
    for (int i = 0; i < 5000; ++i)
        lines += russian + u'\n';
    QTest::newRow("Russian after a long ASCII prologue")
        << QByteArray("KOI8-R") << prologue + lines << 20001;
    // The sentence and its space make 43 characters, one byte each in windows-1251, so 5000 copies
    // give 215000 bytes on a single line. Choosing whole lines can't shorten this one, since the
    // only line holds everything.
    QString oneLine;
    for (int i = 0; i < 5000; ++i)
        oneLine += russian + u' ';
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
    // Keeps the rows from shrinking into small files unnoticed. The limit is 204800 bytes and the
    // shorter rows have 215000, so a slightly shorter sentence or fewer copies already fails here.
    QVERIFY(bytes.size() > 200 * 1024);
    const DecodedText decoded = decodeTitleFile(bytes);
    QCOMPARE(decoded.name, QString::fromLatin1(encoding));
    QCOMPARE(decoded.text, text);
    QCOMPARE(decoded.doubtLine, doubtLine);
}

void tst_Encoding::windows1252_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("character");
    // The rows take both edges of the range where windows-1252 departs from Latin-1, 0x80 and
    // 0x9F, the five undefined bytes inside it, and values outside it that map to themselves.
    QTest::newRow("ASCII") << 0x41 << 0x41;
    QTest::newRow("euro sign") << 0x80 << 0x20AC;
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
    QVERIFY(toolkit.isValid());
    // Comparing with Qt's decoder also pins the undefined bytes: both have to turn 81 into U+0081
    // and not into a replacement character.
    QCOMPARE(toolkit.decode(QByteArray(1, char(byte))), QString(QChar(char16_t(character))));
}

void tst_Encoding::problemEntry_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("entry");

    QTest::newRow("ASCII has none") << QByteArray("plain\n") << QString();
    QTest::newRow("UTF-8 has none") << QByteArray("\xC3\xA9") << QString();
    // A mark leaves nothing to guess, so Hebrew in marked UTF-16 gives an empty entry although it
    // is not ASCII.
    QTest::newRow("a marked file has none")
        << utf16le(QStringLiteral("\u05E9\u05DC\u05D5\u05DD")) << QString();
    QTest::newRow("guessed code page") << QByteArray("a\n\x81")
                                       << QStringLiteral("|File line 2 - Encoding \u00B7 read as "
                                                         "windows-1252 (guessed)");
    QTest::newRow("invalid UTF-8")
        << QByteArray("\xC3\xA9\n\n\xE9")
        << QStringLiteral(
               "|File line 3 - Encoding \u00B7 invalid UTF-8 bytes read as windows-1252");
    // After the mark come 00 61, the letter a, and a lone 00. The half unit is the invalid data,
    // and no line end precedes it, so the line is 1.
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
    // %1 is the line and %2 the encoding's name. A translation may swap them, leave them out or
    // repeat one, and the bar in front is added by the function, not by the text.
    texts.guessed = QStringLiteral("%2? (%1)");
    texts.invalidUtf8 = QStringLiteral("bad bytes");
    texts.invalidUnits = QStringLiteral("%2 %1 %2");
    const QString translated = encodingProblemEntry(decoded, texts);
    // The texts may change the wording only, never whether there is an entry.
    QCOMPARE(translated.isEmpty(), entry.isEmpty());
    // The line numbers 2 and 1 in these checks are those of the one row that has each doubt. A
    // further row with the same doubt on another line would need its own expected text.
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
    // The mark is dropped before lines are counted, so a file of nothing else has no line at all,
    // just like an empty file.
    QTest::newRow("byte-order mark only") << QByteArray("\xEF\xBB\xBF") << QStringList() << false;
    QTest::newRow("one line without end") << QByteArray("a") << QStringList {"a"} << true;
    // A line end closes a line and does not open another: a\n is one line, and \n alone is one
    // empty line.
    QTest::newRow("one line with end") << QByteArray("a\n") << QStringList {"a"} << true;
    QTest::newRow("single line end") << QByteArray("\n") << QStringList {""} << true;
    QTest::newRow("two empty lines") << QByteArray("\n\n") << QStringList {"", ""} << true;
    QTest::newRow("CR LF line ends") << QByteArray("a\r\nb\r\n") << QStringList {"a", "b"} << true;
    QTest::newRow("lone trailing CR") << QByteArray("a\nb\r") << QStringList {"a", "b"} << true;
    QTest::newRow("empty line in between")
        << QByteArray("X\\Y\n\nZ") << QStringList {"X\\Y", "", "Z"} << true;
    QTest::newRow("a lone CR ends a line in an LF file too")
        << QByteArray("a\rb\nc") << QStringList {"a", "b", "c"} << false;
    QTest::newRow("CR LF and lone CR ends in one file")
        << QByteArray("Bonsoir\r\nA demain\rAdieu\r\n")
        << QStringList {"Bonsoir", "A demain", "Adieu"} << false;
    // The second CR belongs to the LF after it, so the ends are CR and CR LF, with an empty line
    // between. In the next row LF CR is no pair, so there too an empty line appears.
    QTest::newRow("CR CR LF is two ends")
        << QByteArray("a\r\r\nb") << QStringList {"a", "", "b"} << false;
    QTest::newRow("LF CR is two ends")
        << QByteArray("a\n\rb") << QStringList {"a", "", "b"} << false;
    QTest::newRow("lone CR in UTF-16 LE among LF")
        << utf16le(QStringLiteral("\u0410\r\u0411\n\u0412"))
        << QStringList {"\u0410", "\u0411", "\u0412"} << false;
    QTest::newRow("CR-only line ends") << QByteArray("a\rb\r") << QStringList {"a", "b"} << false;
    QTest::newRow("CR-only without a final end")
        << QByteArray("a\r\rb") << QStringList {"a", "", "b"} << false;
    QTest::newRow("a lone CR is one empty line") << QByteArray("\r") << QStringList {""} << false;
    QTest::newRow("CR-only in UTF-16")
        << utf16le(QStringLiteral("\u0410\r\u0411\r")) << QStringList {"\u0410", "\u0411"} << false;
    QTest::newRow("CR LF in UTF-32 BE")
        << QByteArray("\0\0\xFE\xFF\0\0\0a\0\0\0\r\0\0\0\n\0\0\0b", 20) << QStringList {"a", "b"}
        << false;
    // The units 010A and 0D0D contain the bytes 0A and 0D but are letters. Counting line ends byte
    // by byte would find some here; comparing whole units finds none.
    QTest::newRow("UTF-16 unit that is a line end in its low byte only")
        << utf16le(QStringLiteral("\u010A\u0D0D")) << QStringList {"\u010A\u0D0D"} << false;
    // The literal is split so that the a is not read as part of the hex escape. After the line end
    // only half a unit is left; it decodes to U+FFFD, so the count over the bytes has to include
    // it as a second line.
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
    // Three ways to count must agree: the split list, the count over the text and the count over
    // the undecoded bytes.
    QCOMPARE(countTextLines(text), lines.size());
    QCOMPARE(countTextLines(bytes), lines.size());
    // Every line is where textLineAt places its first character.
    TextLineCursor cursor(text);
    QStringView line;
    for (int n = 1; cursor.next(line); ++n) {
        // An empty line has no first character of its own to look up. For the others the distance
        // from the start of text gives the offset, which works because the cursor's views point
        // into that same string.
        if (!line.isEmpty())
            QCOMPARE(textLineAt(text, line.data() - text.data()), n);
    }
    QFETCH(bool, sameAsStream);
    if (!sameAsStream)
        return;

    // The progress bar's count agrees with a text-mode stream reading the file.
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("lines.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    // Text mode turns CR LF into LF while reading, so the stream sees the line ends the way a text
    // reader does.
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream stream(&file);
    int streamed = 0;
    // The end is tested before each read, so an empty file gives 0 lines and not one empty one.
    while (!stream.atEnd()) {
        stream.readLine();
        ++streamed;
    }
    QCOMPARE(countTextLines(bytes), streamed);
}

// Runs the slots without creating an application object, as nothing here needs an event loop. The
// moc output has to be included below because the Q_OBJECT class is defined in this source file
// and not in a header.
QTEST_APPLESS_MAIN(tst_Encoding)
#include "tst_encoding.moc"
