/*
 * Runs Qt's resource initialiser once per process; later calls do nothing.
 */
#include "Kivra_resources.h"

#include <QtGlobal>

void kivraInitResources()
{
    static bool done = false;
    if (!done) {
        Q_INIT_RESOURCE(Kivra);
        done = true;
    }
}
