// Stepping by hand, checked as press sequences on a small model of grid and display.
#include "StepRules.h"

#include <QtTest>

namespace {

// The grid's current row, what the display shows and which row carries a mark.
struct ShowModel
{
    // Starts on row 0, the start row above the first title, with that row on display and no mark.
    ShowModel(int endRow, bool text) : last(endRow), textFile(text) { }

    int last; // end row
    bool textFile;
    StepState s {false, true, 0};
    int current = 0;
    int shown = 0; // row on the display, -1 blank
    QString mark; // "n3" next mark on row 3, "p1" previous mark on row 1

    // Mimics the grid: moving to another row puts that row on display and removes the mark.
    void select(int r)
    {
        if (r == current)
            return; // selecting the current row changes nothing
        current = r;
        shown = r;
        mark.clear();
    }
    // Carries out one outcome in a fixed order. Selecting a row shows it and clears the mark, so
    // the blank has to come after it to win, and the marks come last or they would be wiped. A
    // negative row means that nothing is asked for.
    void apply(const StepOutcome &o)
    {
        s = o.state;
        if (o.selectRow >= 0)
            select(o.selectRow);
        // select ignores the row that is already current, so a title coming back after a blank
        // needs this way of its own onto the display.
        if (o.reshowRow >= 0) {
            shown = o.reshowRow;
            mark.clear();
        }
        if (o.blank)
            shown = -1;
        // On the end row there is no row below to mark, so a blank there reads as a bare "-".
        if (o.markNext && current < last)
            mark = QStringLiteral("n%1").arg(current + 1);
        if (o.markPrevious >= 0)
            mark = QStringLiteral("p%1").arg(o.markPrevious);
    }
    bool blanks = true; // a blank step between titles
    // Returns what the audience sees after the key: the row number, or "-" and the mark when
    // blank. "-n3" is a blank with row 3 marked as next. Any key other than b, a digit or N steps
    // back.
    QString press(QChar k)
    {
        if (k == QLatin1Char('b')) {
            blanks = !blanks; // the setting changed during the show
            return QStringLiteral("b");
        }
        if (k.isDigit()) // row k cued, then "next"
            apply(stepCued(s, k.digitValue()));
        else if (k == QLatin1Char('N'))
            apply(stepNext(s, current, last, textFile, blanks));
        else
            apply(stepPrevious(s, current, blanks));
        return shown < 0 ? QStringLiteral("-") + mark : QString::number(shown);
    }
};

} // namespace

class tst_StepRules : public QObject
{
    Q_OBJECT

private slots:
    void sequences_data();
    void sequences();
    void gRowsFollowsEveryStep();
    void withoutBlanksAndCued_data();
    void withoutBlanksAndCued();
};

void tst_StepRules::sequences_data()
{
    QTest::addColumn<bool>("textFile");
    QTest::addColumn<QString>("presses"); // N next, P previous
    QTest::addColumn<QString>("display"); // after each press

    // Three titles: rows 1..3, end row 4.
    QTest::newRow("next from the start of a text file") << true << "NNNNNNNNN"
                                                        << "1 -n2 2 -n3 3 -n4 4 - -";
    // Once the end row has been shown, each further press leaves the display blank and unmarked.
    QTest::newRow("next at the end only toggles") << true << "NNNNNNNNNNN"
                                                  << "1 -n2 2 -n3 3 -n4 4 - - - -";
    // Going back blanks as well, with the mark on the row to come: from 2 to "-p1", then 1. On row
    // 0 a further press changes nothing.
    QTest::newRow("previous from title 2") << true << "NNNPPPPP"
                                           << "1 -n2 2 -p1 1 -p0 0 0";
    QTest::newRow("previous at the start does nothing") << true << "PP"
                                                        << "0 0";
    // The backward blank has not left title 2 yet, so next returns to 2 and does not go on to 3.
    QTest::newRow("next after a backward blank brings the title back") << true << "NNNPN"
                                                                       << "1 -n2 2 -p1 2";
    QTest::newRow("previous after a forward blank brings the title back") << true << "NNNNP"
                                                                          << "1 -n2 2 -n3 2";
    QTest::newRow("back and forth twice") << true << "NNNPNPN"
                                          << "1 -n2 2 -p1 2 -p1 2";
    QTest::newRow("forward blank then back two titles") << true << "NNNNPPP"
                                                        << "1 -n2 2 -n3 2 -p1 1";
    // A text file shows title 1 at the first press; a SubRip file gives a marked blank before it.
    QTest::newRow("SubRip blanks first, then shows title 1") << false << "NNNN"
                                                             << "-n1 1 -n2 2";
    QTest::newRow("SubRip previous from the start row does nothing") << false << "P"
                                                                     << "0";
}

void tst_StepRules::sequences()
{
    QFETCH(bool, textFile);
    QFETCH(QString, presses);
    QFETCH(QString, display);

    ShowModel m(4, textFile);
    QStringList seen;
    for (QChar k : presses)
        seen << m.press(k);
    QCOMPARE(seen.join(QLatin1Char(' ')), display);
}

void tst_StepRules::gRowsFollowsEveryStep()
{
    // After every step the row stepping works on is the grid's current row.
    ShowModel m(6, true);
    // The presses turn round several times, so the rows are compared after steps in both
    // directions and at the end row.
    const QString presses = QStringLiteral("NNNNNPPPNNNNNNNNNNPPPPPPPPPPPPNNN");
    for (QChar k : presses) {
        m.press(k);
        QCOMPARE(m.s.gRows, m.current);
    }
}

void tst_StepRules::withoutBlanksAndCued_data()
{
    QTest::addColumn<bool>("textFile");
    QTest::addColumn<bool>("blanks");
    QTest::addColumn<QString>("presses"); // N next, P previous, b blanks on/off, digit: cue
    QTest::addColumn<QString>("display");

    // Three titles: rows 1..3, end row 4.
    QTest::newRow("no blanks: title after title to the end") << true << false << "NNNNN"
                                                             << "1 2 3 4 4";
    QTest::newRow("no blanks: back to the start row") << true << false << "NNPPP"
                                                      << "1 2 1 0 0";
    QTest::newRow("no blanks: SubRip shows title 1 first") << false << false << "NN"
                                                           << "1 2";
    // The setting is read at each press: switched on while title 2 is up, the very next step is a
    // blank.
    QTest::newRow("blanks come back: the next step blanks") << true << false << "NNbNN"
                                                            << "1 2 b -n3 3";
    // The blank before title 2 is already on display. With blanks switched off, next shows 2 and
    // does not skip to 3.
    QTest::newRow("blanks go: from a blank straight to the next title") << true << true << "NNbN"
                                                                        << "1 -n2 b 2";
    // A cue goes straight from 1 to 3 with no blank between, and the blank after it marks row 4,
    // the row below the cued one.
    QTest::newRow("cued title goes up at next, a blank follows") << true << true << "N3N"
                                                                 << "1 3 -n4";
    // After going back to 1 by cue, next leads to 2 again: stepping goes on from the cued row and
    // not from where it was before.
    QTest::newRow("cued backward, stepping goes on from it") << true << true << "NNN1NN"
                                                             << "1 -n2 2 1 -n2 2";
    QTest::newRow("cued without blanks") << true << false << "N3P"
                                         << "1 3 2";
}

void tst_StepRules::withoutBlanksAndCued()
{
    QFETCH(bool, textFile);
    QFETCH(bool, blanks);
    QFETCH(QString, presses);
    QFETCH(QString, display);

    ShowModel m(4, textFile);
    m.blanks = blanks;
    QStringList seen;
    for (QChar k : presses) {
        seen << m.press(k);
        // Also checked after b, which changes the setting but must leave the stepping state alone.
        QCOMPARE(m.s.gRows, m.current);
    }
    QCOMPARE(seen.join(QLatin1Char(' ')), display);
}

QTEST_APPLESS_MAIN(tst_StepRules)
#include "tst_steprules.moc"
