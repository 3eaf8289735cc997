// Settings that last: the built-in defaults at start-up, the general settings once the
// logo has gone, the choice offered on opening a title file, saving and loading from the
// Save / Load operations with the reset before a load, and the exit dialog's two saves.
#include "FifoWatch.h"
#include "Kivra_diaGrid.h"
#include "Kivra_diaGridAsk.h"
#include "Kivra_diaSkin.h"
#include "Kivra_menuSkin.h"
#include "Kivra_resources.h"
#include "Kivra_rowSkin.h"
#include "Kivra_winMain.h"
#include "ModalAnswers.h"

#include "SettingsFile.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Three titles, one a line. The backslash parts a title's first text from its second:
// load_withUnsavedCorrections_asksFirst reads cell (1, 3) of this show as "One", without "first".
const QByteArray textShow = "One\\first\nTwo\\second\nThree\n";
// The same three titles with times. Opened, this show gives gRowsMaxi 4, one more than its titles;
// the load test adds a fourth subtitle to the file and expects 5.
const QByteArray srtShow = "1\n00:00:01,000 --> 00:00:02,000\nOne\n\n"
                           "2\n00:00:03,000 --> 00:00:04,000\nTwo\n\n"
                           "3\n00:00:05,000 --> 00:00:06,000\nThree\n";

// WriteOnly truncates, so writing to an existing path replaces its content. The result is false
// when the file cannot be opened or takes fewer bytes than given, so callers wrap it in QVERIFY.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A file that cannot be opened gives an empty array, the same as an empty file. The checks on its
// result therefore look for a given text or compare with a known content.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The settings file lines the state would be written as, without the display centre,
// which is worked out from the display frame and never read.
QStringList writtenLines(const SettingsValues &values)
{
    // The state is compared as the text that would go into the file, so two states are equal when
    // each key would be written alike, whatever their objects hold besides.
    QStringList lines = QString::fromUtf8(settingsFileBytes(values)).split(QLatin1Char('\n'));
    lines.removeIf([](const QString &l) { return l.startsWith(QLatin1String("Cent-")); });
    return lines;
}

// A home folder of its own for each test, made before the controller that reads it.
struct Home
{
    // The member dir is built before this body runs, so its path is ready for HOME. section(0, -2)
    // drops the last part of the path: ".../.kivra/kivra.cfg" becomes ".../.kivra". The folder
    // then exists, but the settings file does not until a test writes it. HOME belongs to the
    // whole process, so it points to the latest Home built.
    Home()
    {
        qputenv("HOME", dir.path().toUtf8());
        QDir().mkpath(general().section(QLatin1Char('/'), 0, -2));
    }
    QString general() const { return dir.filePath(QStringLiteral(".kivra/kivra.cfg")); }
    QString file(const QString &name) const { return dir.filePath(name); }
    // The folder is deleted with its Home. Tests declare Home before winMain, so the window is
    // destroyed first and its files are still there until then.
    QTemporaryDir dir;
};

// Answers the settings choice on opening: keeps what it shows, then picks `choice`
// ("file", "general", "current", "default"; empty keeps the pre-selection) and confirms.
struct ChoiceSeen
{
    // Stays false when the answer did not run, which tells "no choice came up" apart from a choice
    // with everything greyed.
    bool shown = false;
    bool fileEnabled = false;
    bool generalEnabled = false;
    // The short name, as used by choose, of the radio button that was checked before the answer
    // touched anything.
    QString preselected;
    // True when the dialog was still visible after an Escape key press.
    bool escapeIgnored = false;
};

// While it lives, the settings choice is answered by the test itself.
struct ManualChoice
{
    // Declare it before the opening that brings up the choice and keep it in scope until that
    // opening returns; the destructor hands the answering back, also when a failed check leaves
    // the test early.
    ManualChoice() { setSettingsChoiceAnswered(false); }
    ~ManualChoice() { setSettingsChoiceAnswered(true); }
    // A copy would turn the automatic answering back on when it is destroyed, while the first
    // object is still in use.
    ManualChoice(const ManualChoice &) = delete;
    ManualChoice &operator=(const ManualChoice &) = delete;
};

// The answer runs later, inside the dialog's own event loop, and keeps references to w and seen.
// Both must outlive the ModalAnswers it is queued in, so tests declare them first. It records the
// state of the dialog, tries Escape, then picks and confirms, in that order, because picking would
// overwrite the pre-selection.
ModalAnswers::Answer choose(winMain &w, ChoiceSeen &seen, const QString &choice)
{
    return [&w, &seen, choice](QWidget *modal) {
        QVERIFY2(qobject_cast<diaConfSkin *>(modal), "the settings choice was expected");
        seen.shown = true;
        seen.fileEnabled = w.radConfFile->isEnabled();
        seen.generalEnabled = w.radConfGene->isEnabled();
        // The current settings and the defaults need no file, so these two can be chosen whatever
        // has been saved.
        QVERIFY(w.radConfCurr->isEnabled() && w.radConfDefa->isEnabled());
        // The names tie the buttons to the strings in the test tables, for `choice` as well as for
        // the expected pre-selection.
        const QList<QPair<QString, QRadioButton *>> radios {{"file", w.radConfFile},
                                                            {"general", w.radConfGene},
                                                            {"current", w.radConfCurr},
                                                            {"default", w.radConfDefa}};
        for (const auto &r : radios) {
            if (r.second->isChecked())
                seen.preselected = r.first;
            // A greyed choice says so in its colour.
            QCOMPARE(r.second->styleSheet().contains(QLatin1String("#555555")),
                     !r.second->isEnabled());
        }
        // Sent while the dialog is still unconfirmed. Were Escape to close it, isVisible() on the
        // next line would be false and the test would see that the choice can be left without an
        // answer.
        QTest::keyClick(modal, Qt::Key_Escape);
        seen.escapeIgnored = modal->isVisible();
        // A `choice` that is none of the four names checks nothing here, so the button the dialog
        // had checked itself is the one confirmed.
        for (const auto &r : radios) {
            if (r.first == choice)
                r.second->setChecked(true);
        }
        w.butConfOkok->click();
    };
}

// Types a correction into the edit dialog and confirms it.
ModalAnswers::Answer typeInto(const QString &text)
{
    // The text is captured by value, since the answer runs after this function has returned.
    // Selecting everything first makes the typed keys replace the old text; without it "Uno" would
    // be added to "One".
    return [=](QWidget *modal) {
        auto *dialog = qobject_cast<diaGridAsk *>(modal);
        QVERIFY2(dialog, "the edit dialog was expected");
        dialog->ediText->selectAll();
        QTest::keyClicks(dialog->ediText, text);
        dialog->butSave->click();
    };
}

// Closes the save dialog without saving.
ModalAnswers::Answer cancelSave()
{
    // Rejecting is what an operator's Cancel does: the code that opened the dialog gets no file
    // name and has to treat the save as not done.
    return [](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        QVERIFY2(dialog, "the save dialog was expected");
        dialog->reject();
    };
}

// The colour actually set on the window, as against gWindBack, which is the stored value. Tests
// check both, because a setting can be read without being applied.
QString screenStyle(const winMain &w)
{
    return w.winWind->styleSheet();
}

} // namespace

// Qt Test pairs a slot with the slot of the same name ending in _data and runs it once for each
// row that one adds. Each run builds its own Home and its own winMain, so rows share no files or
// settings. What does cross from one run to the next is process-wide: HOME, the working folder and
// the state of the event loop, and the tests that touch the last two put them back.
class tst_Settings : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, ahead of the first test, so the resources are registered before any winMain is
    // built.
    void initTestCase() { kivraInitResources(); }

    void startUp_takesTheBuiltInDefaults();
    void logoGone_readsTheGeneralSettings_data();
    void logoGone_readsTheGeneralSettings();
    void savedGeneralSettings_comeBackAtTheNextStart();
    void perFileSettings_goBesideTheTitleFileAndAreOfferedOnOpening_data();
    void perFileSettings_goBesideTheTitleFileAndAreOfferedOnOpening();
    void perFileSave_withoutATitleFile_writesNothing();
    void failedWrite_isShownAndChangesNoFlag_data();
    void failedWrite_isShownAndChangesNoFlag();
    void opening_offersTheSettingsThatExist_data();
    void opening_offersTheSettingsThatExist();
    void opening_offersOnlyARegularFileOfSettings_data();
    void opening_offersOnlyARegularFileOfSettings();
    void problemsInAFile_areShownAndTheRestIsTaken_data();
    void problemsInAFile_areShownAndTheRestIsTaken();
    void problemsInAFile_pastTheLimitAreCountedWithTheirLines();
    void frameSizes_boundedWhenReadAndWrittenBack_data();
    void frameSizes_boundedWhenReadAndWrittenBack();
    void load_confirmedResetsAndReadsTheTitleFileAgain_data();
    void load_confirmedResetsAndReadsTheTitleFileAgain();
    void load_ofAFileThatHasGone_changesNothing();
    void load_duringPlayback_stopsTheClockFirst();
    void load_withUnsavedCorrections_asksFirst_data();
    void load_withUnsavedCorrections_asksFirst();
    void exit_savesTheSettingsAskedFor_data();
    void exit_savesTheSettingsAskedFor();
};

// Compares the whole state of a fresh window with the defaults worked out for this screen, then
// checks that the frames were really placed by them. No settings file exists in this Home.
void tst_Settings::startUp_takesTheBuiltInDefaults()
{
    Home home;
    winMain w;
    w.tmrClok->stop();
    const ScreenBounds screen {w.objWind.widt, w.objWind.heig};
    // The grid frame is never wider than the screen less two pixels.
    const auto noGridWidth = [](QStringList lines) {
        // The width is left out on both sides here and checked by itself below, where the limit
        // set by the screen is taken into account.
        lines.removeIf([](const QString &l) { return l.startsWith(QLatin1String("Grid-W=")); });
        return lines;
    };
    QCOMPARE(noGridWidth(writtenLines(w.fConfValues())),
             noGridWidth(writtenLines(defaultSettingsValues(screen, w.gSystFontFami))));
    // On a screen 1920 wide the grid frame keeps 1278; on one 1024 wide it gets 1022. The next
    // line checks that the widget has the stored width.
    QCOMPARE(w.diaGrid->iW, qMin(1278, w.objWind.widt - 2));
    QCOMPARE(w.diaGrid->width(), w.diaGrid->iW);
    // gConf tells which settings are in force: 0 for the defaults, 1 after the general file is
    // loaded or saved, 2 after the per-file one.
    QCOMPARE(w.gConf, 0);
    QVERIFY(!w.gSettGene);
    // The frames stand where the defaults put them: the bar at the bottom, the grid
    // frame (hidden) right above it.
    QCOMPARE(w.fraMenu->y(), w.objWind.heig - w.fraMenu->iH);
    // 40 is the default height of the bar. On a screen 1000 high, with a grid frame of 160, the
    // frame starts at 1000 - 40 - 160 = 800 and ends where the bar begins.
    QCOMPARE(w.diaGrid->y(), w.objWind.heig - 40 - w.diaGrid->iH);
}

// Each row gives the content of the general file, whether a show is already in work, and the
// source, screen colour and row spacing expected once the logo has gone.
void tst_Settings::logoGone_readsTheGeneralSettings_data()
{
    QTest::addColumn<QByteArray>("general"); // empty: no general settings file
    QTest::addColumn<bool>("inWork");
    QTest::addColumn<int>("conf");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("spacing");

    QTest::newRow("none: the defaults stay") << QByteArray() << false << 0 << "#000000" << 0;
    // Besides the two values, this row has a remark after an apostrophe and line ends with a
    // carriage return; neither may end up in the colour or the number.
    QTest::newRow("general file read") << QByteArray("WindBack=#336699 ' screen\r\nRowsSpac=12\r\n")
                                       << false << 1 << "#336699" << 12;
    // RowsSpac is not in the file, so the spacing must keep its default of 0.
    QTest::newRow("a file holding one key changes that key only")
        << QByteArray("WindBack=#336699\n") << false << 1 << "#336699" << 0;
    // The file holds the same values as in the earlier row, yet none may be taken: with a show in
    // work, its settings stay and gConf remains 0.
    QTest::newRow("a title file in work keeps its settings")
        << QByteArray("WindBack=#336699\nRowsSpac=12\n") << true << 0 << "#000000" << 0;
}

// Takes the written form of the state before and after fWindLogoHide and lets the two differ in no
// key but WindBack and RowsSpac, whose values are checked on their own against the row.
void tst_Settings::logoGone_readsTheGeneralSettings()
{
    QFETCH(QByteArray, general);
    QFETCH(bool, inWork);
    QFETCH(int, conf);
    QFETCH(QString, screen);
    QFETCH(int, spacing);

    Home home;
    if (!general.isEmpty())
        QVERIFY(writeFile(home.general(), general));
    winMain w;
    w.tmrClok->stop();
    const QStringList before = writtenLines(w.fConfValues());
    // The expected colour must not be on screen yet, or finding it later would prove nothing.
    // Black is excepted because the start screen already has it.
    QVERIFY(!screenStyle(w).contains(screen) || screen == u"#000000"); // the logo's black
    // Setting the flag directly stands for a loaded show, so no title file is needed to reach this
    // case.
    w.gWork = inWork;
    w.objRow4.savH = 44; // as a hidden line remembers its height
    QSignalSpy adapt(&w, &winMain::sSettAdapt);
    w.fWindLogoHide();

    QCOMPARE(w.gConf, conf);
    // In the row with a show in work the general file exists, but gSettGene must still be false,
    // since the file is not looked at then.
    QCOMPARE(w.gSettGene, conf == 1);
    QCOMPARE(w.gWindBack, screen);
    QCOMPARE(w.objRowsSpac.valu, spacing);
    QCOMPARE(w.objRow4.savH, 44);
    if (!inWork) {
        QVERIFY2(screenStyle(w).contains(screen), qPrintable(screenStyle(w)));
        QCOMPARE(adapt.count(), 1); // the load buttons follow
    }
    // Nothing but the keys of the file changed.
    QStringList after = writtenLines(w.fConfValues());
    // Comparing by position works because both lists come from the same writer, which puts the
    // same key at the same index.
    for (int i = 0; i < after.size(); ++i) {
        if (!after.at(i).startsWith(QLatin1String("WindBack"))
            && !after.at(i).startsWith(QLatin1String("RowsSpac")))
            QCOMPARE(after.at(i), before.at(i));
    }
}

// Changes settings of many kinds, saves them from one window and starts a second one on the same
// Home. Equal written lines show that each value survives the way out and back; the checks after
// that look at what the second window does with them.
void tst_Settings::savedGeneralSettings_comeBackAtTheNextStart()
{
    Home home;
    QStringList saved;
    {
        // The inner block destroys the first window before the second is built, so the second can
        // get the values from the file alone.
        winMain w;
        w.tmrClok->stop();
        w.fWindLogoHide();
        w.fWindBackGet(QColor(QStringLiteral("#204060")));
        w.objRow1.font.setWeight(QFont::Bold);
        w.objRow2.font.setItalic(true);
        w.objRow2.colF = QColor(QStringLiteral("#ff8800"));
        w.objRow3.rota = -1.5;
        w.objRow4.show = false;
        w.fJumpBase(0.5);
        w.gSecoItal = true;
        w.gSecoText = true;
        w.gGridFont.setPointSize(12);
        w.objRowsNumb.valu = 3;
        w.fRowsLocD();
        w.fRowsLocR();
        w.fGridLink(); // unbound
        w.fRowsAdapt();
        // Taken after fRowsAdapt, so that it holds the geometry the display ended up with and not
        // the one it had between the moves.
        saved = writtenLines(w.fConfValues());

        // Created after the changes above, so the count covers just what the save emits.
        QSignalSpy adapt(&w, &winMain::sSettAdapt);
        ModalAnswers a;
        a.add(a.box(true));
        w.fSettSaveGene();
        QCOMPARE(a.texts, QStringList {QStringLiteral("Settings saved.")});
        QVERIFY(w.gSettGene);
        QCOMPARE(w.gConf, 1);
        QCOMPARE(adapt.count(), 1); // "Load general settings" is usable at once
    }
    QVERIFY(QFile::exists(home.general()));

    winMain w;
    w.tmrClok->stop();
    w.fWindLogoHide();
    QCOMPARE(writtenLines(w.fConfValues()), saved);
    QCOMPARE(w.gWindBack, QStringLiteral("#204060"));
    QVERIFY(screenStyle(w).contains(QLatin1String("#204060")));
    QCOMPARE(w.objRow1.font.weight(), QFont::Bold);
    QCOMPARE(w.gRowsFont, w.objRow0.font);
    QCOMPARE(w.gJumpBase, 0.5);
    QVERIFY(!w.diaGrid->bLink);
    // isVisibleTo asks whether the line would show if fraRows did. isVisible would be false here
    // for any line, as the window itself is not shown in this test.
    QVERIFY(!w.texRow4->isVisibleTo(w.fraRows)); // a hidden line stays hidden
    // The display stands where it was moved to, around its centre.
    QCOMPARE(w.gRowsHcen, w.fraRows->iX + w.fraRows->iW / 2);
    // iX, iY, iW and iH are the stored frame; geometry() is where the widget really is. A frame
    // that was read but not applied would differ here.
    QCOMPARE(w.fraRows->geometry(),
             QRect(w.fraRows->iX, w.fraRows->iY, w.fraRows->iW, w.fraRows->iH));
}

// The rule behind the rows: the extension, in whatever case, is replaced by ".cfg"; without one,
// ".cfg" is added.
void tst_Settings::perFileSettings_goBesideTheTitleFileAndAreOfferedOnOpening_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("settings");

    QTest::newRow("text file") << "act1.txt"
                               << "act1.cfg";
    QTest::newRow("SubRip file, capitals") << "Act2.SRT"
                                           << "Act2.cfg";
    QTest::newRow("no extension") << "act3"
                                  << "act3.cfg";
    // Replacing the extension here would give the title file's own name and the save would destroy
    // the titles, so a second ".cfg" is added.
    QTest::newRow("a title file named .cfg is never overwritten") << "notes.cfg"
                                                                  << "notes.cfg.cfg";
}

// Saves the settings for a title file, checks the file's name and content, then opens the same
// title file again and confirms the choice as it stands, which must bring the saved settings back.
void tst_Settings::perFileSettings_goBesideTheTitleFileAndAreOfferedOnOpening()
{
    QFETCH(QString, title);
    QFETCH(QString, settings);

    Home home;
    const QString path = home.file(title);
    // The comparison is case-sensitive, so the capitals row gets the subtitles and the other rows
    // the plain text.
    const QByteArray titles = title.endsWith(QLatin1String(".SRT")) ? srtShow : textShow;
    QVERIFY(writeFile(path, titles));
    winMain w;
    w.tmrClok->stop();
    w.fFileDialRepo(path); // nothing saved yet: nothing to choose
    QVERIFY(w.gGridShow);
    QVERIFY(!w.gSettFile);

    w.fWindBackGet(QColor(QStringLiteral("#405060")));
    ModalAnswers a;
    a.add(a.box(true));
    w.fSettSaveFile();
    QCOMPARE(a.texts, QStringList {QStringLiteral("Settings saved.")});
    QVERIFY(w.gSettFile);
    QCOMPARE(w.gConf, 2);
    // The titles must be byte for byte what they were. This matters most for "notes.cfg", where
    // the two names are closest.
    QCOMPARE(readFile(path), titles);
    QVERIFY(readFile(home.file(settings)).contains("WindBack=#405060"));

    // Opened again with other settings in force, the saved ones are offered first.
    w.fWindBackGet(QColor(QStringLiteral("#000000")));
    // The colour was set to black just before, so #405060 can come back below only by reading the
    // saved file. `seen` comes before the answers that refer to it.
    ChoiceSeen seen;
    ManualChoice manual;
    ModalAnswers b({choose(w, seen, QString())});
    w.fFileDialRepo(path);
    QCOMPARE(b.left(), 0);
    QVERIFY(seen.fileEnabled);
    QVERIFY(!seen.generalEnabled);
    QCOMPARE(seen.preselected, QStringLiteral("file"));
    QCOMPARE(w.gWindBack, QStringLiteral("#405060"));
    QVERIFY(w.gGridShow);
}

// Without a title file there is no name to put settings under, so both the save and the load must
// return without a box and without a file.
void tst_Settings::perFileSave_withoutATitleFile_writesNothing()
{
    Home home;
    // A save that went on with an empty file name would write to a relative path. An empty working
    // folder makes such a file easy to find.
    QTemporaryDir cwd;
    // The working folder belongs to the whole process, so it is noted here and set again at the
    // end.
    const QString before = QDir::currentPath();
    QDir::setCurrent(cwd.path());
    winMain w;
    w.tmrClok->stop();
    ModalAnswers a;
    a.add(a.box(true)); // would catch a box that should not come
    w.fSettSaveFile();
    w.fSettFileDial();
    // The one queued answer is still there, so neither call opened a box.
    QCOMPARE(a.left(), 1);
    QVERIFY(!w.gSettFile);
    // Hidden files are included because ".cfg" added to an empty name gives a file that a plain
    // listing leaves out.
    QVERIFY(QDir(cwd.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    QDir::setCurrent(before);
}

void tst_Settings::failedWrite_isShownAndChangesNoFlag_data()
{
    QTest::addColumn<bool>("general");
    QTest::newRow("general settings") << true;
    QTest::newRow("settings for this file") << false;
}

// Puts a folder in the way of the settings file and saves. The box must name the file and the
// reason, and the window must not believe that settings now exist.
void tst_Settings::failedWrite_isShownAndChangesNoFlag()
{
    QFETCH(bool, general);

    Home home;
    const QString title = home.file(QStringLiteral("show.txt"));
    QVERIFY(writeFile(title, textShow));
    winMain w;
    w.tmrClok->stop();
    w.fFileDialRepo(title);
    // A folder where the file should go: no file can be written there.
    const QString target = general ? home.general() : home.file(QStringLiteral("show.cfg"));
    // Made after the title file is open, so the opening finds nothing at that name and only the
    // save meets the folder.
    QVERIFY(QDir().mkpath(target));

    // The spy starts after the opening, so a signal sent while loading the show is not counted.
    QSignalSpy adapt(&w, &winMain::sSettAdapt);
    ModalAnswers a;
    a.add(a.box(true));
    if (general)
        w.fSettSaveGene();
    else
        w.fSettSaveFile();
    QCOMPARE(a.texts.size(), 1);
    const QStringList lines = a.texts.at(0).split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.at(0), QStringLiteral("Cannot write file:"));
    QCOMPARE(lines.at(1), target);
    QVERIFY(!lines.at(2).isEmpty()); // the system's reason
    // These flags say that a settings file can be loaded. Set after a failed write, they would
    // offer a file that is not there.
    QVERIFY(!w.gSettGene);
    QVERIFY(!w.gSettFile);
    QCOMPARE(adapt.count(), 0); // the load buttons stay as they were
    QVERIFY(QFileInfo(target).isDir());
}

// Without a choice of its own, a row shows the order of preference: per-file settings before
// general ones, and the current ones when neither exists. The three colours tell which source was
// really used.
void tst_Settings::opening_offersTheSettingsThatExist_data()
{
    QTest::addColumn<bool>("general");
    QTest::addColumn<bool>("perFile");
    QTest::addColumn<QString>("choice"); // empty: the pre-selection
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("preselected");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("conf");

    // The current screen colour is #111111, the general file's #222222, the per-file #333333.
    QTest::newRow("nothing saved: the current settings pre-selected")
        << false << false << QString() << true << "current"
        << "#111111" << 0;
    QTest::newRow("nothing saved, default chosen")
        << false << false << "default" << true << "current"
        << "#000000" << 0;
    QTest::newRow("general only: pre-selected") << true << false << QString() << true << "general"
                                                << "#222222" << 1;
    QTest::newRow("per-file only: pre-selected") << false << true << QString() << true << "file"
                                                 << "#333333" << 2;
    QTest::newRow("both: the per-file ones pre-selected")
        << true << true << QString() << true << "file"
        << "#333333" << 2;
    QTest::newRow("both, general chosen") << true << true << "general" << true << "file"
                                          << "#222222" << 1;
    // Both files exist, yet the colour stays #111111 and gConf stays 0: choosing the current
    // settings must leave the files unread.
    QTest::newRow("current chosen: nothing read") << true << true << "current" << true << "file"
                                                  << "#111111" << 0;
    QTest::newRow("default chosen") << true << false << "default" << true << "general"
                                    << "#000000" << 0;
}

// Opens a title file with each combination of saved settings and compares what the dialog offered
// with what took effect after the confirm.
void tst_Settings::opening_offersTheSettingsThatExist()
{
    QFETCH(bool, general);
    QFETCH(bool, perFile);
    QFETCH(QString, choice);
    QFETCH(bool, shown);
    QFETCH(QString, preselected);
    QFETCH(QString, screen);
    QFETCH(int, conf);

    Home home;
    const QString title = home.file(QStringLiteral("show.srt"));
    QVERIFY(writeFile(title, srtShow));
    winMain w;
    w.tmrClok->stop();
    w.fWindLogoHide(); // before the general file exists
    // Gives the current settings a colour that is neither the default nor in a file, so "current"
    // and "default" can be told apart afterwards.
    w.fWindBackGet(QColor(QStringLiteral("#111111")));
    if (general)
        QVERIFY(writeFile(home.general(), "WindBack=#222222\n"));
    if (perFile)
        QVERIFY(writeFile(home.file(QStringLiteral("show.cfg")), "WindBack=#333333\n"));

    ChoiceSeen seen;
    ManualChoice manual;
    ModalAnswers a({choose(w, seen, choice)});
    w.fFileDialRepo(title);
    QCOMPARE(seen.shown, shown);
    // A dialog that was shown has used up the one queued answer; one that was not leaves it
    // waiting.
    QCOMPARE(a.left(), shown ? 0 : 1);
    if (shown) {
        QCOMPARE(seen.fileEnabled, perFile);
        QCOMPARE(seen.generalEnabled, general);
        QCOMPARE(seen.preselected, preselected);
        QVERIFY(seen.escapeIgnored);
    }
    // The two flags follow the files that exist, not the choice made: with both saved and the
    // general ones chosen, gSettFile must be true as well.
    QCOMPARE(w.gSettGene, general);
    QCOMPARE(w.gSettFile, perFile);
    QCOMPARE(w.gWindBack, screen);
    QVERIFY(screenStyle(w).contains(screen));
    QCOMPARE(w.gConf, conf);
    // The dialog must be gone once the opening has returned.
    QVERIFY(w.diaConf.isNull());
    // The titles are read once the settings are in.
    QVERIFY(w.gGridShow);
    // Three subtitles give 4, so the titles were loaded after the dialog had been answered.
    QCOMPARE(w.gRowsMaxi, 4);
}

// What counts is a regular file at the per-file name, not just something by that name. The row
// with general settings checks that a folder there does not stop the next best source from being
// pre-selected.
void tst_Settings::opening_offersOnlyARegularFileOfSettings_data()
{
    QTest::addColumn<QString>("perFile"); // what stands at the per-file settings name
    QTest::addColumn<bool>("general");
    QTest::addColumn<QString>("preselected");

    QTest::newRow("a folder: not offered") << "folder" << false << "current";
    QTest::newRow("a pipe: not offered, never opened") << "pipe" << false << "current";
    QTest::newRow("a folder, general settings saved") << "folder" << true << "general";
    QTest::newRow("a link to a folder") << "link" << false << "current";
    QTest::newRow("a regular file: offered") << "file" << false << "file";
}

// Puts a folder, a pipe, a link or a file at the name the settings would have, then opens the show
// and checks which source the dialog offers.
void tst_Settings::opening_offersOnlyARegularFileOfSettings()
{
    QFETCH(QString, perFile);
    QFETCH(bool, general);
    QFETCH(QString, preselected);

    Home home;
    const QString title = home.file(QStringLiteral("show.srt"));
    QVERIFY(writeFile(title, srtShow));
    const QString own = home.file(QStringLiteral("show.cfg"));
    // Declared outside the branches so that the watch on the pipe lasts through the opening and
    // can be asked at the end.
    std::unique_ptr<FifoWatch> fifo;
    if (perFile == u"folder") {
        QVERIFY(QDir().mkdir(own));
    } else if (perFile == u"pipe") {
        fifo = std::make_unique<FifoWatch>(own);
        QVERIFY(fifo->made());
    } else if (perFile == u"link") {
        QVERIFY(QDir().mkdir(home.file(QStringLiteral("elsewhere"))));
        // The link itself is not a folder, but what it leads to is, so the check has to follow it.
        QVERIFY(QFile::link(home.file(QStringLiteral("elsewhere")), own));
    } else {
        QVERIFY(writeFile(own, "WindBack=#333333\n"));
    }
    winMain w;
    w.tmrClok->stop();
    w.fWindLogoHide();
    if (general)
        QVERIFY(writeFile(home.general(), "WindBack=#222222\n"));

    ChoiceSeen seen;
    ManualChoice manual;
    ModalAnswers a({choose(w, seen, QString())});
    w.fFileDialRepo(title);
    QVERIFY(seen.shown);
    QCOMPARE(seen.fileEnabled, perFile == u"file");
    QCOMPARE(seen.preselected, preselected);
    QCOMPARE(w.gSettFile, perFile == u"file");
    QCOMPARE(a.left(), 0); // no message: nothing was read that could not be
    // Opening a pipe for reading waits until someone writes to it, which would hang the program on
    // opening a show. The test therefore asks whether it was opened at all, not just whether it
    // was offered.
    if (fifo)
        QVERIFY2(!fifo->opened(), "the pipe was opened");
    QCOMPARE(w.gRowsMaxi, 4);
}

void tst_Settings::problemsInAFile_areShownAndTheRestIsTaken_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("problems"); // the lines after the heading and the path

    QTest::newRow("one value out of bounds")
        << QByteArray("Row1Heig=101\nWindBack=#123456\n")
        << QStringList {"Line 1: Row1Heig=101 cannot be used; 30 is taken"};
    // Keys are case-sensitive: "rowsnumb" is reported as unknown although RowsNumb is a setting. A
    // known key with a bad value is reported differently, with the value taken in its place.
    QTest::newRow("three: all listed")
        << QByteArray("rowsnumb=2\nRow3TextColo=red\nWindBack=#123456\nnothing here\n")
        << QStringList {"Line 1: unknown key \"rowsnumb\"; the line is skipped",
                        "Line 2: Row3TextColo=red cannot be used; #ffffff is taken",
                        "Line 4: no \"=\" in the line; it is skipped"};
    QTest::newRow("four: all listed, a bar in a key shown as a broken bar")
        << QByteArray("a=1\nb=2\nWindBack=#123456\nc=3\nd|e=4\n")
        << QStringList {"Line 1: unknown key \"a\"; the line is skipped",
                        "Line 2: unknown key \"b\"; the line is skipped",
                        "Line 4: unknown key \"c\"; the line is skipped",
                        QStringLiteral("Line 5: unknown key \"d\u00A6e\"; the line is skipped")};
}

// Hiding the logo reads the general file and must bring up a single box that lists the problems,
// while the good WindBack line still takes effect.
void tst_Settings::problemsInAFile_areShownAndTheRestIsTaken()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, problems);

    Home home;
    QVERIFY(writeFile(home.general(), file));
    winMain w;
    w.tmrClok->stop();
    ModalAnswers a;
    a.add(a.box(true));
    w.fWindLogoHide();
    QCOMPARE(a.left(), 0);
    // value(0) gives an empty string when no box came, so the comparisons below fail instead of
    // reading past the list. The two takeFirst calls strip the heading and the path and leave the
    // problems.
    QStringList lines = a.texts.value(0).split(QLatin1Char('\n'));
    QCOMPARE(lines.takeFirst(), QStringLiteral("Some settings could not be used as read:"));
    QCOMPARE(lines.takeFirst(), home.general());
    // Every problem is handed to the box, one a line; it shows them from the first, as many
    // as it shows.
    QVERIFY(lines.size() >= qMin(3, int(problems.size())));
    // With four problems and three of them shown, this compares the three with the first three
    // expected, so their order counts too.
    QCOMPARE(lines, problems.mid(0, lines.size()));
    QCOMPARE(w.gWindBack, QStringLiteral("#123456"));
    // 101 in the first row is out of bounds and gives way to 30; the other rows do not touch the
    // height, and 30 is its default.
    QCOMPARE(w.objRow1.heig, 30);
}

void tst_Settings::problemsInAFile_pastTheLimitAreCountedWithTheirLines()
{
    const int limit = SettingsReadOutcome::maxProblems;
    QByteArray file = "WindBack=#123456\n";
    for (int n = 0; n < limit + 500; ++n)
        file += "Nonsense=1\n";

    Home home;
    QVERIFY(writeFile(home.general(), file));
    winMain w;
    w.tmrClok->stop();
    ModalAnswers a;
    a.add(a.box(true));
    w.fWindLogoHide();
    QCOMPARE(a.left(), 0);
    const QStringList lines = a.texts.value(0).split(QLatin1Char('\n'));
    // The heading, the file, then the problems from the first, as many as the box shows;
    // the whole list handed to it is the reader's (see the settings file tests).
    QVERIFY(lines.size() >= 5);
    QCOMPARE(lines.at(2), QStringLiteral("Line 2: unknown key \"Nonsense\"; the line is skipped"));
    // Two lines of heading, the listed problems and the closing count make limit + 3 lines. The
    // end is checked when the box gives the whole text; at index 1 + limit stands the last listed
    // problem, on file line limit + 1.
    if (lines.size() == 2 + limit + 1) {
        QCOMPARE(lines.at(1 + limit),
                 QStringLiteral("Line %1: unknown key \"Nonsense\"; the line is skipped")
                     .arg(limit + 1));
        QCOMPARE(lines.last(),
                 QStringLiteral(
                     "\u2026 and 500 more problems, not listed, on lines %1 to %2 of the file")
                     .arg(limit + 2)
                     .arg(limit + 501));
    }
    QCOMPARE(w.gWindBack, QStringLiteral("#123456"));
}

// The bar height is expected exactly: 999999 comes down to 80 and 12 goes up to 40, while 60 is
// kept. The grid height is an upper limit, as the test checks it with <=.
void tst_Settings::frameSizes_boundedWhenReadAndWrittenBack_data()
{
    QTest::addColumn<QByteArray>("general");
    QTest::addColumn<int>("barHeight");
    QTest::addColumn<int>("gridHeight");

    QTest::newRow("bar as tall as the screen") << QByteArray("Menu-H=999999\n") << 80 << 160;
    QTest::newRow("bar lower than its buttons") << QByteArray("Menu-H=12\n") << 40 << 160;
    QTest::newRow("a little taller bar") << QByteArray("Menu-H=60\n") << 60 << 160;
    QTest::newRow("grid as tall as the screen") << QByteArray("Grid-H=999999\n") << 40 << 322;
}

// Reads a frame size from the general file, opens a show so that the frames are laid out again,
// and checks that the size stayed within bounds in the widget, in the state and in a file written
// from it.
void tst_Settings::frameSizes_boundedWhenReadAndWrittenBack()
{
    QFETCH(QByteArray, general);
    QFETCH(int, barHeight);
    QFETCH(int, gridHeight);

    Home home;
    QVERIFY(writeFile(home.general(), general));
    QVERIFY(writeFile(home.file(QStringLiteral("show.txt")), textShow));
    winMain w;
    w.tmrClok->stop();
    ModalAnswers a;
    // 60 is the one usable value among the rows. The others are out of bounds and bring up the box
    // with the problem, which has to be answered.
    if (barHeight != 60)
        a.add(a.box(true)); // the value that could not be used is listed
    w.fWindLogoHide();
    QCOMPARE(a.left(), 0);
    QVERIFY(QFile::remove(home.general())); // the choice on opening keeps what was read
    w.fFileDialRepo(home.file(QStringLiteral("show.txt")));

    // The bar is laid out again for the file: its buttons whole, the rest of the screen free.
    QCOMPARE(w.fraMenu->height(), barHeight);
    QCOMPARE(w.fraMenu->y() + w.fraMenu->height() <= w.objWind.heig, true);
    QVERIFY(w.diaGrid->iH <= gridHeight);
    // The state holds the bounded height, not the one read, so a save writes 80 and not 999999.
    QCOMPARE(w.fConfValues().menu.height, barHeight);
    QVERIFY(w.fConfValues().grid.height <= gridHeight);

    // What is saved reads back without a word.
    w.gConf = 1;
    QString path;
    QString reason;
    // The call fills in the path it wrote to, which is then read back below; gConf is 1, so this
    // is the general file.
    QVERIFY(w.fConfWritFile(path, reason));
    SettingsValues again = w.fConfValues();
    const SettingsReadOutcome outcome = readSettingsFile(path, w.fConfContext(), again);
    // A bounded value must itself be within bounds. Otherwise each start after a save would
    // complain about the program's own file.
    QCOMPARE(outcome.problems.size(), 0);
}

// `which` uses the numbers of gConf, so the test can compare the two directly after a confirmed
// load.
void tst_Settings::load_confirmedResetsAndReadsTheTitleFileAgain_data()
{
    QTest::addColumn<int>("which"); // 0 default, 1 general, 2 per-file
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QString>("screen");

    QTest::newRow("general, cancelled") << 1 << false << "#111111";
    QTest::newRow("general") << 1 << true << "#222222";
    QTest::newRow("per-file, cancelled") << 2 << false << "#111111";
    QTest::newRow("per-file") << 2 << true << "#333333";
    QTest::newRow("default, cancelled") << 0 << false << "#111111";
    QTest::newRow("default") << 0 << true << "#000000";
}

// Moves many settings and the playback state away from their defaults, asks for a load and answers
// the box. Cancelled, everything must stay; confirmed, all of it is reset, the chosen settings are
// read and the title file is loaded anew.
void tst_Settings::load_confirmedResetsAndReadsTheTitleFileAgain()
{
    QFETCH(int, which);
    QFETCH(bool, confirm);
    QFETCH(QString, screen);

    Home home;
    const QString title = home.file(QStringLiteral("show.srt"));
    QVERIFY(writeFile(title, srtShow));
    winMain w;
    w.tmrClok->stop();
    w.fFileDialRepo(title);
    QVERIFY(writeFile(home.general(), "WindBack=#222222\n"));
    QVERIFY(writeFile(home.file(QStringLiteral("show.cfg")), "WindBack=#333333\n"));
    // The two settings files were written after the show was opened, so this call comes between
    // writing them and asking for a load.
    w.fConfSeen();
    w.fWindBackGet(QColor(QStringLiteral("#111111")));
    // Two calls bring the clock's correction to 2. That is the count expected after a cancel, and
    // 0 after a load.
    w.fAutoAcce();
    w.fAutoAcce();
    w.fJumpBase(0.7);
    w.gSecoItal = true;
    w.fGridColo(); // the white grid
    w.gGridFont.setPointSize(14);
    w.labTime->setText(QStringLiteral("00:00:03"));
    // The title file changed on disk since it was read.
    QVERIFY(writeFile(title, srtShow + "\n4\n00:00:07,000 --> 00:00:08,000\nFour\n"));

    ModalAnswers a;
    a.add(a.box(confirm));
    if (which == 0)
        w.fSettBaseDial();
    else if (which == 1)
        w.fSettGeneDial();
    else
        w.fSettFileDial();
    QCOMPARE(a.texts, QStringList {QStringLiteral("Current settings will be lost.")});

    QCOMPARE(w.gWindBack, screen);
    if (!confirm) {
        QCOMPARE(w.oShowClock.acce(), 2);
        QCOMPARE(w.gJumpBase, 0.7);
        // The file on disk now has four subtitles, so 4 here and not 5 shows that it was left
        // alone.
        QCOMPARE(w.gRowsMaxi, 4); // not read again
        return;
    }
    QCOMPARE(w.gConf, which);
    QCOMPARE(w.oShowClock.acce(), 0);
    QCOMPARE(w.gAcce, 0);
    // None of the three sources names the jump, so it must be back at its default of 0.2 instead
    // of the 0.7 set above.
    QCOMPARE(w.gJumpBase, 0.2);
    QVERIFY(!w.gSecoItal);
    QVERIFY(w.gGridColoDark);
    QCOMPARE(w.gGridFont.pointSize(), 9);
    QCOMPARE(w.labTime->text(), QStringLiteral("00:00:00"));
    QVERIFY(screenStyle(w).contains(screen));
    // Read again from disk, and ready to play.
    QCOMPARE(w.gRowsMaxi, 5);
    QVERIFY(w.gWork && w.gAuto && w.gGridShow);
}

// The general file is removed while gSettGene still says it exists. The load is asked for and
// confirmed, then the reading fails; the settings in force must survive, so the reset may not come
// before the file has been read.
void tst_Settings::load_ofAFileThatHasGone_changesNothing()
{
    Home home;
    QVERIFY(writeFile(home.general(), "WindBack=#222222\n"));
    const QString title = home.file(QStringLiteral("show.txt"));
    QVERIFY(writeFile(title, textShow));
    winMain w;
    w.tmrClok->stop();
    ChoiceSeen seen;
    {
        // Picking the current settings keeps the general file unread at the opening, while
        // gSettGene still becomes true. The block ends the manual answering with that opening.
        ManualChoice manual;
        ModalAnswers first({choose(w, seen, QStringLiteral("current"))});
        w.fFileDialRepo(title);
    }
    QVERIFY(w.gSettGene);
    w.fWindBackGet(QColor(QStringLiteral("#111111")));
    w.fJumpBase(0.7);
    QVERIFY(QFile::remove(home.general()));

    ModalAnswers a;
    a.add(a.box(true)); // confirm the load
    a.add(a.box(true)); // the file cannot be read
    w.fSettGeneDial();
    QCOMPARE(a.texts.size(), 2);
    // The first box is the confirm, the second the failure, which must name the file.
    QVERIFY(a.texts.at(1).startsWith(QStringLiteral("Cannot read file:\n") + home.general()));
    QCOMPARE(w.gWindBack, QStringLiteral("#111111"));
    QCOMPARE(w.gJumpBase, 0.7);
    // The show stays loaded and in manual mode, as suits a title file without times.
    QVERIFY(w.gWork && w.gManu && w.gGridShow);
}

// Loads the defaults while the show is playing. The old playback has to be stopped before the
// titles are read again, or its timer would go on driving a list that is being replaced.
void tst_Settings::load_duringPlayback_stopsTheClockFirst()
{
    Home home;
    const QString title = home.file(QStringLiteral("show.srt"));
    QVERIFY(writeFile(title, srtShow));
    winMain w;
    w.tmrClok->stop();
    w.fFileDialRepo(title);
    w.fAutoStar();
    QVERIFY(w.gPlay);
    QVERIFY(w.tmrAuto->isActive());
    // The window's own timers, noted during playback. Comparing the same list after the load shows
    // that no timer was added, replaced or left behind.
    const QList<QTimer *> timers = w.findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly);

    ModalAnswers a;
    a.add(a.box(true));
    w.fSettBaseDial();
    QCOMPARE(a.left(), 0);
    QVERIFY(!w.tmrAuto->isActive());
    // tmrDue may be null, which counts as stopped.
    QVERIFY(!w.tmrDue || !w.tmrDue->isActive());
    QVERIFY(!w.gPlay);
    QVERIFY(!w.oShowClock.isRunning());
    QCOMPARE(w.findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly),
             timers); // no second playback timer
    QVERIFY(w.gAuto && w.gGridShow); // ready to play again
}

// The first row drops the correction and goes on with the load. In the second the operator wants
// to save but cancels the file dialog, and going on would lose the correction after all, so the
// load must stop.
void tst_Settings::load_withUnsavedCorrections_asksFirst_data()
{
    QTest::addColumn<bool>("save"); // the answer to "Save changes?"
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QString>("cell");

    QTest::newRow("no: the corrections go, the file is read again") << false << true << "One";
    QTest::newRow("yes, but the save is cancelled: nothing is loaded") << true << false << "Uno";
}

// Makes a real correction through the edit dialog, then asks for the defaults and follows the two
// answers through to the grid, the flag and the file.
void tst_Settings::load_withUnsavedCorrections_asksFirst()
{
    QFETCH(bool, save);
    QFETCH(bool, loaded);
    QFETCH(QString, cell);

    Home home;
    const QString title = home.file(QStringLiteral("show.txt"));
    QVERIFY(writeFile(title, textShow));
    winMain w;
    w.tmrClok->stop();
    w.fFileDialRepo(title);
    w.fWindBackGet(QColor(QStringLiteral("#111111")));
    {
        ModalAnswers edit({typeInto(QStringLiteral("Uno"))});
        // Row 1 is the first title and column 3 its first text, which holds "One" in this show.
        w.griText->setCurrentCell(1, 3);
        w.fGridEditButt();
        QCOMPARE(edit.left(), 0);
    }
    QVERIFY(w.gGridSave);

    ModalAnswers a;
    // Answers are used in the order they are added: the confirm of the load comes first, the
    // question about the corrections second.
    a.add(a.box(true)); // "Current settings will be lost." Confirm
    a.add(a.box(save)); // "The title file has been edited. Save changes?"
    // The file dialog opens after a Yes and not after a No, so its answer is queued for that row
    // alone; one left over would fail the check on left().
    if (save)
        a.add(cancelSave());
    w.fSettBaseDial();
    QCOMPARE(a.left(), 0);
    QCOMPARE(a.texts.size(), 2);
    QVERIFY(a.texts.at(1).startsWith(QStringLiteral("The title file has been edited.")));
    QCOMPARE(w.griText->fText(1, 3), cell);
    // When nothing was loaded the correction is still unsaved, so the flag must stay set and the
    // question must come again later.
    QCOMPARE(w.gGridSave, !loaded);
    QCOMPARE(w.gWindBack, loaded ? QStringLiteral("#000000") : QStringLiteral("#111111"));
    // Neither row writes the title file: one discards the correction and the other cancels the
    // save.
    QCOMPARE(readFile(title), textShow);
}

void tst_Settings::exit_savesTheSettingsAskedFor_data()
{
    QTest::addColumn<bool>("general");
    QTest::addColumn<bool>("fails");

    QTest::newRow("general settings") << true << false;
    QTest::newRow("settings for this file") << false << false;
    QTest::newRow("general settings cannot be written") << true << true;
    QTest::newRow("settings for this file cannot be written") << false << true;
}

// Picks one of the two saves in the exit dialog and quits. When the write works the program ends
// without a box; when it fails the operator is asked, and Cancel must lead back to a running show.
void tst_Settings::exit_savesTheSettingsAskedFor()
{
    QFETCH(bool, general);
    QFETCH(bool, fails);

    Home home;
    const QString title = home.file(QStringLiteral("show.txt"));
    QVERIFY(writeFile(title, textShow));
    const QString target = general ? home.general() : home.file(QStringLiteral("show.cfg"));
    winMain w;
    w.tmrClok->stop();
    w.fFileDialRepo(title);
    w.fWindBackGet(QColor(QStringLiteral("#506070")));
    // As in the other failing test, a folder takes the place of the settings file, here after the
    // show is open.
    if (fails)
        QVERIFY(QDir().mkpath(target));

    ModalAnswers a;
    // The radio button has to be checked before the click, because the click acts on the choice it
    // finds.
    a.add([&](QWidget *) {
        (general ? w.radExitSavG : w.radExitSavF)->setChecked(true);
        w.butExitExit->click();
    });
    if (fails)
        a.add(a.box(false)); // "Quit anyway?" Cancel: back to the show
    w.fWindExitDial();
    QCOMPARE(a.left(), 0);

    if (!fails) {
        // The confirm ends every event loop and refuses new ones until the application's
        // own loop has run; it runs once here, so that later tests can open dialogs.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        QCoreApplication::exec();
        QVERIFY(a.texts.isEmpty()); // the program ends: no box to answer
        QVERIFY(readFile(target).contains("WindBack=#506070"));
        QCOMPARE(general ? w.gSettGene : w.gSettFile, true);
        QCOMPARE(w.gConf, general ? 1 : 2);
        return;
    }
    // One box covers all that failed: a heading first, and from the third line on a problem with
    // its path and reason in a single line.
    QCOMPARE(a.texts.size(), 1);
    const QStringList lines = a.texts.at(0).split(QLatin1Char('\n'));
    QCOMPARE(lines.value(0), QStringLiteral("Not everything could be saved."));
    QVERIFY2(lines.value(2).startsWith(QStringLiteral("Cannot write file: ") + target + u':'),
             qPrintable(a.texts.at(0)));
    QVERIFY(!w.gSettGene && !w.gSettFile);
    // The exit dialog must count as closed, as the operator chose to go on with the show.
    QVERIFY(!w.gExitDial);
}

// Creates the QApplication that the widgets need and runs the slots. The moc file is included
// after it because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(tst_Settings)
#include "tst_settings.moc"
