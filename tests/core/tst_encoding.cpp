#include "Encoding.h"
#include "TextLines.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

class tst_Encoding : public QObject
{
    Q_OBJECT
private slots:
    void detect_data();
    void detect();
    void decodeDropsByteOrderMark();
    void decodeLatin1KeepsEveryByte();
    void splitLines_data();
    void splitLines();
};

void tst_Encoding::detect_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("utf8");

    QTest::newRow("empty file is ANSI") << QByteArray() << false;
    QTest::newRow("pure ASCII is ANSI") << QByteArray("Hello\\World\n") << false;
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBFHello") << true;
    QTest::newRow("byte-order mark alone") << QByteArray("\xEF\xBB\xBF") << true;
    QTest::newRow("byte-order mark before invalid bytes") << QByteArray("\xEF\xBB\xBF\xE9") << true;
    QTest::newRow("first byte EF without the rest of a mark") << QByteArray("\xEF"
                                                                            "abc")
                                                              << false;
    QTest::newRow("e acute as Latin1 byte E9") << QByteArray("caf\xE9\n") << false;
    QTest::newRow("e acute in UTF-8") << QByteArray("caf\xC3\xA9\n") << true;
    QTest::newRow("euro sign in UTF-8") << QByteArray("5 \xE2\x82\xAC\n") << true;
    QTest::newRow("four-byte emoji") << QByteArray("\xF0\x9F\x98\x80") << true;
    QTest::newRow("highest code point U+10FFFF") << QByteArray("\xF4\x8F\xBF\xBF") << true;
    QTest::newRow("Latin1 text with C3 byte") << QByteArray("\xC3 la carte") << false;
    QTest::newRow("Latin1 byte 9C") << QByteArray("c\x9C"
                                                  "ur")
                                    << false;
    QTest::newRow("cp1252 apostrophe 92") << QByteArray("it\x92s") << false;
    QTest::newRow("valid then one Latin1 byte") << QByteArray("caf\xC3\xA9 na\xEFve") << false;
    QTest::newRow("overlong slash C0 AF") << QByteArray("\xC0\xAF") << false;
    QTest::newRow("overlong C1 BF") << QByteArray("\xC1\xBF") << false;
    QTest::newRow("overlong three-byte E0 80 AF") << QByteArray("\xE0\x80\xAF") << false;
    QTest::newRow("overlong four-byte F0 80 80 AF") << QByteArray("\xF0\x80\x80\xAF") << false;
    QTest::newRow("surrogate D800") << QByteArray("\xED\xA0\x80") << false;
    QTest::newRow("surrogate DFFF") << QByteArray("\xED\xBF\xBF") << false;
    QTest::newRow("last before surrogates U+D7FF") << QByteArray("\xED\x9F\xBF") << true;
    QTest::newRow("above U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << false;
    QTest::newRow("F5 lead byte") << QByteArray("\xF5\x80\x80\x80") << false;
    QTest::newRow("FF byte") << QByteArray("a\xFF") << false;
    QTest::newRow("stray continuation byte") << QByteArray("a\x80"
                                                           "b")
                                             << false;
    QTest::newRow("truncated two-byte at end") << QByteArray("caf\xC3") << false;
    QTest::newRow("truncated four-byte at end") << QByteArray("x\xF0\x9F\x98") << false;
    QTest::newRow("lead byte followed by ASCII") << QByteArray("\xE2\x82x") << false;
    QTest::newRow("NUL bytes and UTF-8") << QByteArray("a\0\xC3\xA9", 4) << true;
}

void tst_Encoding::detect()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, utf8);
    QCOMPARE(detectEncoding(bytes) == TextEncoding::Utf8, utf8);
    QCOMPARE(isAnsi(detectEncoding(bytes)), !utf8);
}

void tst_Encoding::decodeDropsByteOrderMark()
{
    QCOMPARE(decodeText(QByteArray("\xEF\xBB\xBF"
                                   "caf\xC3\xA9"),
                        TextEncoding::Utf8),
             QStringLiteral("caf\u00E9"));
}

void tst_Encoding::decodeLatin1KeepsEveryByte()
{
    QByteArray all;
    for (int b = 1; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = decodeText(all, TextEncoding::Latin1);
    QCOMPARE(text.size(), 255);
    for (int b = 1; b < 256; ++b)
        QCOMPARE(text.at(b - 1).unicode(), static_cast<char16_t>(b));
}

void tst_Encoding::splitLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    // A stream reading a file of a byte-order mark alone sees one empty line; the
    // readers see none, and the progress bar counts what the readers read.
    QTest::addColumn<bool>("sameAsStream");

    QTest::newRow("empty") << QByteArray() << QStringList() << true;
    QTest::newRow("byte-order mark only") << QByteArray("\xEF\xBB\xBF") << QStringList() << false;
    QTest::newRow("one line without end") << QByteArray("a") << QStringList {"a"} << true;
    QTest::newRow("one line with end") << QByteArray("a\n") << QStringList {"a"} << true;
    QTest::newRow("single line end") << QByteArray("\n") << QStringList {""} << true;
    QTest::newRow("two empty lines") << QByteArray("\n\n") << QStringList {"", ""} << true;
    QTest::newRow("CR LF line ends") << QByteArray("a\r\nb\r\n") << QStringList {"a", "b"} << true;
    QTest::newRow("lone trailing CR") << QByteArray("a\nb\r") << QStringList {"a", "b"} << true;
    QTest::newRow("empty line in between")
        << QByteArray("X\\Y\n\nZ") << QStringList {"X\\Y", "", "Z"} << true;
    QTest::newRow("CR inside a line stays") << QByteArray("a\rb") << QStringList {"a\rb"} << true;
}

void tst_Encoding::splitLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QCOMPARE(splitTextLines(decodeText(bytes, detectEncoding(bytes))), lines);
    QCOMPARE(countTextLines(bytes), lines.size());
    QFETCH(bool, sameAsStream);
    if (!sameAsStream)
        return;

    // The progress bar's count agrees with a text-mode stream reading the file.
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("lines.txt")));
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

QTEST_APPLESS_MAIN(tst_Encoding)
#include "tst_encoding.moc"
