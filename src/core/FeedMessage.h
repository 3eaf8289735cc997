#pragma once

#include "ShowJournal.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QString>

#include <vector>

// What the audience sees, as the live feed tells devices of it: one small JSON message
// after every change of the display.

// One display line as it stands: its stored text (tags included) and the style the
// display draws it in.
struct FeedLine
{
    QString text;
    QFont font;
    QColor colour; // text colour
};

struct FeedShown
{
    AudienceState state = AudienceState::Blank;
    int title = -1; // the row shown; -1 when none is
    std::vector<FeedLine> lines; // the display lines in use, top to bottom
    QColor background; // the screen behind the display
};

// The message, compact JSON:
//   {"state":"live","title":12,"background":"#000000",
//    "lines":[{"family":"DejaVu Sans","colour":"#ffffff",
//              "runs":[{"text":"Ah","i":true,"b":false,"u":false}]}]}
// "state" is "live", "blank" or "hidden" (the logo counts as hidden: no title is up). A
// line's runs are what the display shows of it, style tags as flags (a line drawn in an
// italic, bold or underlined font has every run so) and hidden markup left out; only a
// live title carries lines, and "title" is null when none is up. A row that shows nothing
// at all (every line empty or hidden markup only) is blank, as the audience sees it. Text is only
// ever a JSON string, never markup.
QByteArray feedMessageJson(const FeedShown &shown);

// The state's name in the message.
QString feedStateName(AudienceState state);
