#pragma once

// Stepping through the titles by hand. Between two titles the display is blank for one
// step, forward and backward alike. The grid is the title store; these rules only say
// which row to show, re-show, blank or mark, and the controller applies that to widgets.
struct StepState
{
    bool gShow = false; // the next forward step shows a title (false: it blanks)
    bool gShowButt = true; // the last step was a forward step
    int gRows = 0; // the row stepping works on
};

struct StepOutcome
{
    StepState state;
    int selectRow = -1; // make this row current (its title goes on the display), centred
    int reshowRow = -1; // hand this row to the display again
    bool blank = false; // empty the display
    bool markNext = false; // mark the row after the current one as next
    int markPrevious = -1; // mark this row as previous
    bool focusGrid = false; // give the grid the focus (and, for SubRip, set the show clock)
};

// `current` is the grid's current row, `lastRow` the end row (gRowsMaxi), `textFile`
// whether a text file is loaded (it starts at title 1 without a blank step first).
// Without `blankBetween` each step goes from a title straight to the next (or previous)
// one; the row after the one shown is marked as next.
StepOutcome stepNext(const StepState &s, int current, int lastRow, bool textFile,
                     bool blankBetween = true);
StepOutcome stepPrevious(const StepState &s, int current, bool blankBetween = true);
// "Next" with row `cued` cued: that row goes up, and stepping goes on from it as from a
// title shown by a forward step.
StepOutcome stepCued(const StepState &s, int cued);
