#pragma once

#include "ScreenLayout.h"

#include <QList>

// The screens as the toolkit reports them now, in its order, for the core's placement.
QList<ScreenInfo> currentScreens();
