// The settings window: when it opens and what opening it leaves alone, its four tabs and
// which of their controls are usable, the settings it shows after a file was read, and the
// switch of the interface language there and back.
#include "Kivra_diaButt.h"
#include "Kivra_diaGrid.h"
#include "Kivra_diaSett.h"
#include "Kivra_diaSkin.h"
#include "Kivra_menuSkin.h"
#include "Kivra_resources.h"
#include "Kivra_rowSkin.h"
#include "Kivra_winMain.h"
#include "ModalAnswers.h"

#include "LanguageTable.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QByteArray textShow = "One\\first\nTwo\\second\nThree\n";
// Three cues of one second each with a second between them. The blank line after a cue ends it, so
// the double newline has to stay.
const QByteArray srtShow = "1\n00:00:01,000 --> 00:00:02,000\nOne\n\n"
                           "2\n00:00:03,000 --> 00:00:04,000\nTwo\n\n"
                           "3\n00:00:05,000 --> 00:00:06,000\nThree\n";

// Opening with WriteOnly empties an older file. A failed or short write gives a count other than
// bytes.size() and so false; the file is closed as f goes out of scope, before the caller goes on.
// The folder must exist already.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A home folder of its own, made before the controller that reads it.
struct Home
{
    // HOME is set for the whole process and is not put back, so a test that needs a clean home
    // makes its own Home. Declared before the controller, it is also destroyed after it, and the
    // folder outlives the window that uses it.
    Home()
    {
        qputenv("HOME", dir.path().toUtf8());
        QDir().mkpath(dir.filePath(QStringLiteral(".kivra")));
    }
    QString general() const { return dir.filePath(QStringLiteral(".kivra/kivra.cfg")); }
    QTemporaryDir dir;
};

// The working folder is where an operator's language file is looked for first.
struct WorkingFolder
{
    // The old folder is kept by the initializer before the body changes it; both steps must stay
    // in this order.
    WorkingFolder() : before(QDir::currentPath()) { QDir::setCurrent(dir.path()); }
    // The destructor body runs before the members are destroyed, so the process has left the
    // temporary folder by the time dir removes it.
    ~WorkingFolder() { QDir::setCurrent(before); }
    // A copy would restore the folder a second time when it is destroyed, so copying is forbidden.
    WorkingFolder(const WorkingFolder &) = delete;
    WorkingFolder &operator=(const WorkingFolder &) = delete;
    QTemporaryDir dir;
    QString before;
};

// QVERIFY leaves the function with a plain return, so this helper has to stay void. The bytes must
// suit the ending of the path, .txt or .srt.
void openShow(winMain &w, const QString &path, const QByteArray &bytes)
{
    QVERIFY(writeFile(path, bytes));
    w.fFileDialRepo(path);
    QVERIFY(w.gWork);
}

// Every text of the long-lived widgets an operator reads: texts and tool tips of the bar,
// the grid frame and the settings window, the tab texts and the window title.
QStringList allTexts(winMain &w)
{
    // The order of the list depends only on the widget trees, so two calls on the same window can
    // be compared entry by entry. An entry reads "name = text | tip", for example "labTitl =
    // Settings | "; the tab texts and the last entry stand alone without a name.
    QStringList texts;
    for (QWidget *root : {static_cast<QWidget *>(w.fraMenu), static_cast<QWidget *>(w.diaGrid),
                          static_cast<QWidget *>(w.diaSett)}) {
        QList<QWidget *> widgets = root->findChildren<QWidget *>();
        for (QWidget *c : widgets) {
            // Widgets without a name could not be told apart in a failure message, and names
            // starting with qt_ belong to the inner parts Qt builds into its own widgets.
            if (c->objectName().isEmpty() || c->objectName().startsWith(u"qt_"))
                continue;
            QString text;
            if (auto *b = qobject_cast<QAbstractButton *>(c))
                text = b->text();
            else if (auto *l = qobject_cast<QLabel *>(c))
                text = l->text();
            // A widget that is neither a button nor a label still gets an entry, with an empty
            // text, because its tool tip may have to be translated.
            texts << c->objectName() + QStringLiteral(" = ") + text + QStringLiteral(" | ")
                         + c->toolTip();
        }
    }
    for (int i = 0; i < w.diaSett->tabSett->count(); ++i)
        texts << w.diaSett->tabSett->tabText(i);
    texts << w.diaSett->labTitl->text();
    return texts;
}

// A language file with every key of the English table, each text marked.
QByteArray markedLanguage(const QString &name)
{
    // The key and text lists run in parallel: index i in one belongs to index i in the other. An
    // unreadable table gives empty bytes.
    LanguageTable english;
    if (!english.readFile(QStringLiteral(":/Help/Kivra_Lang_En.txt")).ok)
        return QByteArray();
    QByteArray bytes = "[" + name.toUtf8() + "]\n";
    for (int i = 0; i < english.codes().size(); ++i) {
        const QString key = english.codes().at(i);
        // The key is filled up to 20 columns and the text follows, so butOkOk gets 13 spaces and
        // then "~OK". A key longer than 20 is kept whole. The "~" is what later checks look for to
        // tell a text of this file from an English one.
        bytes += key.leftJustified(20, u' ').toUtf8() + "~" + english.texts().at(i).toUtf8() + "\n";
    }
    return bytes;
}

} // namespace

// Each test builds its own Home and its own winMain, in that order, and then reads the
// controller's members directly, so no window state passes from one test to the next. Settings
// files are written before the step that reads them.
class tst_SettWindow : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once, before the first test function.
    void initTestCase() { kivraInitResources(); }

    void window_hasItsFrameAndFourTabs();
    void beforeAFile_onlyTheKeyboardOpensIt();
    void openedFileEnablesTheButton();
    void pressAgain_hidesAndGivesTheGridTheFocus();
    void opening_hidesTheLogoOnlyWhileItShows();
    void opening_keepsWhatTheOperatorTuned();
    void opening_showsSampleLinesWithoutAFile();
    void opening_duringPlayback_leavesTheShowAlone();
    void opening_cancelsTheExitDialog();
    void opening_closesTheFileInformation();
    // Qt Test pairs this with the function of the same name without "_data": it fills the table
    // first, then runs the test once for each row. Renaming one means renaming both.
    void loadButtons_followTheSettingsFiles_data();
    void loadButtons_followTheSettingsFiles();
    void jumpStepRow_onlyForSubRip_data();
    void jumpStepRow_onlyForSubRip();
    void otherLanguage_usableOnlyWithItsFile();
    void settingsRead_areShownInTheControls();
    void gridStyle_followsItsButtons();
    void taskBarButtons_areTheControllers();
    void languageSwitch_reachesEveryTextAndComesBack();
    void languageTexts_showAsPlainText();
    void dialogRadioTexts_showAmpersandAsWritten();
    void languageFileMissing_keepsTheTextsAndTheChoice();
    void languageFromTheSettings_andBackWithTheDefaults();
    void showKeys_reachTheShowAfterAClick();
};

void tst_SettWindow::window_hasItsFrameAndFourTabs()
{
    Home home;
    winMain w;
    // Each test stops this timer right after building the window, so its timeouts cannot come in
    // between while the test handles events.
    w.tmrClok->stop();
    diaSettSkin *s = w.diaSett;
    QVERIFY(s);
    QVERIFY(s->isHidden());
    QCOMPARE(s->size(), QSize(690, 310));
    QCOMPARE(s->labTitl->text(), QStringLiteral("Settings"));
    QCOMPARE(s->tabSett->geometry(), QRect(3, 32, 686, 276));
    QCOMPARE(s->tabSett->count(), 4);
    const QStringList tabs {"Display", "Advanced", "General", "Save / Load"};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(s->tabSett->tabText(i), tabs.at(i));
    // Every line column but line 4's has a spacing box; all lines have no visibility toggle.
    QVERIFY(s->findChild<QSpinBox *>(QStringLiteral("spiShedSpa3")));
    // The number at the end of a name is the line, and 0 stands for all lines together; arrays
    // such as radShedSho use the same numbers as their index.
    QVERIFY(!s->findChild<QSpinBox *>(QStringLiteral("spiShedSpa4")));
    QVERIFY(!s->findChild<QRadioButton *>(QStringLiteral("radShedSho0")));
    // This compares pointers: the controller holds the very button of the window, not a second one
    // that would have to be kept in step.
    QCOMPARE(w.radShedSho2, s->radShedSho[2]);
    // The width box tops out at the screen width less two and starts there.
    QCOMPARE(s->spiRowsDimH->maximum(), w.objWind.widt - 2);
    QCOMPARE(s->findChild<QLabel *>(QStringLiteral("labVers"))->text(),
             QStringLiteral("Version ") + w.gVers);
}

void tst_SettWindow::beforeAFile_onlyTheKeyboardOpensIt()
{
    Home home;
    winMain w;
    w.tmrClok->stop();
    // The logo is taken away first, so the click is tried on the ordinary screen and the logo
    // plays no part in the result.
    w.fWindLogoHide();
    w.butSett->click();
    QVERIFY(w.diaSett->isHidden());
    QVERIFY(!w.gSettShow);

    // The order matters: this first Ctrl+S also leaves gSett set, and the button answers only
    // after that. A click tried after the key would no longer show the locked state.
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!w.diaSett->isHidden());
    QVERIFY(w.gSettShow && w.gSett);
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(w.diaSett->isHidden());
    QVERIFY(!w.gSettShow);

    // From now on the button works too.
    w.butSett->click();
    QVERIFY(!w.diaSett->isHidden());
    // A key the window does not use reaches the show: Ctrl+S from inside closes it.
    QTest::keyClick(w.diaSett->spiShedHei[2], Qt::Key_S, Qt::ControlModifier);
    QVERIFY(w.diaSett->isHidden());
}

void tst_SettWindow::openedFileEnablesTheButton()
{
    Home home;
    winMain w;
    w.tmrClok->stop();
    // The icon is turned into an image because images can be compared by content; the copy is
    // taken before the file is opened.
    const QImage disabled = w.butSett->icon().pixmap(16).toImage();
    openShow(w, home.dir.filePath(QStringLiteral("show.txt")), textShow);
    QVERIFY(w.gSett);
    QVERIFY(w.butSett->icon().pixmap(16).toImage() != disabled);
    w.butSett->click();
    QVERIFY(!w.diaSett->isHidden());
}

void tst_SettWindow::pressAgain_hidesAndGivesTheGridTheFocus()
{
    Home home;
    winMain w;
    w.tmrClok->stop();
    // isVisible() is true only when the parents are shown too, and focus needs a shown window.
    // Tests that leave w unshown ask isHidden(), which tells just whether the widget itself was
    // hidden.
    w.show();
    openShow(w, home.dir.filePath(QStringLiteral("show.txt")), textShow);
    w.butSett->click();
    QVERIFY(w.diaSett->isVisible());
    w.diaSett->fGridClos(); // its close button
    QVERIFY(w.diaSett->isHidden());
    QVERIFY(!w.gSettShow);
    // Focus arrives with the window's activation, which the window system reports later, so the
    // check is repeated for a while instead of made once.
    QTRY_VERIFY(w.griText->hasFocus());
}

void tst_SettWindow::opening_hidesTheLogoOnlyWhileItShows()
{
    Home home;
    QVERIFY(writeFile(home.general(), "Row0Spac=12\n"));
    winMain w;
    w.tmrClok->stop();
    QVERIFY(w.gLogo);
    // Set by hand, since no file was opened and no key pressed, so that fSettShow can be called
    // directly while the logo still shows.
    w.gSett = true;
    w.fSettShow();
    QVERIFY(!w.gLogo);
    QVERIFY(w.labLogo->isHidden());
    QCOMPARE(w.gConf, 1); // the general settings were read as the logo went
    QCOMPARE(w.objRow0.spac, 12);
}

void tst_SettWindow::opening_keepsWhatTheOperatorTuned()
{
    Home home;
    QVERIFY(writeFile(home.general(), "Row0Spac=12\n"));
    winMain w;
    w.tmrClok->stop();
    // The logo is still up here, so this first opening also reads the general settings and brings
    // in the 12.
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(w.objRow0.spac, 12);
    w.diaSett->spiRowsSpac->setValue(3);
    w.diaSett->spiShedOut[2]->setValue(5);
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier); // closed
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier); // and opened again
    QVERIFY(w.gSettShow);
    // If opening read the file again, this would be back at 12; the logo is gone by now, so the
    // tuned 3 stays.
    QCOMPARE(w.objRow0.spac, 3);
    QCOMPARE(w.objRow2.outl, 5);
    QCOMPARE(w.diaSett->spiRowsSpac->value(), 3);
}

void tst_SettWindow::opening_showsSampleLinesWithoutAFile()
{
    Home home;
    winMain w;
    w.tmrClok->stop();
    w.fWindLogoHide();
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(w.objRow3.text, QStringLiteral("Line 3 - Line 3"));
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    // Closing takes the sample away again, so without a file the line ends empty.
    QCOMPARE(w.objRow3.text, QString());
}

void tst_SettWindow::opening_duringPlayback_leavesTheShowAlone()
{
    Home home;
    winMain w;
    w.tmrClok->stop();
    openShow(w, home.dir.filePath(QStringLiteral("show.srt")), srtShow);
    w.fAutoStar();
    QVERIFY(w.gPlay);
    w.fGridCentre(2);
    const QString shown = w.objRow1.text;
    QCOMPARE(shown, QStringLiteral("Two"));
    w.butSett->click();
    QVERIFY(w.gSettShow);
    QVERIFY(w.gPlay);
    QCOMPARE(w.gRowsDisp, 2);
    QCOMPARE(w.objRow1.text, shown);
    // This click comes with the window open; playback and the displayed line must come through it
    // unchanged as well.
    w.butSett->click();
    QVERIFY(w.gPlay);
    QCOMPARE(w.objRow1.text, shown);
}

void tst_SettWindow::opening_cancelsTheExitDialog()
{
    Home home;
    winMain w;
    w.tmrClok->stop();
    w.gSett = true;
    bool openedOver = false;
    // The callback runs while the exit dialog is up and presses nothing in it: the dialog is
    // expected to go because of fSettShow. The window's state is noted inside, at the moment it
    // opened over the dialog.
    ModalAnswers a({[&](QWidget *) {
        w.fSettShow();
        openedOver = w.gSettShow;
    }});
    w.fWindExitDial();
    QCOMPARE(a.left(), 0);
    QVERIFY(openedOver);
    QVERIFY(!w.gExitDial);
    QVERIFY(!w.diaExit);
}

void tst_SettWindow::opening_closesTheFileInformation()
{
    Home home;
    winMain w;
    w.tmrClok->stop();
    openShow(w, home.dir.filePath(QStringLiteral("show.txt")), textShow);
    w.fFileInfoDial();
    QVERIFY(w.gInfoDial && w.diaInfo);
    w.fSettShow();
    QVERIFY(w.gSettShow);
    // The flag and the pointer have to go together, as both are read to tell whether the dialog is
    // there.
    QVERIFY(!w.gInfoDial);
    QVERIFY(!w.diaInfo);
}

void tst_SettWindow::loadButtons_followTheSettingsFiles_data()
{
    QTest::addColumn<bool>("general");
    QTest::addColumn<bool>("perFile");
    // All four combinations are tried, to show that each load button follows its own file and not
    // the other one.
    QTest::newRow("none") << false << false;
    QTest::newRow("general") << true << false;
    QTest::newRow("for this file") << false << true;
    QTest::newRow("both") << true << true;
}

void tst_SettWindow::loadButtons_followTheSettingsFiles()
{
    QFETCH(bool, general);
    QFETCH(bool, perFile);
    Home home;
    if (general)
        QVERIFY(writeFile(home.general(), "RowsSpac=2\n"));
    // The settings for one title file lie beside it under the same base name, so show.cfg belongs
    // to show.txt.
    if (perFile)
        QVERIFY(writeFile(home.dir.filePath(QStringLiteral("show.cfg")), "RowsSpac=3\n"));
    winMain w;
    w.tmrClok->stop();
    w.fWindLogoHide();
    QVERIFY(!w.diaSett->butSettSavF->isEnabled()); // no title file to save beside
    openShow(w, home.dir.filePath(QStringLiteral("show.txt")), textShow);
    const diaSettSkin *s = w.diaSett;
    QCOMPARE(s->butSettLoaG->isEnabled(), general);
    QCOMPARE(s->butSettLoaF->isEnabled(), perFile);
    // The grey in the style sheet must agree with the enabled state: it is there exactly when the
    // button cannot be used.
    QCOMPARE(s->butSettLoaG->styleSheet().contains(u"#555555"), !general);
    QCOMPARE(s->butSettLoaF->styleSheet().contains(u"#555555"), !perFile);
    QVERIFY(s->butSettLoaB->isEnabled() && s->butSettSavG->isEnabled()
            && s->butSettSavF->isEnabled());

    // Saving for this file makes its load button usable at once.
    ModalAnswers a;
    // Saving brings up one message box; its answer has to be queued before the click, because the
    // click does not return until the box is closed.
    a.add(a.box(true));
    s->butSettSavF->click();
    // In the rows without a file of its own the button changes from disabled to enabled here; in
    // the others it just stays enabled.
    QVERIFY(s->butSettLoaF->isEnabled());
    QVERIFY(!s->butSettLoaF->styleSheet().contains(u"#555555"));
}

void tst_SettWindow::jumpStepRow_onlyForSubRip_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("shown");
    QTest::newRow("text file") << "show.txt" << false;
    QTest::newRow("SubRip file") << "show.srt" << true;
}

void tst_SettWindow::jumpStepRow_onlyForSubRip()
{
    QFETCH(QString, name);
    QFETCH(bool, shown);
    Home home;
    winMain w;
    w.tmrClok->stop();
    QVERIFY(w.diaSett->spiJumpBase->isHidden());
    // The flag picks the content as well as the expected result, so the bytes always suit the
    // ending in the row.
    openShow(w, home.dir.filePath(name), shown ? srtShow : textShow);
    QCOMPARE(!w.diaSett->spiJumpBase->isHidden(), shown);
    QCOMPARE(!w.diaSett->labJumpBase->isHidden(), shown);
    if (shown) {
        w.diaSett->spiJumpBase->setValue(0.7);
        QCOMPARE(w.gJumpBase, 0.7);
    }
}

void tst_SettWindow::otherLanguage_usableOnlyWithItsFile()
{
    Home home;
    // It starts empty and is entered before the controller is built, so no language file from the
    // folder the test was started in can enable the choice.
    WorkingFolder folder;
    winMain w;
    w.tmrClok->stop();
    QVERIFY(!w.diaSett->radLangOthe->isEnabled());
    QVERIFY(w.diaSett->radLangOthe->styleSheet().contains(u"#555555"));
    QVERIFY(w.diaSett->radLangEngl->isChecked());
    QCOMPARE(w.diaSett->radLangEngl->text(), QStringLiteral("English"));

    // A file put beside the show later is found when the window opens.
    QVERIFY(writeFile(folder.dir.filePath(QStringLiteral("Kivra_Lang.txt")),
                      markedLanguage(QStringLiteral("Marked"))));
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(w.diaSett->radLangOthe->isEnabled());
    QVERIFY(!w.diaSett->radLangOthe->styleSheet().contains(u"#555555"));
}

void tst_SettWindow::settingsRead_areShownInTheControls()
{
    Home home;
    QVERIFY(writeFile(home.general(), "TextSecoText=true\nTextSecoItal=true\nJumpBase=0.6\n"
                                      "Row2Heig=41\nRow3Show=false\nRow0Outl=3\n"
                                      "Row0Rota=1.5\n"));
    winMain w;
    w.tmrClok->stop();
    // The settings are read as the logo goes, so the controls are looked at only after this call.
    w.fWindLogoHide();
    const diaSettSkin *s = w.diaSett;
    QVERIFY(s->chkSecoText->isChecked());
    QVERIFY(s->chkSecoItal->isChecked());
    QCOMPARE(s->spiJumpBase->value(), 0.6);
    QCOMPARE(s->spiShedHei[2]->value(), 41);
    QVERIFY(!s->radShedSho[3]->isChecked());
    QVERIFY(s->radShedSho[2]->isChecked());
    QCOMPARE(s->spiRowsOutl->value(), 3);
    QCOMPARE(s->spiRowsRota->value(), 1.5);
}

void tst_SettWindow::gridStyle_followsItsButtons()
{
    Home home;
    winMain w;
    w.tmrClok->stop();
    openShow(w, home.dir.filePath(QStringLiteral("show.txt")), textShow);
    diaSettSkin *s = w.diaSett;
    QVERIFY(s->radGridDark->isChecked());
    s->radGridWhit->click();
    QVERIFY(!w.gGridColoDark);
    QVERIFY(w.griText->styleSheet().contains(u"background:#ffffff"));
    QVERIFY(!s->radGridDark->isChecked());
    s->radGridWhit->click(); // the style shown already: nothing changes
    QVERIFY(!w.gGridColoDark);
    s->radGridDark->click();
    QVERIFY(w.gGridColoDark);
    // The reset before a load brings the dark style back, and its button.
    s->radGridWhit->click();
    // White is chosen just before, so that the reset has something to undo in both the flag and
    // the button.
    w.fSettBase();
    QVERIFY(w.gGridColoDark);
    QVERIFY(s->radGridDark->isChecked());
}

void tst_SettWindow::taskBarButtons_areTheControllers()
{
    Home home;
    winMain w;
    w.tmrClok->stop();
    QCOMPARE(w.radTaskShow, w.diaSett->radTaskShow);
    QCOMPARE(w.radTaskHide, w.diaSett->radTaskHide);
    QVERIFY(w.radTaskHide->isChecked());
    w.diaSett->radTaskShow->click();
    QVERIFY(w.radTaskShow->isChecked() && !w.radTaskHide->isChecked());
    // With objWind.heig at 1080 and a bar 40 high, the expected value is 1039.
    QCOMPARE(w.fraMenu->iY, w.objWind.heig - w.fraMenu->height() - 1);
}

void tst_SettWindow::languageSwitch_reachesEveryTextAndComesBack()
{
    Home home;
    WorkingFolder folder;
    QVERIFY(writeFile(folder.dir.filePath(QStringLiteral("Kivra_Lang.txt")),
                      markedLanguage(QStringLiteral("Marked"))));
    winMain w;
    w.tmrClok->stop();
    openShow(w, home.dir.filePath(QStringLiteral("show.txt")), textShow);
    // A title is put on the display before the first list is taken, so that the switch can be
    // shown to leave it alone.
    w.fGridCentre(1);
    const QStringList english = allTexts(w);
    const QString gridTitle = w.diaGrid->labTitl->text();

    w.diaSett->radLangOthe->click();
    QCOMPARE(w.gLang, 1);
    const QStringList other = allTexts(w);
    QCOMPARE(other.size(), english.size());
    // Every text that comes from the table changed, the per-line buttons' tips and
    // captions of the Advanced tab included; the fixed ones did not.
    const QStringList fixed {
        "labVers",     "labScreSize", "labRowsCent", "labRowsLoca", "labRowsSize", "labMenuLoca",
        "labMenuSize", "labGridLoca", "labGridSize", "labGridCol3", "labGridCol4", "labGridCol5",
        "labGridCol6", "labLink",     "labTitl",     "labPuls",     "labJump"};
    for (int i = 0; i < english.size(); ++i) {
        // An entry without " = ", such as a tab text, gives itself whole as its name. It matches
        // none of the exceptions, so a tab text left in English fails the test.
        const QString name = english.at(i).section(QStringLiteral(" = "), 0, 0);
        if (english.at(i) == other.at(i)) {
            // A widget with neither text nor tip has nothing to translate and may stay the same. A
            // new control with a fixed text has to be added to the exceptions here.
            const bool empty = english.at(i) == name + QStringLiteral(" =  | ");
            QVERIFY2(empty || fixed.contains(name) || name == u"radLangEngl"
                         || name.startsWith(u"radShedSho") || name.startsWith(u"spi")
                         || name.startsWith(u"labShedLin") || name.startsWith(u"labSettLin")
                         || name.startsWith(u"labRowsDim"),
                     qPrintable(QStringLiteral("not translated: ") + english.at(i)));
        }
    }
    for (const char *name : {"butShedHoL3", "butShedFon2", "labShedOutl", "labRowsOutl",
                             "labShedTit4", "butGridFont"}) {
        // A regular expression given to indexOf has to match the whole entry, so ".*" takes in the
        // text and tip after the name. Changed is not enough for these: the "~" proves the text
        // came from the file.
        const int i = int(english.indexOf(QRegularExpression(QLatin1String(name) + " = .*")));
        QVERIFY2(i >= 0, name);
        QVERIFY2(other.at(i).contains(u'~'), qPrintable(other.at(i)));
    }
    QCOMPARE(w.diaSett->radLangOthe->text(), QStringLiteral("Marked"));
    QCOMPARE(w.diaSett->radLangEngl->text(), QStringLiteral("English"));
    QVERIFY(w.diaGrid->labTitl->text().contains(u"~titles"));
    QCOMPARE(w.objRow1.text, QStringLiteral("One")); // the title on the display stays

    w.diaSett->radLangEngl->click();
    QCOMPARE(w.gLang, 0);
    QStringList back = allTexts(w);
    // "Other" keeps the language's name; everything else is as it was.
    const int other_ = int(english.indexOf(QRegularExpression(QStringLiteral("radLangOthe = .*"))));
    QCOMPARE(back.at(other_), QStringLiteral("radLangOthe = Marked | "));
    back[other_] = english.at(other_);
    // Comparing whole lists also catches a text that was translated on the way out but not set
    // again on the way back.
    QCOMPARE(back, english);
    QCOMPARE(w.diaGrid->labTitl->text(), gridTitle);
    QCOMPARE(w.objRow1.text, QStringLiteral("One"));
}

void tst_SettWindow::languageTexts_showAsPlainText()
{
    Home home;
    WorkingFolder folder;
    // The values start at column 20, as in markedLanguage. The keys left out of this short file
    // matter too: the last check of the test needs one of them.
    QVERIFY(writeFile(folder.dir.filePath(QStringLiteral("Kivra_Lang.txt")),
                      "[<b>Bold</b>]\nlabShedText         <b>Text</b>\n"
                      "butHoriLeft         <img src=x>Left\n"
                      "radShedStat         show &tell\n"
                      "tabSett3            Save &Load\n"));
    winMain w;
    w.tmrClok->stop();
    // click() does nothing on a disabled button, and the settings window has not been opened here,
    // so the test enables the choice itself.
    w.diaSett->radLangOthe->setEnabled(true);
    w.diaSett->radLangOthe->click();
    QCOMPARE(w.gLang, 1);
    const QList<QLabel *> labels = w.diaSett->findChildren<QLabel *>();
    for (QLabel *l : labels)
        QVERIFY2(l->textFormat() == Qt::PlainText || l->text().isEmpty() || l == w.diaSett->labTitl,
                 qPrintable(l->objectName()));
    QCOMPARE(w.diaSett->labTitl->textFormat(), Qt::PlainText);
    auto *caption = w.diaSett->findChild<QLabel *>(QStringLiteral("labShedText"));
    QCOMPARE(caption->text(), QStringLiteral("<b>Text</b>"));
    QCOMPARE(w.diaSett->radLangOthe->text(), QStringLiteral("<b>Bold</b>"));
    // A tool button's tip is its text, shown as written.
    auto *left = w.diaSett->findChild<butToolX *>(QStringLiteral("butShedHoL1"));
    QCOMPARE(left->text(), QStringLiteral("<img src=x>Left"));
    // "&" is shown as written, and gives no Alt shortcut.
    QCOMPARE(w.diaSett->radShedStat->text(), QStringLiteral("show &&tell"));
    QCOMPARE(w.diaSett->tabSett->tabText(3), QStringLiteral("Save &&Load"));
    w.show();
    w.gSett = true;
    w.fSettShow();
    // Shortcuts work only in the active window; without this wait the Alt+T below could pass for
    // the wrong reason.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Alt+T is what "&tell" would have become. It would press radShedStat, so gShedStat staying
    // false shows that no shortcut was made.
    QTest::keyClick(w.diaSett, Qt::Key_T, Qt::AltModifier);
    QVERIFY(!w.gShedStat);
    // A missing key shows its own name, never nothing.
    QCOMPARE(w.diaSett->findChild<QLabel *>(QStringLiteral("labShedHeig"))->text(),
             QStringLiteral("labShedHeig"));
}

void tst_SettWindow::dialogRadioTexts_showAmpersandAsWritten()
{
    Home home;
    WorkingFolder folder;
    QVERIFY(writeFile(folder.dir.filePath(QStringLiteral("Kivra_Lang.txt")),
                      "[Other]\nradConfDefa         Defaults &lt;built in&gt;\n"
                      "radExitSavN         Keep &nothing\n"));
    winMain w;
    w.tmrClok->stop();
    w.diaSett->radLangOthe->setEnabled(true);
    w.diaSett->radLangOthe->click();
    QCOMPARE(w.gLang, 1);

    // The settings choice on opening a file.
    setSettingsChoiceAnswered(false);
    QString choice;
    ModalAnswers answers;
    answers.add([&](QWidget *modal) {
        QVERIFY(qobject_cast<diaConfSkin *>(modal));
        // The text is read while the dialog is up, and the OK click then ends it so that the
        // opening of the file can go on.
        choice = w.radConfDefa->text();
        modal->findChild<QPushButton *>(QStringLiteral("butConfOkok"))->click();
    });
    const QString path = home.dir.filePath(QStringLiteral("show.txt"));
    QVERIFY(writeFile(path, textShow));
    w.fFileDialRepo(path);
    // Put back for the tests that follow, which open files without answering this dialog.
    setSettingsChoiceAnswered(true);
    // Both ampersands are doubled and "&lt;" is not turned into "<", so the operator reads the
    // line as it stands in the file.
    QCOMPARE(choice, QStringLiteral("Defaults &&lt;built in&&gt;"));

    // The exit dialog.
    QString keep;
    answers.add([&](QWidget *modal) {
        keep = w.radExitSavN->text();
        qobject_cast<diaExitSkin *>(modal)->fGridClos();
    });
    w.fWindExitDial();
    QCOMPARE(keep, QStringLiteral("Keep &&nothing"));
}

void tst_SettWindow::languageFileMissing_keepsTheTextsAndTheChoice()
{
    Home home;
    WorkingFolder folder;
    // The settings ask for the other language while the working folder holds no file for it.
    QVERIFY(writeFile(home.general(), "Lang=1\n"));
    winMain w;
    w.tmrClok->stop();
    const QStringList english = allTexts(w);
    ModalAnswers a;
    a.add(a.box(true)); // the file cannot be read
    w.fWindLogoHide();
    QCOMPARE(a.left(), 0);
    // value(0) gives an empty string when no box came up, so that case fails the check instead of
    // reading past the end.
    QVERIFY(a.texts.value(0).startsWith(QStringLiteral("Cannot read file:")));
    // The choice falls back to English, so the number, the button and the texts still agree.
    QCOMPARE(w.gLang, 0);
    QVERIFY(w.diaSett->radLangEngl->isChecked());
    QCOMPARE(allTexts(w), english);
}

void tst_SettWindow::languageFromTheSettings_andBackWithTheDefaults()
{
    Home home;
    WorkingFolder folder;
    QVERIFY(writeFile(folder.dir.filePath(QStringLiteral("Kivra_Lang.txt")),
                      markedLanguage(QStringLiteral("Marked"))));
    QVERIFY(writeFile(home.general(), "Lang=1\n"));
    winMain w;
    w.tmrClok->stop();
    // Taken while the logo is up, before the settings are read, so the texts are still the English
    // ones.
    const QStringList english = allTexts(w);
    w.fWindLogoHide(); // the general settings choose the other language
    QCOMPARE(w.gLang, 1);
    QVERIFY(w.diaSett->radLangOthe->isChecked());
    QCOMPARE(w.butSett->text(), QStringLiteral("~Settings [Ctrl+S]"));
    QCOMPARE(w.fL(QStringLiteral("butOkOk")), QStringLiteral("~OK"));

    // Loading the default settings speaks English again, on the screen as in the table.
    ModalAnswers a;
    // Loading the defaults shows one message box, whose answer is queued first.
    a.add(a.box(true));
    w.fSettBaseDial();
    QCOMPARE(a.left(), 0);
    QCOMPARE(w.gLang, 0);
    QVERIFY(w.diaSett->radLangEngl->isChecked());
    QCOMPARE(w.fL(QStringLiteral("butOkOk")), QStringLiteral("OK"));
    QStringList back = allTexts(w);
    const int other = int(english.indexOf(QRegularExpression(QStringLiteral("radLangOthe = .*"))));
    back[other] = english.at(other); // "Other" keeps the language's name
    QCOMPARE(back, english);
}

void tst_SettWindow::showKeys_reachTheShowAfterAClick()
{
    Home home;
    winMain w;
    w.tmrClok->stop();
    w.show();
    openShow(w, home.dir.filePath(QStringLiteral("show.txt")), textShow);
    w.butSett->click();
    // Until the window is active the application has no focus widget, and the keys below are sent
    // to that widget.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    diaSettSkin *s = w.diaSett;
    // A click on a button leaves the focus where it was: no button takes the show's keys.
    QTest::mouseClick(s->radGridWhit, Qt::LeftButton);
    // The two clicks leave the grid white and gShedStat set. Both are checked again after the
    // keys, since a key that pressed a button would change one of them.
    QVERIFY(!w.gGridColoDark);
    QTest::mouseClick(s->radShedStat, Qt::LeftButton);
    QVERIFY(w.gShedStat);
    QVERIFY(!qobject_cast<QAbstractButton *>(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down); // "next", not the next button
    QCOMPARE(w.gRowsDisp, 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space); // "next", not a press
    // The show goes from title 1 to the blank, given as -1, and then to title 2, so the next Space
    // must lead to 2.
    QCOMPARE(w.gRowsDisp, -1); // the blank step between two titles
    QVERIFY(w.gShedStat);
    QVERIFY(!w.gGridColoDark);
    // From a number box as well.
    s->spiShedHei[1]->setFocus();
    QTest::keyClick(s->spiShedHei[1], Qt::Key_Space);
    QCOMPARE(w.gRowsDisp, 2);
    QVERIFY(w.gShedStat);
    QVERIFY(!w.gGridColoDark);
}

// This main builds the application object that widgets need. The moc file comes after it because a
// class with Q_OBJECT declared in a .cpp needs its generated code included there, under the name
// of the source file.
QTEST_MAIN(tst_SettWindow)
#include "tst_settwindow.moc"
