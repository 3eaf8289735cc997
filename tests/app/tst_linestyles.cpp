// The look of the display for all lines or for one line: the colour and font choosers with
// their toggling buttons, the alignments, the per-line boxes, the second-line options and
// the read-out that keeps the settings window's boxes in step with the lines.
#include "Kivra_diaButt.h"
#include "Kivra_diaGrid.h"
#include "Kivra_diaSett.h"
#include "Kivra_diaSkin.h"
#include "Kivra_rowSkin.h"
#include "Kivra_winMain.h"
#include "ModalAnswers.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFontDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A title file opened as the operator opens one.
struct Show
{
    // Stopping tmrClok first keeps its ticks out of the test while the title file is opened. The
    // bytes are written under the temporary directory, and the window then reads them through
    // fFileDialRepo.
    explicit Show(const QByteArray &bytes, const QString &name = QStringLiteral("show.txt"))
    {
        w.tmrClok->stop();
        path = dir.filePath(name);
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
        // Closing flushes the buffered bytes to disk, so the window reads the whole file and not
        // an empty or partial one.
        f.close();
        w.fFileDialRepo(path);
    }
    // Members are destroyed in reverse order, so with dir declared before w the window goes first
    // and the directory with the title file outlives it.
    QTemporaryDir dir;
    QString path;
    winMain w;
};

// Each newline ends a title and each backslash separates two lines within it, so this gives two
// titles that fill all four lines. Tests that compare every label need all four in use.
const QByteArray fourLines = "One\\two\\three\\four\nFive\\six\\seven\\eight\n";

// QImage comparison treats images of different formats as unequal, so both sides of a comparison
// are brought to one format and only the pixels decide.
QImage picture(const QLabel *label)
{
    return label->pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QLabel *lineLabel(winMain &w, int n)
{
    QLabel *labels[] = {w.texRow1, w.texRow2, w.texRow3, w.texRow4};
    return labels[n - 1];
}

// Every drawn line shows the picture a fresh drawing of its style gives.
bool picturesFresh(winMain &w)
{
    for (int n = 1; n <= 4; ++n) {
        if (!w.fRowsLine(n).show)
            continue;
        // The reference picture uses the text and style the line holds now, so a label that was
        // not redrawn after a change of either shows up as a mismatch.
        if (picture(lineLabel(w, n))
            != renderTitleLine(w.fRowsStyle(n, w.fRowsLine(n).text))
                   .convertToFormat(QImage::Format_ARGB32_Premultiplied))
            return false;
    }
    return true;
}

// The test tables carry these values as int, and the tests cast them back, which spares
// registering the enum as a meta type.
enum Chooser { Outline, Text, Back, Font };

using Slot = void (winMain::*)();
Slot entrySlot(Chooser kind, int line)
{
    static const Slot outline[] = {&winMain::fRowsOutl, &winMain::fRowsOut1, &winMain::fRowsOut2,
                                   &winMain::fRowsOut3, &winMain::fRowsOut4};
    static const Slot text[] = {&winMain::fRowsColo, &winMain::fRowsCol1, &winMain::fRowsCol2,
                                &winMain::fRowsCol3, &winMain::fRowsCol4};
    static const Slot back[] = {&winMain::fRowsBack, &winMain::fRowsBac1, &winMain::fRowsBac2,
                                &winMain::fRowsBac3, &winMain::fRowsBac4};
    static const Slot font[] = {&winMain::fRowsFont, &winMain::fRowsFon1, &winMain::fRowsFon2,
                                &winMain::fRowsFon3, &winMain::fRowsFon4};
    switch (kind) {
    case Outline:
        return outline[line];
    case Text:
        return text[line];
    case Back:
        return back[line];
    case Font:
        return font[line];
    }
    return nullptr;
}

// The reference lets a caller read the window's live flag. Font leaves the switch by break, so the
// function ends in a return on every path.
bool &flagOf(winMain &w, Chooser kind)
{
    switch (kind) {
    case Outline:
        return w.gOutlDial;
    case Text:
        return w.gColoDial;
    case Back:
        return w.gBackDial;
    case Font:
        break;
    }
    return w.gFontDial;
}

// Fetch the frame again after each press that opens a chooser: a closed one is deleted, and the
// next press must supply another.
QFrame *chooserOf(winMain &w, Chooser kind)
{
    switch (kind) {
    case Outline:
        return w.diaColoOutl;
    case Text:
        return w.diaColoText;
    case Back:
        return w.diaColoBack;
    case Font:
        break;
    }
    return w.diaFont;
}

} // namespace

// Each test builds its own window, so no setting carries over from one to the next. Only the home
// directory is shared.
class tst_LineStyles : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the other tests, so HOME already points at the temporary
    // directory when the first window is built. If the check fails, the remaining tests are not
    // run.
    void initTestCase()
    {
        QVERIFY(home.isValid());
        qputenv("HOME", home.path().toUtf8());
    }

    void chooser_changesAllLinesOrOneLine_data();
    void chooser_changesAllLinesOrOneLine();
    void chooser_secondPressCloses_data();
    void chooser_secondPressCloses();
    void chooser_closedWithoutChoiceChangesNothing();
    void chooser_keepsItsLineWhileAnotherCommandRuns();
    void textColourOfOneLine_isWhereTheAllLinesChooserStarts();
    void smallFont_isRaisedTo8AndTheBoxesFollow();
    void fontOfOneLine_resizesThatLineOnly();
    void fontChange_widthFollowsTheWidestTitleInTheNewFont_data();
    void fontChange_widthFollowsTheWidestTitleInTheNewFont();
    void fontChange_lineTooWideIsListedOnceAndSaid();
    void fontChange_withoutAFile_sampleLinesFit_data();
    void fontChange_withoutAFile_sampleLinesFit();
    void alignment_allLinesOrOneLine_data();
    void alignment_allLinesOrOneLine();
    void perLineBoxes_changeTheirLineOnly_data();
    void perLineBoxes_changeTheirLineOnly();
    void outlineOfAllLines_setsEveryBox();
    void boxBounds_data();
    void boxBounds();
    void visibilityToggle_keepsTheLinesOwnEdits();
    void hidingALine_keepsTheCorrections();
    void secondLineOptions_data();
    void secondLineOptions();
    void secondLineOption_duringABlankStep_keepsItBlank();
    void statistics_showAndEmpty();

private:
    QTemporaryDir home;
};

void tst_LineStyles::chooser_changesAllLinesOrOneLine_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("line");
    for (int line : {0, 2}) {
        const char *which = line == 0 ? "all lines" : "line 2";
        QTest::addRow("outline colour, %s", which) << int(Outline) << line;
        QTest::addRow("text colour, %s", which) << int(Text) << line;
        QTest::addRow("background colour, %s", which) << int(Back) << line;
        QTest::addRow("font, %s", which) << int(Font) << line;
    }
}

void tst_LineStyles::chooser_changesAllLinesOrOneLine()
{
    QFETCH(int, kind);
    QFETCH(int, line);
    const Chooser k = Chooser(kind);
    Show s(fourLines);
    winMain &w = s.w;
    w.fRowsOutlThik(3); // an outline to see its colour
    w.fGridCentre(1);
    QVERIFY(w.gRowsDisp == 1);
    // Taken after the outline is set and the title is on the display, so any later difference
    // comes from the chooser alone.
    const QList<QImage> before {picture(w.texRow1), picture(w.texRow2), picture(w.texRow3),
                                picture(w.texRow4)};

    (w.*entrySlot(k, line))();
    QCOMPARE(w.gShed, line);
    QVERIFY(flagOf(w, k));
    // QPointer turns null when the frame is deleted, which is how the test later sees that the
    // chooser is really gone and not merely hidden.
    QPointer<QFrame> frame = chooserOf(w, k);
    QVERIFY(frame && !frame->isHidden());

    const QColor pick(QStringLiteral("#12ab34"));
    QFont font(w.objRow1.font);
    font.setPointSize(30);
    font.setItalic(true);
    // Emitting the dialog's own signal stands for the operator confirming a choice, without
    // clicking inside the dialog. The frame's type depends on the kind, hence the two casts.
    if (k == Font)
        qobject_cast<diaFontSkin *>(frame.data())->diaFont->fontSelected(font);
    else
        qobject_cast<diaColoSkin *>(frame.data())->diaColo->colorSelected(pick);

    QVERIFY(!flagOf(w, k));
    // QTRY_VERIFY keeps the event loop running while it waits, which a deletion deferred to that
    // loop needs in order to happen.
    QTRY_VERIFY(!frame); // let go once closed
    for (int n = 0; n <= 4; ++n) {
        const winMain::objRows &r = w.fRowsLine(n);
        const bool changed = line == 0 || n == line;
        switch (k) {
        // Comparing the equality with changed tests both directions at once: affected lines must
        // have the picked colour and the others must not.
        case Outline:
            QCOMPARE(r.colO == pick, changed);
            break;
        case Text:
            QCOMPARE(r.colF == pick, changed);
            break;
        case Back:
            QCOMPARE(r.colB == pick, changed);
            break;
        case Font:
            QCOMPARE(r.font.pointSize() == 30 && r.font.italic(), changed);
            break;
        }
        if (n >= 1)
            QCOMPARE(picture(lineLabel(w, n)) != before.at(n - 1), changed);
    }
    if (k == Text)
        QCOMPARE(w.gRowsColo, pick.name());
    if (k == Back)
        QCOMPARE(w.gRowsBack, pick.name());
    if (k == Font)
        QCOMPARE(w.gRowsFont.pointSize(), 30);
    QCOMPARE(w.gRowsDisp, 1); // the same title, in its new look
    QVERIFY(picturesFresh(w));
}

void tst_LineStyles::chooser_secondPressCloses_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("outline colour") << int(Outline);
    QTest::newRow("text colour") << int(Text);
    QTest::newRow("background colour") << int(Back);
    QTest::newRow("font") << int(Font);
}

// The first press opens, the second closes and the third opens again. Waiting for the first frame
// to vanish before the third press ensures that the last check sees a new chooser and not the old
// one.
void tst_LineStyles::chooser_secondPressCloses()
{
    QFETCH(int, kind);
    const Chooser k = Chooser(kind);
    winMain w;
    w.tmrClok->stop();
    (w.*entrySlot(k, 3))();
    QPointer<QFrame> first = chooserOf(w, k);
    QVERIFY(first && flagOf(w, k));
    (w.*entrySlot(k, 3))();
    QVERIFY(!flagOf(w, k));
    QTRY_VERIFY(!first);
    // And the next press opens a chooser again.
    (w.*entrySlot(k, 3))();
    QVERIFY(chooserOf(w, k) && flagOf(w, k));
}

void tst_LineStyles::chooser_closedWithoutChoiceChangesNothing()
{
    winMain w;
    w.tmrClok->stop();
    const QColor text = w.objRow2.colF;
    w.fRowsCol2();
    auto *frame = qobject_cast<diaColoSkin *>(chooserOf(w, Text));
    QVERIFY(frame);
    // This moves only the selection inside the dialog. Without colorSelected the line must keep
    // its colour, even though the dialog already shows red when Escape closes it.
    frame->diaColo->setCurrentColor(Qt::red);
    QTest::keyClick(frame, Qt::Key_Escape);
    QVERIFY(!w.gColoDial);
    QCOMPARE(w.objRow2.colF, text);
    QCOMPARE(w.gRowsColo, QStringLiteral("#ffffff"));
}

void tst_LineStyles::chooser_keepsItsLineWhileAnotherCommandRuns()
{
    Show s(fourLines);
    winMain &w = s.w;
    w.fRowsCol2(); // the chooser stays open while the operator aligns all lines
    w.fRowsHoriLef0();
    QCOMPARE(w.gShed, 0);
    w.diaColoText->diaColo->colorSelected(QColor(QStringLiteral("#ff8800")));
    QCOMPARE(w.objRow2.colF, QColor(QStringLiteral("#ff8800")));
    for (int n : {0, 1, 3, 4})
        QCOMPARE(w.fRowsLine(n).colF, QColor(QStringLiteral("#ffffff")));
    w.fRowsFon3();
    w.fRowsVertTop0();
    QFont big(w.objRow0.font);
    big.setPointSize(30);
    w.diaFont->diaFont->fontSelected(big);
    QCOMPARE(w.objRow3.font.pointSize(), 30);
    QCOMPARE(w.objRow1.font.pointSize(), 22);
    QVERIFY(picturesFresh(w));
}

void tst_LineStyles::textColourOfOneLine_isWhereTheAllLinesChooserStarts()
{
    winMain w;
    w.tmrClok->stop();
    w.fRowsCol2();
    w.diaColoText->diaColo->colorSelected(QColor(QStringLiteral("#ff8800")));
    QCOMPARE(w.objRow2.colF, QColor(QStringLiteral("#ff8800")));
    QCOMPARE(w.objRow1.colF, QColor(QStringLiteral("#ffffff")));
    w.fRowsColo();
    QCOMPARE(w.diaColoText->diaColo->currentColor(), QColor(QStringLiteral("#ff8800")));
    // The line's own chooser starts from the line's colour.
    w.fRowsColo(); // closes
    w.fRowsCol3();
    QCOMPARE(w.diaColoText->diaColo->currentColor(), QColor(QStringLiteral("#ffffff")));
}

// The point size has a floor of 8: choosing 6 gives 8 on every entry, and the height that goes
// with it is 12.
void tst_LineStyles::smallFont_isRaisedTo8AndTheBoxesFollow()
{
    Show s(fourLines);
    winMain &w = s.w;
    w.fRowsFont();
    QFont six(w.objRow0.font);
    six.setPointSize(6);
    w.diaFont->diaFont->fontSelected(six);
    for (int n = 0; n <= 4; ++n) {
        QCOMPARE(w.fRowsLine(n).font.pointSize(), 8);
        QCOMPARE(w.fRowsLine(n).heig, 12);
    }
    // The read-out: every box shows the new heights and the frame's new width.
    QCOMPARE(w.diaSett->spiRowsDimV->value(), 12);
    for (int n = 0; n <= 4; ++n)
        QCOMPARE(w.diaSett->spiShedHei[n]->value(), 12);
    QCOMPARE(w.diaSett->spiRowsDimH->value(), w.fraRows->iW);
    // Four shown lines of 12 with no spacing between them: 4 * 12 = 48.
    QCOMPARE(w.fraRows->height(), 48);
    QVERIFY(picturesFresh(w));
}

void tst_LineStyles::fontOfOneLine_resizesThatLineOnly()
{
    Show s(fourLines);
    winMain &w = s.w;
    const int height = w.objRow1.heig;
    w.fRowsFon3();
    QFont big(w.objRow0.font);
    big.setPointSize(40);
    w.diaFont->diaFont->fontSelected(big);
    QCOMPARE(w.objRow3.heig, 61);
    QCOMPARE(w.objRow1.heig, height);
    QCOMPARE(w.objRow4.heig, height);
    QCOMPARE(w.diaSett->spiShedHei[3]->value(), 61);
    QCOMPARE(w.diaSett->spiShedHei[1]->value(), height);
    QCOMPARE(w.fraRows->height(), 3 * height + 61);
}

void tst_LineStyles::fontChange_widthFollowsTheWidestTitleInTheNewFont_data()
{
    QTest::addColumn<int>("line"); // the chooser's line: 0 all lines
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("points");

    QTest::newRow("all lines, serif 14") << 0 << QStringLiteral("DejaVu Serif") << 14;
    QTest::newRow("all lines, sans 30") << 0 << QStringLiteral("DejaVu Sans") << 30;
    // In a fixed-width font the line of narrow letters, not among the widest before, is the
    // widest.
    QTest::newRow("all lines, fixed width") << 0 << QStringLiteral("DejaVu Sans Mono") << 22;
    QTest::newRow("line 2 larger, fixed width") << 2 << QStringLiteral("DejaVu Sans Mono") << 30;
}

// The display is as wide as the widest loaded title in the new font, as a fresh reading makes
// it, whichever titles were the widest before.
void tst_LineStyles::fontChange_widthFollowsTheWidestTitleInTheNewFont()
{
    QFETCH(int, line);
    QFETCH(QString, family);
    QFETCH(int, points);
    QByteArray file;
    QStringList texts;
    // Eleven titles of 20 down to 10 letters M, followed by one of 30 letters i. In a fixed-width
    // font 30 advances beat 20, so the last title sets the width there.
    for (int n = 20; n >= 10; --n) {
        texts << QString(n, QLatin1Char('M'));
        file += texts.last().toLatin1() + "\\two\n";
    }
    texts << QString(30, QLatin1Char('i'));
    file += texts.last().toLatin1() + "\\two\n";
    Show s(file);
    winMain &w = s.w;

    const Slot open[] = {&winMain::fRowsFont, &winMain::fRowsFon1, &winMain::fRowsFon2};
    (w.*open[line])();
    QFont chosen(family, points);
    w.diaFont->diaFont->fontSelected(chosen);

    const QFontMetrics metrics(w.fRowsLine(line).font);
    int widest = 0;
    for (const QString &t : texts)
        widest = qMax(widest, int(metrics.horizontalAdvance(t) / 1.25));
    // An odd width is rounded up to the next even one, with a floor of 100: 301 becomes 302, while
    // 61 becomes 62 and then 100. gFileMaxiLeng keeps the unrounded figure.
    const int expected = qMax(100, widest + widest % 2);
    QCOMPARE(w.gFileMaxiLeng[0], widest);
    QCOMPARE(w.fraRows->iW, expected);
    for (int n = 0; n <= 4; ++n)
        QCOMPARE(w.fRowsLine(n).widt, expected);
    QCOMPARE(w.gFileErro, QString());
    QVERIFY(picturesFresh(w));
}

// A font that makes a loaded line wider than the screen says so, and the line joins the
// problem list as the reading lists it, once however often the font changes.
void tst_LineStyles::fontChange_lineTooWideIsListedOnceAndSaid()
{
    Show s("Short\nA long line of a title that the operator may well have to shorten\n");
    winMain &w = s.w;
    QCOMPARE(w.gFileErro, QString());
    ModalAnswers answers;
    // Both sizes are too wide for the long title. The message must come each time, but the problem
    // list must still hold a single entry after the second change.
    for (const int points : {90, 80}) {
        // The answer is queued before the font is chosen, because the message box comes up as a
        // result of that choice and has to find its answer waiting.
        answers.add(answers.box(true));
        w.fRowsFont();
        QFont big(QStringLiteral("DejaVu Sans"), points);
        w.diaFont->diaFont->fontSelected(big);
        QTRY_COMPARE(answers.left(), 0);
    }
    QCOMPARE(answers.texts,
             QStringList(2, QStringLiteral("Display may be too large for the screen.")));
    QCOMPARE(w.gFileErro, QStringLiteral("|2 - Line is too wide"));
    // However wide the text is, the frame goes no further than objWind.basW.
    QCOMPARE(w.fraRows->iW, w.objWind.basW);
    QVERIFY(picturesFresh(w));
}

void tst_LineStyles::fontChange_withoutAFile_sampleLinesFit_data()
{
    QTest::addColumn<int>("points");

    QTest::newRow("small font") << 8;
    QTest::newRow("title font") << 22;
    QTest::newRow("large font") << 60;
}

// Without a title file the display is as wide as the sample lines the settings window shows.
void tst_LineStyles::fontChange_withoutAFile_sampleLinesFit()
{
    QFETCH(int, points);
    winMain w;
    w.tmrClok->stop();
    w.fRowsFont();
    QFont chosen(QStringLiteral("DejaVu Serif"), points);
    w.diaFont->diaFont->fontSelected(chosen);

    const QFontMetrics metrics(w.objRow0.font);
    int widest = 0;
    for (int n = 1; n <= 4; ++n) {
        const QString d = QString::number(n);
        const QString sample = QStringLiteral("Line %1 - Line %1").arg(d);
        widest = qMax(widest, int(metrics.horizontalAdvance(sample) / 1.25));
    }
    QCOMPARE(w.fraRows->iW, qMax(100, widest + widest % 2));
}

void tst_LineStyles::alignment_allLinesOrOneLine_data()
{
    QTest::addColumn<QString>("button"); // the settings window's button, less its digit
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("line");
    const struct
    {
        const char *button;
        bool horizontal;
        int value;
    } rows[] = {{"butShedHoL", true, -1}, {"butShedHoC", true, 0},  {"butShedHoR", true, 1},
                {"butShedVeT", false, 1}, {"butShedVeC", false, 0}, {"butShedVeB", false, -1}};
    for (const auto &r : rows) {
        for (int line : {0, 2})
            QTest::addRow("%s%d", r.button, line)
                << QString::fromLatin1(r.button) << r.horizontal << r.value << line;
    }
}

void tst_LineStyles::alignment_allLinesOrOneLine()
{
    QFETCH(QString, button);
    QFETCH(bool, horizontal);
    QFETCH(int, value);
    QFETCH(int, line);
    Show s(fourLines);
    winMain &w = s.w;
    w.fGridCentre(1);
    const int other = 5; // a value no command sets
    // A conditional between two lvalues is itself an lvalue, so this writes into the chosen field.
    // Filling all five entries with 5 keeps a default that happens to equal the tested value from
    // hiding a missed change.
    for (int n = 0; n <= 4; ++n)
        (horizontal ? w.fRowsLine(n).hori : w.fRowsLine(n).vert) = other;

    // The button is found by its object name plus the digit of its line, such as butShedHoL2, so
    // renaming one in the settings window breaks this lookup.
    auto *b = w.diaSett->findChild<butToolX *>(button + QString::number(line));
    QVERIFY(b);
    b->click();

    QCOMPARE(w.gShed, line);
    for (int n = 0; n <= 4; ++n) {
        const int got = horizontal ? w.fRowsLine(n).hori : w.fRowsLine(n).vert;
        QCOMPARE(got, (line == 0 || n == line) ? value : other);
    }
    QVERIFY(picturesFresh(w));
}

void tst_LineStyles::perLineBoxes_changeTheirLineOnly_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<double>("value");
    QTest::newRow("height") << "spiShedHei" << 44.0;
    QTest::newRow("spacing") << "spiShedSpa" << 7.0;
    QTest::newRow("rotation") << "spiShedRot" << 1.5;
    QTest::newRow("outline") << "spiShedOut" << 4.0;
}

void tst_LineStyles::perLineBoxes_changeTheirLineOnly()
{
    QFETCH(QString, box);
    QFETCH(double, value);
    Show s(fourLines);
    winMain &w = s.w;
    w.fGridCentre(1);
    // Returning double lets the whole-number fields and the rotation share one comparison. Any
    // name other than the first three reads the outline.
    const auto field = [&box](const winMain::objRows &r) -> double {
        if (box == u"spiShedHei")
            return r.heig;
        if (box == u"spiShedSpa")
            return r.spac;
        if (box == u"spiShedRot")
            return r.rota;
        return r.outl;
    };
    QList<double> before;
    for (int n = 0; n <= 4; ++n)
        before << field(w.fRowsLine(n));

    QWidget *control = w.diaSett->findChild<QWidget *>(box + QStringLiteral("2"));
    // The control's type decides how the value is set. A name that is not found gives null, both
    // casts then give null as well, and the test ends in QFAIL.
    if (auto *spin = qobject_cast<QSpinBox *>(control))
        spin->setValue(int(value));
    else if (auto *dspin = qobject_cast<QDoubleSpinBox *>(control))
        dspin->setValue(value);
    else
        QFAIL("no such box");

    for (int n = 0; n <= 4; ++n)
        QCOMPARE(field(w.fRowsLine(n)), n == 2 ? value : before.at(n));
    if (box == u"spiShedSpa")
        QCOMPARE(w.objRow2.savS, 7); // given back by a visibility toggle
    // Line 3 stands below line 2 with its new height and spacing.
    QCOMPARE(w.objRow3.y, w.objRow2.y + w.objRow2.heig + w.objRow2.spac);
    QCOMPARE(w.texRow3->y(), w.objRow3.y);
    QVERIFY(picturesFresh(w));
}

void tst_LineStyles::outlineOfAllLines_setsEveryBox()
{
    Show s(fourLines);
    winMain &w = s.w;
    // Two boxes show the outline of all lines, spiRowsOutl and spiShedOut[0]. The test sets one
    // and then the other, and each time the partner must follow.
    w.diaSett->spiRowsOutl->setValue(6);
    for (int n = 0; n <= 4; ++n) {
        QCOMPARE(w.fRowsLine(n).outl, 6);
        QCOMPARE(w.diaSett->spiShedOut[n]->value(), 6);
    }
    QCOMPARE(w.objRowsOutl.valu, 6);
    // The all-lines column of the Advanced tab does the same.
    w.diaSett->spiShedOut[0]->setValue(2);
    QCOMPARE(w.objRow3.outl, 2);
    QCOMPARE(w.diaSett->spiRowsOutl->value(), 2);
    QVERIFY(picturesFresh(w));
}

void tst_LineStyles::boxBounds_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum"); // -1: the screen width less two
    QTest::addColumn<double>("step");
    QTest::addColumn<QString>("suffix");
    // -1 is only a marker: the screen width is read from the window, which exists only once
    // boxBounds itself runs.
    QTest::newRow("width") << "spiRowsDimH" << 100.0 << -1.0 << 2.0 << "";
    QTest::newRow("height") << "spiRowsDimV" << 0.0 << 100.0 << 1.0 << "";
    QTest::newRow("spacing") << "spiRowsSpac" << -20.0 << 200.0 << 1.0 << "";
    QTest::newRow("outline") << "spiRowsOutl" << 0.0 << 30.0 << 1.0 << "";
    QTest::newRow("rotation") << "spiRowsRota" << -5.0 << 5.0 << 0.1 << "\u00b0";
    QTest::newRow("jump step") << "spiJumpBase" << 0.1 << 1.0 << 0.1 << "s";
    for (int n = 0; n <= 4; ++n) {
        QTest::addRow("height %d", n)
            << QStringLiteral("spiShedHei%1").arg(n) << 0.0 << 100.0 << 1.0 << "";
        if (n < 4)
            QTest::addRow("spacing %d", n)
                << QStringLiteral("spiShedSpa%1").arg(n) << -20.0 << 200.0 << 1.0 << "";
        QTest::addRow("rotation %d", n)
            << QStringLiteral("spiShedRot%1").arg(n) << -5.0 << 5.0 << 0.1 << "\u00b0";
        QTest::addRow("outline %d", n)
            << QStringLiteral("spiShedOut%1").arg(n) << 0.0 << 30.0 << 1.0 << "";
    }
}

void tst_LineStyles::boxBounds()
{
    QFETCH(QString, box);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(double, step);
    QFETCH(QString, suffix);
    winMain w;
    w.tmrClok->stop();
    if (maximum < 0)
        maximum = w.objWind.widt - 2;
    QWidget *control = w.diaSett->findChild<QWidget *>(box);
    QVERIFY2(control, qPrintable(box));
    // Whole-number and one-decimal boxes are different Qt classes without a common value
    // interface, so each gets its own branch.
    if (auto *spin = qobject_cast<QSpinBox *>(control)) {
        QCOMPARE(spin->minimum(), int(minimum));
        QCOMPARE(spin->maximum(), int(maximum));
        QCOMPARE(spin->singleStep(), int(step));
        QCOMPARE(spin->suffix(), suffix);
        // Values past either end are clamped, not refused: for a height, 105 becomes 100 and -5
        // becomes 0.
        spin->setValue(int(maximum) + 5);
        QCOMPARE(spin->value(), int(maximum));
        spin->setValue(int(minimum) - 5);
        QCOMPARE(spin->value(), int(minimum));
    } else {
        auto *dspin = qobject_cast<QDoubleSpinBox *>(control);
        QVERIFY(dspin);
        QCOMPARE(dspin->decimals(), 1);
        QCOMPARE(dspin->minimum(), minimum);
        QCOMPARE(dspin->maximum(), maximum);
        QCOMPARE(dspin->singleStep(), step);
        QCOMPARE(dspin->suffix(), suffix);
        dspin->setValue(maximum + 1);
        QCOMPARE(dspin->value(), maximum);
        dspin->setValue(minimum - 1);
        QCOMPARE(dspin->value(), minimum);
    }
}

void tst_LineStyles::visibilityToggle_keepsTheLinesOwnEdits()
{
    Show s(fourLines);
    winMain &w = s.w;
    w.diaSett->spiShedSpa[2]->setValue(9);
    w.diaSett->spiShedHei[1]->setValue(40);
    // Radio buttons with the same parent are exclusive by default. Clicking one would then clear
    // the others, and a second click could not clear it again, so each line could not be shown or
    // hidden on its own.
    QVERIFY(!w.diaSett->radShedSho[1]->autoExclusive());

    // Hiding line 4 leaves the other toggles alone and the edits of lines 1 and 2.
    w.diaSett->radShedSho[4]->click();
    QVERIFY(!w.objRow4.show);
    QVERIFY(w.objRow1.show && w.objRow2.show && w.objRow3.show);
    QVERIFY(w.texRow4->isHidden());
    QCOMPARE(w.objRow2.spac, 9);
    QCOMPARE(w.objRow1.heig, 40);

    // Hiding line 2 and showing it again gives its spacing back.
    w.diaSett->radShedSho[2]->click();
    // A hidden line takes no room, so its height and spacing both drop to 0 and the spacing box
    // follows. The 9 must be kept elsewhere meanwhile, or showing the line again could not restore
    // it.
    QCOMPARE(w.objRow2.heig, 0);
    QCOMPARE(w.objRow2.spac, 0);
    QCOMPARE(w.diaSett->spiShedSpa[2]->value(), 0);
    w.diaSett->radShedSho[2]->click();
    QCOMPARE(w.objRow2.spac, 9);
    QCOMPARE(w.diaSett->spiShedSpa[2]->value(), 9);
    QCOMPARE(w.objRow1.heig, 40);
    QCOMPARE(w.fraRows->height(), w.objRow3.y + w.objRow3.heig);
}

void tst_LineStyles::hidingALine_keepsTheCorrections()
{
    Show s(fourLines);
    winMain &w = s.w;
    // The old text is noted first and the new one then put into the grid. Hiding a line must
    // neither empty that record nor bring "One" back into the cell.
    w.fGridEditMemo(1, 3, QStringLiteral("One"));
    w.fGridItemSetx(QStringLiteral("Une"), 1, 3);
    w.gGridModi = w.oEditMemo.count();
    QCOMPARE(w.oEditMemo.count(), 1);
    w.diaSett->radShedSho[4]->click();
    QCOMPARE(w.oEditMemo.count(), 1);
    QCOMPARE(w.griText->fText(1, 3), QStringLiteral("Une"));
}

void tst_LineStyles::secondLineOptions_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("text");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<QString>("line1");
    QTest::addColumn<QString>("line2");

    // The second title decides how many lines are in use, while the title on the display has just
    // one text in both files.
    const QByteArray twoLines = "Alone\nFirst\\second\n";
    const QByteArray oneLine = "Alone\nSecond\n";
    QTest::newRow("two lines, neither") << twoLines << false << false << "Alone"
                                        << "";
    QTest::newRow("two lines, text below") << twoLines << true << false << ""
                                           << "Alone";
    // The italic marks go round the second line even when it is empty, so with italic alone the
    // expected text is the bare pair of tags.
    QTest::newRow("two lines, italic") << twoLines << false << true << "Alone"
                                       << "<i></i>";
    QTest::newRow("two lines, both") << twoLines << true << true << ""
                                     << "<i>Alone</i>";
    // With a single line in use there is no second line to move to or to slant.
    QTest::newRow("one line, both") << oneLine << true << true << "Alone"
                                    << "";
}

void tst_LineStyles::secondLineOptions()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, text);
    QFETCH(bool, italic);
    QFETCH(QString, line1);
    QFETCH(QString, line2);
    Show s(file);
    winMain &w = s.w;
    w.fGridCentre(1);
    QCOMPARE(w.objRow1.text, QStringLiteral("Alone"));
    w.diaSett->chkSecoText->setChecked(text);
    w.diaSett->chkSecoItal->setChecked(italic);
    QCOMPARE(w.gSecoText, text);
    QCOMPARE(w.gSecoItal, italic);
    // At once, on the title on the display.
    QCOMPARE(w.gRowsDisp, 1);
    QCOMPARE(w.objRow1.text, line1);
    // The second line is compared only when more than one line is in use.
    if (w.objRowsNumb.valu > 1)
        QCOMPARE(w.objRow2.text, line2);
    QVERIFY(picturesFresh(w));
}

void tst_LineStyles::secondLineOption_duringABlankStep_keepsItBlank()
{
    Show s("Alone\nFirst\\second\n");
    winMain &w = s.w;
    // After fRowsPut(-1) no title is on the display. Ticking the option must restyle without
    // bringing a title back, so gRowsDisp stays at -1 and the texts stay empty.
    w.fRowsPut(-1);
    w.diaSett->chkSecoText->setChecked(true);
    QCOMPARE(w.gRowsDisp, -1);
    QCOMPARE(w.objRow1.text, QString());
    QCOMPARE(w.objRow2.text, QString());

    // Without a title file the sample lines show the option.
    winMain empty;
    empty.tmrClok->stop();
    // The flag is set directly, so the sample lines take effect without opening the settings
    // window.
    empty.gSettShow = true;
    empty.diaSett->chkSecoText->setChecked(true);
    QCOMPARE(empty.objRow2.text, QStringLiteral("Line 2 / Line 1"));
}

void tst_LineStyles::statistics_showAndEmpty()
{
    Show s(fourLines);
    winMain &w = s.w;
    QLabel *screen = w.diaSett->findChild<QLabel *>(QStringLiteral("labScreSize"));
    QLabel *lines = w.diaSett->findChild<QLabel *>(QStringLiteral("labRowsSize"));
    QLabel *column = w.diaSett->findChild<QLabel *>(QStringLiteral("labGridCol3"));
    QVERIFY(screen && lines && column);
    QCOMPARE(screen->text(), QString());
    // With the read-out off, a move must leave the labels empty. The same labels are checked again
    // once it is switched on.
    w.fRowsLocR(); // moves are read out only while asked for
    QCOMPARE(lines->text(), QString());

    w.diaSett->radShedStat->click();
    QVERIFY(w.gShedStat);
    QCOMPARE(screen->text(),
             QStringLiteral("Screen size = %1,%2").arg(w.objWind.widt).arg(w.objWind.heig));
    QCOMPARE(lines->text(),
             QStringLiteral("Lines size = %1,%2").arg(w.fraRows->width()).arg(w.fraRows->height()));
    // The label calls grid column 3 "c-1", so the expected number comes from columnWidth(3).
    QCOMPARE(column->text(), QStringLiteral("Grid c-1 width = %1").arg(w.griText->columnWidth(3)));
    QCOMPARE(screen->textFormat(), Qt::PlainText);
    // A change shows at once.
    w.diaSett->spiShedHei[1]->setValue(50);
    // The expected text is built from the frame's size after the change, so a read-out still
    // showing the old height fails.
    QCOMPARE(lines->text(),
             QStringLiteral("Lines size = %1,%2").arg(w.fraRows->width()).arg(w.fraRows->height()));

    // The same button switches the read-out off again, which must clear all three labels and not
    // leave the last figures standing.
    w.diaSett->radShedStat->click();
    QVERIFY(!w.gShedStat);
    for (QLabel *l : {screen, lines, column})
        QCOMPARE(l->text(), QString());
}

// QTEST_MAIN creates the application object that widgets need and runs the test slots. The moc
// file is included afterwards because a Q_OBJECT class defined in a .cpp file needs its generated
// code in the same unit.
QTEST_MAIN(tst_LineStyles)
#include "tst_linestyles.moc"
