#pragma once

#include <QByteArray>
#include <QImage>

#include <vector>

// A QR code as its square of modules (true: dark), made by libqrencode at error correction
// level M. Empty (size 0) when the text cannot be encoded (too long for any version).
struct QrCode
{
    int size = 0; // modules per side
    std::vector<bool> dark; // row by row

    bool at(int x, int y) const { return dark[size_t(y) * size_t(size) + size_t(x)]; }
};

QrCode makeQrCode(const QByteArray &text);

// The code as a picture: dark modules black on white, `scale` pixels per module, with the
// four-module quiet zone readers need around it. Null when the code is empty.
QImage qrCodeImage(const QrCode &code, int scale);
