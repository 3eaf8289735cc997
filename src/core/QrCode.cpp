/*
 * Encodes text as QR modules with libqrencode and paints them as a picture. A text that cannot be
 * encoded gives an empty code, and an empty code gives a null image.
 */
#include "QrCode.h"

#include <qrencode.h>

QrCode makeQrCode(const QByteArray &text)
{
    QrCode code;
    // The encoder reads a C string, so a zero byte inside the text would end it early.
    if (text.isEmpty() || text.contains('\0'))
        return code;
    QRcode *qr = QRcode_encodeString(text.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1);
    if (!qr)
        return code;
    code.size = qr->width;
    code.dark.resize(size_t(qr->width) * size_t(qr->width));
    for (size_t i = 0; i < code.dark.size(); ++i)
        code.dark[i] = (qr->data[i] & 1) != 0; // the lowest bit is the module's colour
    QRcode_free(qr);
    return code;
}

QImage qrCodeImage(const QrCode &code, int scale)
{
    if (code.size <= 0 || scale <= 0)
        return QImage();
    constexpr int quiet = 4;
    // A code of 21 modules at scale 3 is (21 + 8) * 3 = 87 pixels a side.
    const int side = (code.size + 2 * quiet) * scale;
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QRgb black = qRgb(0, 0, 0);
    for (int y = 0; y < code.size; ++y) {
        for (int x = 0; x < code.size; ++x) {
            if (!code.at(x, y))
                continue;
            for (int dy = 0; dy < scale; ++dy) {
                QRgb *line = reinterpret_cast<QRgb *>(image.scanLine((y + quiet) * scale + dy));
                for (int dx = 0; dx < scale; ++dx)
                    line[(x + quiet) * scale + dx] = black;
            }
        }
    }
    return image;
}
