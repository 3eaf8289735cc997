#pragma once

// Shared by the benchmarks that drive the whole controller.
#include "BenchSupport.h"
#include "Kivra_diaGrid.h"
#include "Kivra_winMain.h"

#include <QCoreApplication>
#include <QTimer>

// Fills the grid with `titles` titles of four lines, as a text file read would, and makes
// the show ready for stepping.
inline void loadBenchShow(winMain &w, int titles)
{
    w.tmrClok->stop();
    w.fWindLogoHide();
    w.gWork = true;
    w.gManu = true;
    w.gSrtx = false;
    w.gGridModi = 0;
    w.fGridShow(false);
    w.fGridZero();
    w.griText->setRowCount(titles + 2);
    for (int r = 1; r <= titles + 1; ++r) {
        for (int c = 0; c < 7; ++c)
            w.fGridItemSetx(r <= titles && c >= 3 ? stepTitleLine(r, c - 3) : QString(), r, c);
    }
    w.gRowsMaxi = titles + 1;
    w.objRowsNumb.valu = 4;
    w.fRowsNumb();
    w.fGridInit();
    w.fGridShow(true);
    w.fManuInit();
}

// Opens a title file as the operator would, with the start-up logo gone and the window
// shown; true when it opened with at least `titles` titles.
inline bool openBenchShow(winMain &w, const QString &path, int titles)
{
    w.tmrClok->stop();
    w.fWindLogoHide();
    w.show();
    w.fFileDialRepo(path);
    return w.gRowsMaxi >= titles;
}

// Lets the program wait as it does between two operator actions.
inline void benchIdle()
{
    for (int i = 0; i < 50; ++i)
        QCoreApplication::processEvents();
}
