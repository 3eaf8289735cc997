/*
 * Encodes short web addresses and checks the result at three levels: the size of the module grid,
 * the finder squares inside it, and the picture drawn from it. Empty and overlong texts must give
 * a code of size 0, and such an empty code must in turn give a null image.
 */
#include "QrCode.h"

#include <QTest>

class tst_QrCode : public QObject
{
    Q_OBJECT
private slots:
    void sizeFollowsTheText_data();
    void sizeFollowsTheText();
    void finderPatternsInThreeCorners();
    void pictureHasQuietZoneAndScale();
};

void tst_QrCode::sizeFollowsTheText_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("encoded");

    QTest::newRow("a loopback address") << QByteArray("http://127.0.0.1:8080/") << true;
    QTest::newRow("a LAN address") << QByteArray("http://192.168.100.200:65535/") << true;
    QTest::newRow("IPv6") << QByteArray("http://[fe80::1234:5678:9abc:def0]:8080/") << true;
    QTest::newRow("nothing") << QByteArray() << false;
    // Lower-case letters force byte mode, where even version 40 holds at most 2953 bytes. Capitals
    // would fit, as alphanumeric mode takes up to 4296.
    QTest::newRow("too long for any version") << QByteArray(4000, 'x') << false;
}

void tst_QrCode::sizeFollowsTheText()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, encoded);
    const QrCode code = makeQrCode(text);
    QCOMPARE(code.dark.size(), size_t(code.size) * size_t(code.size));
    if (!encoded) {
        QCOMPARE(code.size, 0);
        return;
    }
    // Versions 1 to 40: 21 modules and 4 more for each version.
    QVERIFY(code.size >= 21 && code.size <= 177 && (code.size - 17) % 4 == 0);
    QVERIFY(makeQrCode(text + QByteArray(60, 'x')).size > code.size);
}

void tst_QrCode::finderPatternsInThreeCorners()
{
    // A reader finds a code by the 7x7 squares in three corners: dark ring, light ring,
    // dark 3x3 centre.
    const QrCode code = makeQrCode("http://127.0.0.1:8080/");
    QVERIFY(code.size > 0);
    const int n = code.size;
    for (const QPoint corner : {QPoint(0, 0), QPoint(n - 7, 0), QPoint(0, n - 7)}) {
        for (int y = 0; y < 7; ++y) {
            for (int x = 0; x < 7; ++x) {
                // Distance from the nearest edge of the square: (0,3) gives 0 and is dark, (1,3)
                // gives 1 and is light, (2,2) and (3,3) give 2 and 3 and are dark.
                const int ring = qMin(qMin(x, y), qMin(6 - x, 6 - y));
                QCOMPARE(code.at(corner.x() + x, corner.y() + y), ring != 1);
            }
        }
    }
    // The fourth corner has none.
    QVERIFY(!(code.at(n - 1, n - 1) && code.at(n - 7, n - 1) && code.at(n - 1, n - 7)
              && !code.at(n - 2, n - 2)));
}

void tst_QrCode::pictureHasQuietZoneAndScale()
{
    const QrCode code = makeQrCode("http://127.0.0.1:8080/");
    const QImage image = qrCodeImage(code, 3);
    // The 8 is a quiet zone of 4 modules on each side, so 25 modules at scale 3 would make 99
    // pixels.
    QCOMPARE(image.width(), (code.size + 8) * 3);
    QCOMPARE(image.height(), image.width());
    QCOMPARE(image.pixel(4 * 3 - 1, 4 * 3 - 1), qRgb(255, 255, 255)); // quiet zone
    QCOMPARE(image.pixel(4 * 3, 4 * 3), qRgb(0, 0, 0)); // the first finder's corner
    // Pixels 12 to 14 belong to one module, so its last pixel is dark like its first.
    QCOMPARE(image.pixel(4 * 3 + 2, 4 * 3 + 2), qRgb(0, 0, 0));
    QVERIFY(qrCodeImage(QrCode(), 3).isNull());
}

QTEST_GUILESS_MAIN(tst_QrCode)
#include "tst_qrcode.moc"
