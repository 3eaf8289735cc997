// The show-control messages: each address with its type tags, wrong types, titles out of
// range, senders not allowed; the allow-list and the feedback targets from their settings.
#include "OscAddressTable.h"

#include <QtEndian>
#include <QtTest>

// Qt Test passes column values through QVariant, so both enums are declared as metatypes, at
// global scope and ahead of their first use.
Q_DECLARE_METATYPE(OscCommand)
Q_DECLARE_METATYPE(OscDrop)

class tst_OscAddressTable : public QObject
{
    Q_OBJECT

private slots:
    void decide_data();
    void decide();
    void allowList_data();
    void allowList();
    void target_data();
    void target();
    void parse_data();
    void parse();
};

// A row holds the message, its sender and the expected decision. How many of the last three
// columns count depends on the drop reason, because decide() stops comparing early for some of
// them.
void tst_OscAddressTable::decide_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("types");
    QTest::addColumn<QVariantList>("args");
    QTest::addColumn<QString>("sender");
    QTest::addColumn<OscDrop>("drop");
    QTest::addColumn<OscCommand>("command");
    QTest::addColumn<int>("number");
    QTest::addColumn<double>("value");

    // This must stay the address that decide() puts in the allow-list, or the rows using it would
    // be dropped as NotAllowed.
    const QString lo = QStringLiteral("127.0.0.1");
    const QVariantList none;
    using C = OscCommand;
    using D = OscDrop;
    // The addresses that take no argument. The loop makes two rows of each: bare, which is
    // accepted, and with one integer, which is dropped as WrongType, so extra arguments are not
    // silently ignored.
    const struct
    {
        const char *path;
        C command;
    } plain[] = {
        {"/kivra/next", C::Next},   {"/kivra/prev", C::Previous}, {"/kivra/blank", C::Blank},
        {"/kivra/hide", C::Hide},   {"/kivra/show", C::Show},     {"/kivra/play", C::Play},
        {"/kivra/pause", C::Pause}, {"/kivra/flag", C::Flag},     {"/kivra/state", C::State}};
    for (const auto &p : plain) {
        QTest::newRow(p.path) << QString::fromLatin1(p.path) << QString() << none << lo << D::None
                              << p.command << 0 << 0.0;
        // The row name is joined at run time; the temporary lives until the end of the statement,
        // long enough for newRow to read it.
        QTest::newRow(QByteArray(QByteArray(p.path) + " with an argument").constData())
            << QString::fromLatin1(p.path) << QStringLiteral("i") << QVariantList {1} << lo
            << D::WrongType << p.command << 0 << 0.0;
    }
    QTest::newRow("cue a title") << "/kivra/cue"
                                 << "i" << QVariantList {12} << lo << D::None << C::Cue << 12
                                 << 0.0;
    // decide() passes a file of 20 titles, so the valid numbers run from 1 to 20: 20 is accepted
    // here, 0 and 21 are out of range below.
    QTest::newRow("title, the last one")
        << "/kivra/title"
        << "i" << QVariantList {20} << lo << D::None << C::Title << 20 << 0.0;
    QTest::newRow("title 0 is the start row")
        << "/kivra/title"
        << "i" << QVariantList {0} << lo << D::OutOfRange << C::Title << 0 << 0.0;
    QTest::newRow("title past the file")
        << "/kivra/cue"
        << "i" << QVariantList {21} << lo << D::OutOfRange << C::Cue << 21 << 0.0;
    QTest::newRow("negative title")
        << "/kivra/cue"
        << "i" << QVariantList {-3} << lo << D::OutOfRange << C::Cue << -3 << 0.0;
    // The type tag must fit exactly: 3.0 has a whole value, but a float is not turned into a title
    // number.
    QTest::newRow("title as a float")
        << "/kivra/title"
        << "f" << QVariantList {3.0} << lo << D::WrongType << C::Title << 0 << 0.0;
    QTest::newRow("title as a string")
        << "/kivra/title"
        << "s" << QVariantList {"3"} << lo << D::WrongType << C::Title << 0 << 0.0;
    // A missing argument is reported as WrongType too, and the command is still recognised.
    QTest::newRow("cue without its number")
        << "/kivra/cue"
        << "" << none << lo << D::WrongType << C::Cue << 0 << 0.0;
    QTest::newRow("speed") << "/kivra/speed"
                           << "f" << QVariantList {1.25} << lo << D::None << C::Speed << 0 << 1.25;
    // 9.0 itself is accepted, so the upper limit belongs to the range.
    QTest::newRow("speed at its bounds")
        << "/kivra/speed"
        << "f" << QVariantList {9.0} << lo << D::None << C::Speed << 0 << 9.0;
    QTest::newRow("speed too slow")
        << "/kivra/speed"
        << "f" << QVariantList {0.4} << lo << D::OutOfRange << C::Speed << 0 << 0.4;
    // NaN compares false with any number, so a check that merely asks whether the value is below
    // the minimum or above the maximum would let it pass. The 0.0 in the last column is not
    // compared, as the row is dropped.
    QTest::newRow("speed not a number")
        << "/kivra/speed"
        << "f" << QVariantList {qQNaN()} << lo << D::OutOfRange << C::Speed << 0 << 0.0;
    // An integer is not widened to a float, just as a float is not taken for a title number.
    QTest::newRow("speed as an integer")
        << "/kivra/speed"
        << "i" << QVariantList {2} << lo << D::WrongType << C::Speed << 0 << 0.0;
    // A jump may be negative, which goes backward, unlike a title number.
    QTest::newRow("jump backward")
        << "/kivra/jump"
        << "f" << QVariantList {-2.5} << lo << D::None << C::Jump << 0 << -2.5;
    QTest::newRow("jump too far") << "/kivra/jump"
                                  << "f" << QVariantList {601.0} << lo << D::OutOfRange << C::Jump
                                  << 0 << 601.0;
    // For an unknown address decide() returns before it compares the command, so C::State has no
    // meaning in this row.
    QTest::newRow("unknown address")
        << "/kivra/open"
        << "s" << QVariantList {"/etc/passwd"} << lo << D::UnknownAddress << C::State << 0 << 0.0;
    QTest::newRow("address is case-sensitive")
        << "/Kivra/next"
        << "" << none << lo << D::UnknownAddress << C::State << 0 << 0.0;
    QTest::newRow("sender not allowed")
        << "/kivra/next"
        << "" << none << "127.0.0.2" << D::NotAllowed << C::State << 0 << 0.0;
    // A socket that serves both IP versions reports an IPv4 sender in this mapped form; it must
    // match the plain IPv4 entry.
    QTest::newRow("allowed sender through an IPv6 socket")
        << "/kivra/next"
        << "" << none << "::ffff:127.0.0.1" << D::None << C::Next << 0 << 0.0;
    QTest::newRow("no sender address") << "/kivra/next"
                                       << "" << none << "" << D::NotAllowed << C::State << 0 << 0.0;
}

void tst_OscAddressTable::decide()
{
    QFETCH(QString, path);
    QFETCH(QString, types);
    QFETCH(QVariantList, args);
    QFETCH(QString, sender);
    QFETCH(OscDrop, drop);
    QFETCH(OscCommand, command);
    QFETCH(int, number);
    QFETCH(double, value);
    // The fixed surroundings for the rows: one allowed sender and 20 titles. Changing either
    // shifts the expected result of the sender and range rows.
    const OscDecision d = oscDecide(path, types, args, sender, {QStringLiteral("127.0.0.1")}, 20);
    QCOMPARE(d.drop, drop);
    // Without an allowed sender and a known address there is no command to compare.
    if (drop == OscDrop::NotAllowed || drop == OscDrop::UnknownAddress)
        return;
    QCOMPARE(d.command, command);
    // With a wrong type the command is known but its argument was not read, so number and value
    // are left out.
    if (drop == OscDrop::WrongType)
        return;
    // The number is compared for OutOfRange as well: a refused title 21 must still be reported as
    // 21.
    QCOMPARE(d.number, number);
    if (drop == OscDrop::None)
        QCOMPARE(d.value, value);
}

void tst_OscAddressTable::allowList_data()
{
    // setting is the list as typed, listen the address the program listens on; the second matters
    // when the first is empty.
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("listen");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("empty: exactly the address listened on")
        << ""
        << "127.0.0.1" << QStringList {"127.0.0.1"};
    QTest::newRow("a LAN address chosen") << ""
                                          << "192.168.1.20" << QStringList {"192.168.1.20"};
    QTest::newRow("several, blanks and commas")
        << " 10.0.0.5, 10.0.0.6  ::1"
        << "127.0.0.1" << QStringList {"10.0.0.5", "10.0.0.6", "::1"};
}

void tst_OscAddressTable::allowList()
{
    QFETCH(QString, setting);
    QFETCH(QString, listen);
    QFETCH(QStringList, expected);
    QCOMPARE(oscAllowList(setting, listen), expected);
}

void tst_OscAddressTable::target_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::newRow("IPv4") << "127.0.0.1:9000" << true << "127.0.0.1" << 9000;
    QTest::newRow("a name") << "localhost:53536" << true << "localhost" << 53536;
    // The brackets separate the address from the port and are not part of the host that comes
    // back.
    QTest::newRow("IPv6 in brackets") << "[::1]:9000" << true << "::1" << 9000;
    // Without brackets the last group could belong to the address or be the port, so the text is
    // refused.
    QTest::newRow("IPv6 without brackets") << "::1:9000" << false << "" << 0;
    QTest::newRow("no port") << "127.0.0.1" << false << "" << 0;
    // A port has 16 bits, so 70000 must be refused and not cut down to a smaller number.
    QTest::newRow("port past 65535") << "127.0.0.1:70000" << false << "" << 0;
    QTest::newRow("port not a number") << "127.0.0.1:x" << false << "" << 0;
}

void tst_OscAddressTable::target()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QString, host);
    QFETCH(int, port);
    QString h;
    int p = 0;
    QCOMPARE(oscTarget(text, &h, &p), valid);
    // For a refused text just the return value is checked; what is left in h and p is not part of
    // the test.
    if (valid) {
        QCOMPARE(h, host);
        QCOMPARE(p, port);
    }
}

namespace {

// An OSC string: its bytes, a NUL, padded to four.
QByteArray oscString(const QByteArray &s)
{
    // The NUL is added before the padding, so a text that already fills four bytes grows to eight.
    // "/kivra/next" has 11 bytes and comes to 12 with its NUL, while "," needs two more zeros
    // after it.
    QByteArray b = s + '\0';
    while (b.size() % 4)
        b += '\0';
    return b;
}

// OSC sends integers with the highest byte first, whatever the machine uses: 82 becomes 00 00 00
// 52 in hex.
QByteArray bigEndian(qint32 v)
{
    QByteArray b(4, '\0');
    qToBigEndian(v, b.data());
    return b;
}

} // namespace

void tst_OscAddressTable::parse_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("types");
    QTest::addColumn<QVariantList>("args");
    // The type string on the wire starts with a comma, which the parser takes off: "," gives an
    // empty text and ",i" gives "i".
    QTest::newRow("no arguments") << oscString("/kivra/next") + oscString(",") << true
                                  << "/kivra/next"
                                  << "" << QVariantList {};
    QTest::newRow("an integer") << oscString("/kivra/cue") + oscString(",i") + bigEndian(82) << true
                                << "/kivra/cue"
                                << "i" << QVariantList {82};
    QTest::newRow("a string") << oscString("/kivra/title") + oscString(",s") + oscString("3")
                              << true << "/kivra/title"
                              << "s" << QVariantList {"3"};
    // The type string promises an integer of four bytes and two follow, so the parser must refuse
    // instead of reading past the end.
    QTest::newRow("cut short") << oscString("/kivra/cue") + oscString(",i") + QByteArray(2, 'x')
                               << false << ""
                               << "" << QVariantList {};
    // The size handed over covers the 11 characters and not the NUL that QByteArray keeps behind
    // its data, so the parser has to go by the size and find no end of string.
    QTest::newRow("an address without its end") << QByteArray("/kivra/next") << false << ""
                                                << "" << QVariantList {};
    QTest::newRow("nothing") << QByteArray() << false << ""
                             << "" << QVariantList {};
}

void tst_OscAddressTable::parse()
{
    QFETCH(QByteArray, datagram);
    QFETCH(bool, ok);
    QFETCH(QString, path);
    QFETCH(QString, types);
    QFETCH(QVariantList, args);
    OscIncoming in;
    QCOMPARE(oscParse(datagram.constData(), datagram.size(), &in), ok);
    // After a failed parse the contents of in are not compared.
    if (!ok)
        return;
    QCOMPARE(in.path, path);
    QCOMPARE(in.types, types);
    QCOMPARE(in.args, args);
}

QTEST_APPLESS_MAIN(tst_OscAddressTable)
#include "tst_oscaddresstable.moc"
