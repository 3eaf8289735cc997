/*
 * Works out one manual step as a value: the given state is copied, changed and returned with the
 * actions to carry out. The caller must pass that state into the next call. gShow alternates title
 * and blank, and gShowButt tells from which side a blank was entered.
 */
#include "StepRules.h"

namespace {

// A title shown by a step without a blank after it: the next forward step (when blanks
// come back) blanks it, the way a forward step leaves it.
StepOutcome straightTo(const StepState &s, int row)
{
    StepOutcome out;
    out.state = s;
    out.state.gRows = row;
    out.state.gShow = false;
    out.state.gShowButt = true;
    out.selectRow = row;
    out.markNext = true;
    out.focusGrid = true;
    return out;
}

} // namespace

StepOutcome stepNext(const StepState &s, int current, int lastRow, bool textFile, bool blankBetween)
{
    if (!blankBetween) {
        // Outside the rows that have a successor, the state returns unchanged and no action is
        // set.
        if (current < 0 || current >= lastRow) {
            StepOutcome out;
            out.state = s;
            return out;
        }
        return straightTo(s, current + 1);
    }
    StepOutcome out;
    out.state = s;
    StepState &st = out.state;
    int c = current;

    // A text file goes straight from the empty start row to title 1.
    if (textFile && c == 0) {
        st.gShow = true;
        st.gRows = 1;
        out.selectRow = 1;
        c = 1;
        // With gShowButt false and selectRow equal to gRows, the block below neither advances to
        // row 2 nor re-shows row 1.
        st.gShowButt = false;
    }
    if (st.gShow && c < lastRow) {
        if (st.gShowButt) {
            st.gRows = c + 1;
            out.selectRow = c + 1;
        } else if (out.selectRow != st.gRows) {
            // The blank came from a backward step: from title 5, back blanks and forward shows 5
            // again, not 6.
            out.reshowRow = st.gRows;
        }
        out.focusGrid = true;
    }
    if (!st.gShow) {
        out.blank = true;
        out.markNext = true;
    }
    st.gShow = !st.gShow;
    st.gShowButt = true;
    return out;
}

StepOutcome stepPrevious(const StepState &s, int current, bool blankBetween)
{
    StepOutcome out;
    out.state = s;
    if (current <= 0)
        return out;
    if (!blankBetween) {
        out = straightTo(s, current - 1);
        // Replaces the forward marking set by straightTo.
        out.state.gShowButt = false;
        out.markNext = false;
        return out;
    }
    StepState &st = out.state;
    if (!st.gShow) {
        out.blank = true;
        out.markPrevious = current - 1;
    } else {
        if (st.gShowButt) {
            // Mirror case: a forward step blanked after gRows, so going back returns to that title
            // first.
            out.reshowRow = st.gRows;
        } else {
            st.gRows = current - 1;
            out.selectRow = current - 1;
        }
        out.focusGrid = true;
    }
    st.gShow = !st.gShow;
    st.gShowButt = false;
    return out;
}

StepOutcome stepCued(const StepState &s, int cued)
{
    // The row is taken as given, without a bounds check.
    return straightTo(s, cued);
}
