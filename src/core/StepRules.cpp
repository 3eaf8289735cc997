/*
 * Works out one step forward or back through the rows, alternating between a shown row and a
 * blank. Both functions change a copy of the state, and the outcome tells the caller what to
 * select, reshow, blank or mark. Each step taken flips gShow and leaves its direction in
 * gShowButt, true for forward.
 */
#include "StepRules.h"

StepOutcome stepNext(const StepState &s, int current, int lastRow, bool textFile)
{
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
        // Cleared so that the branch below stays on title 1 instead of advancing to row 2.
        st.gShowButt = false;
    }
    if (st.gShow && c < lastRow) {
        if (st.gShowButt) {
            st.gRows = c + 1;
            out.selectRow = c + 1;
        } else if (out.selectRow != st.gRows) {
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

StepOutcome stepPrevious(const StepState &s, int current)
{
    StepOutcome out;
    out.state = s;
    if (current <= 0)
        return out;
    StepState &st = out.state;
    if (!st.gShow) {
        out.blank = true;
        out.markPrevious = current - 1;
    } else {
        if (st.gShowButt) {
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
