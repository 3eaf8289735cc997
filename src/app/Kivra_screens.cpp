/*
 * Copies what the toolkit knows of each screen into plain records that no longer depend on its
 * screen objects.
 */
#include "Kivra_screens.h"

#include <QGuiApplication>
#include <QScreen>

QList<ScreenInfo> currentScreens()
{
    QList<ScreenInfo> screens;
    const QScreen *primary = QGuiApplication::primaryScreen();
    for (const QScreen *s : QGuiApplication::screens()) {
        ScreenInfo info;
        info.name = s->name();
        info.manufacturer = s->manufacturer();
        info.model = s->model();
        info.serialNumber = s->serialNumber();
        info.geometry = s->geometry();
        // Compared by pointer, so two screens of the same model stay distinct.
        info.primary = s == primary;
        screens << info;
    }
    return screens;
}
