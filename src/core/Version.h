#pragma once

#include <QString>

// The program's version, shown as "Version " followed by it.
inline QString kivraVersion()
{
    return QStringLiteral("2.9.1");
}
