// The log beside the title file: what quitting writes, what opening another file (or the
// same one again) keeps, and what a log that cannot be written makes the program say.
#include "Kivra_diaGrid.h"
#include "Kivra_diaGridAsk.h"
#include "Kivra_winMain.h"
#include "ModalAnswers.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Title 3 ends before it starts and title 4 is numbered 9: two problems.
const QByteArray srtShow = "1\n00:00:01,000 --> 00:00:02,000\nOne\n\n"
                           "2\n00:00:03,000 --> 00:00:04,000\nTwo\nsecond\n\n"
                           "3\n00:00:06,000 --> 00:00:05,000\nThree\n\n"
                           "9\n00:00:07,000 --> 00:00:08,000\nFour\n";
const QByteArray textShow = "One\\first\nTwo\\second\nThree\n";

// Every run of these tests starts at the same time, so the line that opens its part of a
// log is known.
const QDateTime runTime(QDate(2027, 1, 2), QTime(20, 30));
const QByteArray run = "[Run] 2027-01-02 20:30\n";

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
}

// Types `text` over the edit dialog's field and confirms.
ModalAnswers::Answer typeInto(const QString &text)
{
    return [=](QWidget *modal) {
        auto *dialog = qobject_cast<diaGridAsk *>(modal);
        QVERIFY2(dialog, "the edit dialog was expected");
        dialog->ediText->selectAll();
        QTest::keyClicks(dialog->ediText, text);
        QTest::keyClick(dialog->ediText, Qt::Key_Return);
    };
}

struct Edit
{
    int row;
    int column;
    QString text;
};

class Show
{
public:
    Show()
    {
        w.tmrClok->stop();
        w.oFlogBook = TitleLogBook([] { return runTime; });
    }
    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        return writeFile(path, bytes) ? path : QString();
    }
    // Opens a file the way the file chooser hands it over; the message boxes it shows are
    // answered with their first (true) or second button, in turn.
    void open(const QString &path, const QList<bool> &boxes = {})
    {
        ModalAnswers a;
        for (bool first : boxes)
            a.add(a.box(first));
        w.fFileDialRepo(path);
        QCOMPARE(a.left(), 0);
        texts << a.texts;
    }
    void edit(const Edit &e)
    {
        ModalAnswers a({typeInto(e.text)});
        w.fGridEdit(e.row, e.column);
        QCOMPARE(a.left(), 0);
    }
    // Quits through the exit dialog; unsaved corrections are not saved. The message boxes
    // that follow the dialog are answered as `then` says.
    void quit(const QList<bool> &then = {})
    {
        ModalAnswers a;
        if (w.gGridSave)
            a.add(a.box(false)); // "Save changes?" No
        a.add([this](QWidget *) { w.butExitExit->click(); });
        for (bool first : then)
            a.add(a.box(first));
        w.fWindExitDial();
        QCOMPARE(a.left(), 0);
        texts << a.texts;
        // A quit that went through ended every event loop for good, modal ones included;
        // the test goes on with the application's loop started and ended once more.
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }
    QTemporaryDir dir;
    winMain w;
    QStringList texts; // the message boxes' texts
};

} // namespace

using Edits = QList<Edit>;
Q_DECLARE_METATYPE(Edits)

class tst_FileLog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(home.isValid());
        qputenv("HOME", home.path().toUtf8());
    }

    void quit_writesTheLog_data();
    void quit_writesTheLog();
    void quit_nothingToLog_leavesAnOldLog();
    void anotherFile_keepsTheFirstFilesLog();
    void sameFileReadAgain_appendsToItsLog();
    void settingsLoad_readsTheFileAgain_afterItsLog();
    void refusedWideLine_logsNoEditOfTheFileBefore();
    void cancelledQuit_thenQuit_repeatsNoLine();
    void nextRun_addsAfterTheLastOne_aCancelledQuitBetween();
    void failedLog_atQuit_isListed();
    void failedLog_beforeAnotherFile_asks_data();
    void failedLog_beforeAnotherFile_asks();

private:
    QTemporaryDir home;
};

void tst_FileLog::quit_writesTheLog_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<int>>("flags");
    QTest::addColumn<Edits>("edits");
    QTest::addColumn<QByteArray>("log");

    QTest::newRow("SubRip: problems, a flag, edits of a line and a time code")
        << "show.srt" << srtShow << QList<int> {4, 1}
        << Edits {{2, 3, "Too"}, {2, 3, "Two!"}, {3, 1, "00:00:05,500"}}
        << QByteArray("[Error] Row 3 (file line 11) - Timecode \xc2\xb7 time in >= time out\n"
                      "[Error] Row 4 (file line 14) - Title number \xc2\xb7 read: 9, expected: 4\n"
                      "[Flag] Row 1 Col 1 : Text [One...]\n"
                      "[Edit] Row 2 Col 3 : [Two]? [Too]\n"
                      "[Edit] Row 2 Col 3 : [Too]? [Two!]\n"
                      "[Edit] Row 3 Col 1 : [00:00:06,000]? [00:00:05,500]\n"
                      "[Flag] Row 4 Col 1 : Text [Four...]\n");
    QTest::newRow("text file: the line number, not the grid column")
        << "show.txt" << textShow << QList<int> {3} << Edits {{2, 4, QStringLiteral("zwei·")}}
        << QByteArray("[Edit] Row 2 Col 2 : [second]? [zwei\xc2\xb7]\n"
                      "[Flag] Row 3 Col 1 : Text [Three...]\n");
    QTest::newRow("a title file named like markup")
        << "<b>x.txt" << textShow << QList<int> {1} << Edits()
        << QByteArray("[Flag] Row 1 Col 1 : Text [One...]\n");
}

void tst_FileLog::quit_writesTheLog()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QList<int>, flags);
    QFETCH(Edits, edits);
    QFETCH(QByteArray, log);

    Show s;
    const QString path = s.file(name, bytes);
    s.open(path);
    QVERIFY(s.w.gGridShow);
    for (const Edit &e : edits)
        s.edit(e);
    for (int row : flags)
        s.w.fGridMarkRows(row);
    s.quit();
    const QString logPath = path.left(path.size() - 4) + QStringLiteral(".log");
    QCOMPARE(fileBytes(logPath), run + log);
    QVERIFY2(s.texts.size() <= 1, qPrintable(s.texts.join(u'\n'))); // "Save changes?" only
}

void tst_FileLog::quit_nothingToLog_leavesAnOldLog()
{
    Show s;
    const QString path = s.file(QStringLiteral("show.txt"), textShow);
    const QString log = s.file(QStringLiteral("show.log"), "from an earlier show\n");
    s.open(path);
    s.w.fGridMarkRows(1);
    s.w.fGridMarkRows(1); // flagged and taken back
    s.quit();
    QCOMPARE(fileBytes(log), QByteArray("from an earlier show\n"));
}

void tst_FileLog::anotherFile_keepsTheFirstFilesLog()
{
    Show s;
    const QString first = s.file(QStringLiteral("first.srt"), srtShow);
    const QString second = s.file(QStringLiteral("second.txt"), textShow);
    s.open(first);
    s.w.fGridMarkRows(4);
    s.edit({1, 3, QStringLiteral("Uno")});
    // Unsaved corrections are offered for saving when the chooser opens; here the
    // chooser's choice arrives directly.
    s.open(second);
    QCOMPARE(fileBytes(s.dir.filePath(QStringLiteral("first.log"))),
             run
                 + QByteArray(
                     "[Error] Row 3 (file line 11) - Timecode \xc2\xb7 time in >= time out\n"
                     "[Error] Row 4 (file line 14) - Title number \xc2\xb7 read: 9, expected: 4\n"
                     "[Edit] Row 1 Col 3 : [One]? [Uno]\n"
                     "[Flag] Row 4 Col 1 : Text [Four...]\n"));
    QVERIFY(s.w.oEditMemo.isEmpty());
    s.w.fGridMarkRows(2);
    s.quit();
    QCOMPARE(fileBytes(s.dir.filePath(QStringLiteral("second.log"))),
             run + "[Flag] Row 2 Col 1 : Text [Two...]\n");
    // The first file's log is as it was written when the second replaced it.
    QVERIFY(fileBytes(s.dir.filePath(QStringLiteral("first.log"))).endsWith("[Four...]\n"));
}

void tst_FileLog::sameFileReadAgain_appendsToItsLog()
{
    Show s;
    const QString path = s.file(QStringLiteral("show.srt"), srtShow);
    s.file(QStringLiteral("show.log"), "from an earlier show\n");
    s.open(path);
    s.w.fGridMarkRows(1);
    s.open(path);
    QCOMPARE(s.w.fGridMark(1), QString()); // the grid was read afresh
    s.w.fGridMarkRows(4);
    s.quit();
    const QByteArray problems =
        "[Error] Row 3 (file line 11) - Timecode \xc2\xb7 time in >= time out\n"
        "[Error] Row 4 (file line 14) - Title number \xc2\xb7 read: 9, expected: 4\n";
    QCOMPARE(fileBytes(s.dir.filePath(QStringLiteral("show.log"))),
             "from an earlier show\n" + run + problems + "[Flag] Row 1 Col 1 : Text [One...]\n"
                 + problems + "[Flag] Row 4 Col 1 : Text [Four...]\n");
}

// The operator stops reading at a line wider than the screen: the grid holds a part of the
// new file, and the corrections of the file before are in that file's log only.
void tst_FileLog::refusedWideLine_logsNoEditOfTheFileBefore()
{
    Show s;
    const QString first = s.file(QStringLiteral("first.txt"), textShow);
    const QString wide = s.file(QStringLiteral("wide.txt"), "One\n" + QByteArray(3000, 'W') + "\n");
    s.open(first);
    s.edit({1, 3, QStringLiteral("Uno")});
    s.open(wide, {false}); // "Line (2) is too wide! Continue anyway..." No
    QCOMPARE(s.texts.size(), 1);
    QVERIFY2(s.texts.at(0).startsWith(QStringLiteral("Line (2) is too wide!")),
             qPrintable(s.texts.at(0)));
    QVERIFY(!s.w.gGridShow);
    QVERIFY(s.w.oEditMemo.isEmpty());
    s.quit();
    QCOMPARE(fileBytes(s.dir.filePath(QStringLiteral("first.log"))),
             run + "[Edit] Row 1 Col 1 : [One]? [Uno]\n");
    QCOMPARE(fileBytes(s.dir.filePath(QStringLiteral("wide.log"))),
             run + "[Error] Row 2 - Line is too wide\n");
}

// Loading settings reads the title file again, which resets the grid.
void tst_FileLog::settingsLoad_readsTheFileAgain_afterItsLog()
{
    Show s;
    const QString path = s.file(QStringLiteral("show.txt"), textShow);
    const QString log = s.dir.filePath(QStringLiteral("show.log"));
    s.open(path);
    s.w.fGridMarkRows(1);
    ModalAnswers a;
    a.add(a.box(true)); // "Current settings will be lost." Confirm
    s.w.fSettBaseDial();
    QCOMPARE(a.left(), 0);
    QCOMPARE(s.w.fGridMark(1), QString());
    QCOMPARE(fileBytes(log), run + "[Flag] Row 1 Col 1 : Text [One...]\n");
    s.w.fGridMarkRows(3);
    s.quit();
    QCOMPARE(fileBytes(log), run
                                 + "[Flag] Row 1 Col 1 : Text [One...]\n"
                                   "[Flag] Row 3 Col 1 : Text [Three...]\n");
}

void tst_FileLog::cancelledQuit_thenQuit_repeatsNoLine()
{
    Show s;
    const QString path = s.file(QStringLiteral("show.txt"), textShow);
    s.open(path);
    s.w.fGridMarkRows(1);
    // A write that fails (the settings file's folder is a file) makes the quit ask; the
    // operator goes back to the show.
    const QString log = s.dir.filePath(QStringLiteral("show.log"));
    s.w.gHome = s.dir.filePath(QStringLiteral("show.txt/"));
    ModalAnswers a;
    a.add([&s](QWidget *) {
        s.w.radExitSavG->setChecked(true);
        s.w.butExitExit->click();
    });
    a.add(a.box(false)); // "Quit anyway?" No
    s.w.fWindExitDial();
    QCOMPARE(a.left(), 0);
    QCOMPARE(fileBytes(log), run + "[Flag] Row 1 Col 1 : Text [One...]\n");
    s.w.fGridMarkRows(2);
    s.quit();
    QCOMPARE(fileBytes(log),
             run + "[Flag] Row 1 Col 1 : Text [One...]\n[Flag] Row 2 Col 1 : Text [Two...]\n");
}

// Two nights on one show, each a program started anew; the second night's first quit is
// cancelled.
void tst_FileLog::nextRun_addsAfterTheLastOne_aCancelledQuitBetween()
{
    Show first;
    const QString path = first.file(QStringLiteral("show.txt"), textShow);
    const QString log = first.dir.filePath(QStringLiteral("show.log"));
    first.open(path);
    first.w.fGridMarkRows(1);
    first.quit();

    Show second;
    second.w.oFlogBook = TitleLogBook([] { return runTime.addDays(1); });
    second.open(path);
    second.w.fGridMarkRows(2);
    second.w.gHome = path + QLatin1Char('/'); // the general settings cannot be written
    ModalAnswers a;
    a.add([&second](QWidget *) {
        second.w.radExitSavG->setChecked(true);
        second.w.butExitExit->click();
    });
    a.add(a.box(false)); // "Quit anyway?" No
    second.w.fWindExitDial();
    QCOMPARE(a.left(), 0);
    second.w.fGridMarkRows(3);
    second.quit();
    QCOMPARE(fileBytes(log), run
                                 + "[Flag] Row 1 Col 1 : Text [One...]\n"
                                   "[Run] 2027-01-03 20:30\n"
                                   "[Flag] Row 2 Col 1 : Text [Two...]\n"
                                   "[Flag] Row 3 Col 1 : Text [Three...]\n");
}

// Tests run as root, which ignores permission bits: a folder where the log would go makes
// the write fail.
void tst_FileLog::failedLog_atQuit_isListed()
{
    Show s;
    const QString path = s.file(QStringLiteral("show.txt"), textShow);
    QVERIFY(QDir(s.dir.path()).mkdir(QStringLiteral("show.log")));
    s.open(path);
    s.w.fGridMarkRows(2);
    s.quit({false}); // "Not everything could be saved. Quit anyway?" No
    QCOMPARE(s.texts.size(), 1);
    const QString told = s.texts.at(0);
    QVERIFY2(told.startsWith(QStringLiteral("Not everything could be saved.\nQuit anyway?\n"
                                            "Cannot write file: ")
                             + s.dir.filePath(QStringLiteral("show.log")) + QStringLiteral(": ")),
             qPrintable(told));
    QVERIFY(!s.w.gExitDial); // back to the show, the flag still there
    QCOMPARE(s.w.fGridMark(2), QStringLiteral("I"));
}

void tst_FileLog::failedLog_beforeAnotherFile_asks_data()
{
    QTest::addColumn<bool>("goOn");
    QTest::newRow("the operator keeps the show") << false;
    QTest::newRow("the operator opens the other file") << true;
}

void tst_FileLog::failedLog_beforeAnotherFile_asks()
{
    QFETCH(bool, goOn);
    Show s;
    const QString path = s.file(QStringLiteral("show.txt"), textShow);
    const QString other = s.file(QStringLiteral("other.srt"), srtShow);
    QVERIFY(QDir(s.dir.path()).mkdir(QStringLiteral("show.log")));
    s.open(path);
    s.w.fGridMarkRows(2);
    s.w.griText->setCurrentCell(3, 3);
    s.open(other, {goOn});
    QCOMPARE(s.texts.size(), 1);
    QVERIFY2(s.texts.at(0).startsWith(QStringLiteral("The log could not be written:\n")
                                      + s.dir.filePath(QStringLiteral("show.log"))),
             qPrintable(s.texts.at(0)));
    QCOMPARE(s.w.gFile, goOn ? other : path);
    QCOMPARE(s.w.gSrtx, goOn);
    if (!goOn) {
        // Nothing was reset: the flag and the current title are where they were.
        QCOMPARE(s.w.fGridMark(2), QStringLiteral("I"));
        QCOMPARE(s.w.griText->currentRow(), 3);
    }
}

QTEST_MAIN(tst_FileLog)
#include "tst_filelog.moc"
