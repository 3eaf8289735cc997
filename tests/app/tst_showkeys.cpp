// The show's keys (the keypad, Space and the arrows) reach the controller from every control
// of the settings window and of the choosers, and from under every notice, while the keys
// that edit a field stay with it.
#include "Kivra_diaButt.h"
#include "Kivra_diaGrid.h"
#include "Kivra_diaSett.h"
#include "Kivra_diaSkin.h"
#include "Kivra_resources.h"
#include "Kivra_winMain.h"
#include "ModalAnswers.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Five titles, one to a line. None holds the words that raiseNotice searches for, so that search
// cannot succeed.
const QByteArray textShow = "One\nTwo\nThree\nFour\nFive\n";

// A home folder of its own, made before the controller that reads it.
struct Home
{
    Home()
    {
        // dir is a member, so it exists before this body runs. HOME is replaced for the whole
        // process, and each new Home points it at a fresh folder.
        qputenv("HOME", dir.path().toUtf8());
        QDir().mkpath(dir.filePath(QStringLiteral(".kivra")));
    }
    QTemporaryDir dir;
};

// Records every key press that reaches the controller, however it got there.
class ControllerKeys : public QObject
{
public:
    // The filter sits on the controller itself, so it notes a press whether it was sent there
    // directly or passed up from another widget.
    explicit ControllerKeys(QObject *controller) { controller->installEventFilter(this); }
    QList<QPair<int, int>> keys;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        // QTest::keyClick sends a press and a release. Only the press is noted, so one click that
        // arrives once gives one entry.
        if (e->type() == QEvent::KeyPress) {
            const auto *k = static_cast<QKeyEvent *>(e);
            keys.append({k->key(), int(k->modifiers())});
        }
        // False lets the event go on to the controller. Returning true would swallow the key, and
        // the tests that watch gRowsDisp would see no step.
        return false;
    }
};

// A controller with a five-title text file open, the display on the start row.
struct Show
{
    Show()
    {
        w.tmrClok->stop();
        w.show();
        const QString path = home.dir.filePath(QStringLiteral("show.txt"));
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(textShow);
        // Closing writes out the buffered text before the controller opens the same path.
        f.close();
        w.fFileDialRepo(path);
    }
    // The order of these three members matters. They are built downwards, so HOME is set before
    // winMain is constructed and seen gets a finished controller. They are destroyed upwards, so
    // the folder goes last.
    Home home;
    winMain w;
    ControllerKeys seen {&w};
};

// The test tables carry these as int, and the tests cast them back to Control.
enum Control { NumberBox, DecimalBox, ColourCells, FontList, FontField, FileNameField };

// Opens what holds the control, gives the control the focus and returns it, with a reading
// of what the control holds (its value, the chooser's colour or font).
QWidget *openControl(Show &s, Control control, std::function<QString()> *state)
{
    winMain &w = s.w;
    switch (control) {
    case NumberBox:
    case DecimalBox: {
        w.fSettShow();
        // The two boxes are brought to their common base so that one pointer, and one reading
        // through text(), serves both.
        QAbstractSpinBox *box = control == NumberBox
                                    ? static_cast<QAbstractSpinBox *>(w.diaSett->spiShedHei[1])
                                    : static_cast<QAbstractSpinBox *>(w.diaSett->spiRowsRota);
        *state = [box] { return box->text(); };
        box->setFocus();
        return box;
    }
    case ColourCells: {
        w.fRowsColo();
        QColorDialog *dialog = w.diaColoText->diaColo;
        *state = [dialog] { return dialog->currentColor().name(); };
        // QWellArray is internal to Qt and has no public header, so the colour cells are found by
        // class name. The first match is used; with no match the null result fails the caller's
        // QVERIFY.
        const auto widgets = dialog->findChildren<QWidget *>();
        for (QWidget *c : widgets) {
            if (c->inherits("QWellArray")) {
                c->setFocus();
                return c;
            }
        }
        return nullptr;
    }
    case FontList:
    case FontField: {
        w.fRowsFont();
        QFontDialog *dialog = w.diaFont->diaFont;
        // The field is the size field: the family and style fields only show the lists' choice.
        QWidget *c = dialog->findChild<QListView *>();
        if (control == FontField) {
            c = nullptr;
            const auto edits = dialog->findChildren<QLineEdit *>();
            for (QLineEdit *edit : edits) {
                // Read-only edits are passed over. Should several be editable, the last one found
                // is kept; with none, c stays null.
                if (!edit->isReadOnly())
                    c = edit;
            }
        }
        *state = [dialog, c]() -> QString {
            // For the list this cast gives null and the reading is the font alone. For the size
            // field the typed text is added, so a change of text shows even if the current font
            // stays the same.
            const auto *edit = qobject_cast<QLineEdit *>(c);
            return dialog->currentFont().toString() + (edit ? edit->text() : QString());
        };
        if (c)
            c->setFocus();
        return c;
    }
    case FileNameField: {
        // Opening another file asks first whether the open one may close.
        ModalAnswers yes;
        // The answer has to be queued before fFileDial, because the question comes up inside that
        // call.
        yes.add(yes.box(true));
        w.fFileDial();
        if (!w.diaFile)
            return nullptr;
        // The name field is found by the object name that Qt's own widget-based file dialog gives
        // it.
        auto *edit = w.diaFile->diaFile->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        *state = [edit] { return edit->text(); };
        edit->setFocus();
        return edit;
    }
    }
    return nullptr;
}

const struct
{
    const char *name;
    Control control;
} controls[] = {
    {"number box", NumberBox},           {"decimal box", DecimalBox},
    {"colour cells", ColourCells},       {"font chooser's list", FontList},
    {"font chooser's field", FontField}, {"file chooser's name field", FileNameField},
};

// The modifier is part of each key's identity: Key_2 with KeypadModifier belongs to the show,
// while plain Key_2 is a digit for a field. With NumLock off the keypad's 2 arrives as Key_Down,
// still with KeypadModifier.
const struct
{
    const char *name;
    int key;
    Qt::KeyboardModifiers modifiers;
} showKeys[] = {
    {"keypad 2", Qt::Key_2, Qt::KeypadModifier},
    {"keypad 8", Qt::Key_8, Qt::KeypadModifier},
    {"keypad 4", Qt::Key_4, Qt::KeypadModifier},
    {"keypad 0", Qt::Key_0, Qt::KeypadModifier},
    {"keypad minus", Qt::Key_Minus, Qt::KeypadModifier},
    {"keypad 2 with NumLock off", Qt::Key_Down, Qt::KeypadModifier},
    {"Space", Qt::Key_Space, Qt::NoModifier},
    {"Up", Qt::Key_Up, Qt::NoModifier},
    {"Down", Qt::Key_Down, Qt::NoModifier},
    {"Left", Qt::Key_Left, Qt::NoModifier},
    {"Right", Qt::Key_Right, Qt::NoModifier},
};

enum Notice { EndOfFile, SettingsSaved, NothingToEdit };

const struct
{
    const char *name;
    Notice notice;
} notices[] = {
    {"End of file reached.", EndOfFile},
    {"Settings saved.", SettingsSaved},
    {"Nothing to edit.", NothingToEdit},
};

// Brings up one notice by the action that leads to it. The tests' answers run while this call is
// in progress, so they must be queued before it.
void raiseNotice(Show &s, Notice notice)
{
    switch (notice) {
    case EndOfFile:
        s.w.griText->fGridFindLoop(QStringLiteral("no such words"), 1);
        break;
    case SettingsSaved:
        s.w.gConf = 1;
        s.w.fConfWrit();
        break;
    case NothingToEdit:
        s.w.fGridEdit(0, 3);
        break;
    }
}

} // namespace

// Every test function builds its own Show, and one with a _data partner runs once per row, so no
// row inherits the position, home folder or recorded keys of the one before.
class tst_ShowKeys : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { kivraInitResources(); }

    void showKeysReachTheShowFromEveryControl_data();
    void showKeysReachTheShowFromEveryControl();
    void keypadTwoInANumberBoxStepsTheShow();
    void editingKeysStayInTheField_data();
    void editingKeysStayInTheField();
    void noticesLetTheShowKeysThrough_data();
    void noticesLetTheShowKeysThrough();
    void noticesGoAtButtonReturnOrEscape_data();
    void noticesGoAtButtonReturnOrEscape();
};

// Crosses the 6 controls with the 11 show keys, giving 66 rows with names such as "number box,
// keypad 2".
void tst_ShowKeys::showKeysReachTheShowFromEveryControl_data()
{
    QTest::addColumn<int>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    for (const auto &c : controls) {
        for (const auto &k : showKeys)
            QTest::addRow("%s, %s", c.name, k.name) << int(c.control) << k.key << k.modifiers;
    }
}

void tst_ShowKeys::showKeysReachTheShowFromEveryControl()
{
    QFETCH(int, control);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    Show s;
    // Checks that the show really opened; otherwise a missing key could be blamed on the control.
    QVERIFY(s.w.gWork);
    std::function<QString()> state;
    QWidget *c = openControl(s, Control(control), &state);
    QVERIFY(c);
    const QString before = state();
    // Cleared after the control is opened and focused, so that only the key under test is counted.
    s.seen.keys.clear();

    QTest::keyClick(c, Qt::Key(key), modifiers);

    // The whole list is compared, so the key must arrive exactly once with its modifiers intact.
    // Keypad 2 must give the single entry {Key_2, KeypadModifier}; none, or the same key twice,
    // fails.
    QCOMPARE(s.seen.keys, (QList<QPair<int, int>> {{key, int(modifiers)}}));
    // The control must not act on the key as well, for instance by stepping its value or moving
    // its selection.
    QCOMPARE(state(), before);
}

// Follows one box through a sequence: the row goes from 0 to 1 on keypad 2, then to -1 on Space,
// and stays at -1 while 42 is typed.
void tst_ShowKeys::keypadTwoInANumberBoxStepsTheShow()
{
    Show s;
    std::function<QString()> state;
    auto *box = static_cast<butSpin *>(openControl(s, NumberBox, &state));
    const int height = box->value();
    QCOMPARE(s.w.gRowsDisp, 0);
    QTest::keyClick(box, Qt::Key_2, Qt::KeypadModifier);
    QCOMPARE(s.w.gRowsDisp, 1);
    QTest::keyClick(box, Qt::Key_Space);
    QCOMPARE(s.w.gRowsDisp, -1); // the blank step between two titles
    QCOMPARE(box->value(), height);
    // The 2 of the main keyboard still types a height.
    box->selectAll();
    // The digits replace the selected text. Without the selection they would be added to the
    // height already there and the value would not be 42.
    QTest::keyClicks(box, QStringLiteral("42"));
    QCOMPARE(box->value(), 42);
    QCOMPARE(s.w.gRowsDisp, -1);
}

void tst_ShowKeys::editingKeysStayInTheField_data()
{
    QTest::addColumn<int>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    // QTest requires a value's type to match its column exactly. Qt::NoModifier alone is a single
    // enum value, not a Qt::KeyboardModifiers, so it is converted here once; the int() casts on
    // the keys below serve the same end.
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const struct
    {
        const char *name;
        int key;
    } editing[] = {
        {"digit", Qt::Key_2},
        {"minus", Qt::Key_Minus},
        {"Backspace", Qt::Key_Backspace},
        {"Delete", Qt::Key_Delete},
    };
    // Gives 2 boxes times 4 keys, 8 rows; the five rows added singly below bring the table to 13.
    for (Control c : {NumberBox, DecimalBox}) {
        for (const auto &k : editing) {
            QTest::addRow("%s, %s", c == NumberBox ? "number box" : "decimal box", k.name)
                << int(c) << k.key << none;
        }
    }
    QTest::newRow("font chooser's size field, a digit") << int(FontField) << int(Qt::Key_1) << none;
    QTest::newRow("font chooser's size field, Backspace")
        << int(FontField) << int(Qt::Key_Backspace) << none;
    QTest::newRow("file chooser's name field, a letter")
        << int(FileNameField) << int(Qt::Key_A) << none;
    QTest::newRow("file chooser's name field, a digit")
        << int(FileNameField) << int(Qt::Key_2) << none;
    // Space is the show's; a blank in a name is typed with Shift.
    QTest::newRow("file chooser's name field, Shift+Space")
        << int(FileNameField) << int(Qt::Key_Space) << Qt::KeyboardModifiers(Qt::ShiftModifier);
}

// Checks the controller's side only: no press arrives and the displayed row stays put. The field's
// contents are not compared, and state is passed because openControl fills it.
void tst_ShowKeys::editingKeysStayInTheField()
{
    QFETCH(int, control);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    Show s;
    std::function<QString()> state;
    QWidget *c = openControl(s, Control(control), &state);
    QVERIFY(c);
    const int shown = s.w.gRowsDisp;
    s.seen.keys.clear();
    QTest::keyClick(c, Qt::Key(key), modifiers);
    QVERIFY(s.seen.keys.isEmpty());
    QCOMPARE(s.w.gRowsDisp, shown);
}

void tst_ShowKeys::noticesLetTheShowKeysThrough_data()
{
    QTest::addColumn<int>("notice");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    for (const auto &n : notices) {
        for (const auto &k : showKeys)
            QTest::addRow("%s %s", n.name, k.name) << int(n.notice) << k.key << k.modifiers;
    }
}

// The answer runs inside raiseNotice, while the notice is open, and leaves its findings in the
// outer variables. The comparisons wait until the notice has gone.
void tst_ShowKeys::noticesLetTheShowKeysThrough()
{
    QFETCH(int, notice);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    Show s;
    QVERIFY(s.w.gWork);
    bool openAfterKey = false;
    QList<QPair<int, int>> reached;
    ModalAnswers answers;
    answers.add([&](QWidget *modal) {
        auto *box = qobject_cast<messSkin *>(modal);
        // A failed QVERIFY returns from the lambda only, not from the test. reached then stays
        // empty and openAfterKey false.
        QVERIFY(box);
        s.seen.keys.clear();
        // The key goes to whichever child of the notice has the focus, as a key typed by the
        // operator would.
        QTest::keyClick(box->focusWidget(), Qt::Key(key), modifiers);
        reached = s.seen.keys;
        // Must be read before the click below, which closes the notice itself.
        openAfterKey = box->isVisible();
        box->bY->click();
    });
    raiseNotice(s, Notice(notice));
    // Zero left means the queued answer was used, so the notice did appear.
    QCOMPARE(answers.left(), 0);
    QCOMPARE(reached, (QList<QPair<int, int>> {{key, int(modifiers)}}));
    QVERIFY(openAfterKey); // the key is the show's, not an answer
}

void tst_ShowKeys::noticesGoAtButtonReturnOrEscape_data()
{
    QTest::addColumn<int>("notice");
    QTest::addColumn<int>("how");
    const char *hows[] = {"its button", "Return", "Escape", "keypad Enter"};
    for (const auto &n : notices) {
        // how indexes hows for the row's name and selects the case in the test's switch, so both
        // must keep the same order.
        for (int how = 0; how < 4; ++how)
            QTest::addRow("%s at %s", n.name, hows[how]) << int(n.notice) << how;
    }
}

void tst_ShowKeys::noticesGoAtButtonReturnOrEscape()
{
    QFETCH(int, notice);
    QFETCH(int, how);
    Show s;
    int shownUnder = -2;
    bool closed = false;
    ModalAnswers answers;
    answers.add([&](QWidget *modal) {
        auto *mess = qobject_cast<messSkin *>(modal);
        QVERIFY(mess);
        // The show steps while the notice is up.
        QTest::keyClick(mess->focusWidget(), Qt::Key_2, Qt::KeypadModifier);
        // Read before the notice is dismissed, so that the step is known to have happened under
        // it.
        shownUnder = s.w.gRowsDisp;
        switch (how) {
        case 0:
            QTest::mouseClick(mess->bY, Qt::LeftButton);
            break;
        case 1:
            QTest::keyClick(mess->focusWidget(), Qt::Key_Return);
            break;
        case 2:
            QTest::keyClick(mess->focusWidget(), Qt::Key_Escape);
            break;
        // Row 3, keypad Enter. It carries KeypadModifier like the show's keys, yet here it must
        // close the notice.
        default:
            QTest::keyClick(mess->focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
            break;
        }
        // Stays false if the answer never runs or stops early, so a notice closed by the safety
        // timer still fails the row.
        closed = !mess->isVisible();
    });
    // A notice left open by a failing answer must not hang the run; the timer goes with
    // this row, so it never closes the notice of a later one.
    QTimer safety;
    safety.setSingleShot(true);
    connect(&safety, &QTimer::timeout, [] {
        if (QWidget *open = QApplication::activeModalWidget())
            open->close();
    });
    // The timer can fire during raiseNotice because a modal notice runs its own event loop.
    safety.start(5000);
    // Taken before the notice is raised, since the answer moves the row.
    const int before = s.w.gRowsDisp;
    raiseNotice(s, Notice(notice));
    QCOMPARE(answers.left(), 0);
    QVERIFY(closed);
    QVERIFY(shownUnder != before);
}

QTEST_MAIN(tst_ShowKeys)
#include "tst_showkeys.moc"
