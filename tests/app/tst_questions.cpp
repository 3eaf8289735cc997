// Every question the program asks, and what Return answers there: the answer that keeps the
// operator's work ("Save changes?" saves, "too wide" loads the show), else the safe No.
#include "Kivra_diaGrid.h"
#include "Kivra_diaSkin.h"
#include "Kivra_resources.h"
#include "Kivra_winMain.h"
#include "ModalAnswers.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

// A home folder of its own, made before the controller that reads it.
struct Home
{
    Home()
    {
        qputenv("HOME", dir.path().toUtf8());
        QDir().mkpath(dir.filePath(QStringLiteral(".kivra")));
    }
    QString file(const QString &name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

enum Question {
    ClearDisplay,
    ResetSettings,
    CloseFile,
    LineTooWide,
    SaveChanges,
    SaveChangesBeforeLoad,
    LoadSettings,
    SavePart,
    LogNotWritten,
    QuitAfterFailedWrites,
};

} // namespace

class tst_Questions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { kivraInitResources(); }
    void returnAnswers_data();
    void returnAnswers();
};

void tst_Questions::returnAnswers_data()
{
    QTest::addColumn<int>("question");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("returnSaysYes");
    QTest::newRow("clear the display") << int(ClearDisplay) << "Clear display" << false;
    QTest::newRow("reset the settings") << int(ResetSettings) << "Reset current settings" << false;
    QTest::newRow("close the open file") << int(CloseFile) << "close the current file" << false;
    QTest::newRow("line too wide") << int(LineTooWide) << "is too wide" << true;
    QTest::newRow("save changes") << int(SaveChanges) << "Save changes?" << true;
    QTest::newRow("save changes before a settings load")
        << int(SaveChangesBeforeLoad) << "Save changes?" << true;
    QTest::newRow("load settings") << int(LoadSettings) << "Current settings will be lost" << false;
    QTest::newRow("save a part over the file") << int(SavePart) << "critical problem" << false;
    QTest::newRow("quit without the log") << int(LogNotWritten) << "log" << false;
    QTest::newRow("quit after failed writes")
        << int(QuitAfterFailedWrites) << "Quit anyway?" << false;
}

void tst_Questions::returnAnswers()
{
    QFETCH(int, question);
    QFETCH(QString, text);
    QFETCH(bool, returnSaysYes);

    Home home;
    const QString show = home.file(QStringLiteral("show.txt"));
    QByteArray titles = "One\nTwo\nThree\n";
    if (question == LineTooWide)
        titles += QByteArray(400, 'W') + "\n";
    QVERIFY(writeFile(show, titles));
    winMain w;
    w.tmrClok->stop();
    w.show();

    bool asked = false;
    bool firstFocused = false;
    bool answer = false;
    QString asking;
    // The question looked at; the windows before and after it are answered on the way.
    const ModalAnswers::Answer examine = [&](QWidget *modal) {
        auto *box = qobject_cast<messSkin *>(modal);
        QVERIFY2(box, modal->metaObject()->className());
        asked = true;
        asking = box->labMess->text();
        firstFocused = box->focusWidget() == box->bY;
        QTest::keyClick(box->focusWidget(), Qt::Key_Return);
        answer = box->bOk;
    };
    const ModalAnswers::Answer yes = [](QWidget *modal) {
        auto *box = qobject_cast<messSkin *>(modal);
        QVERIFY(box);
        box->bY->click();
    };
    // The save dialog: saves under `name` in the show's folder, or is cancelled.
    const auto saveAs = [&home](const QString &name) -> ModalAnswers::Answer {
        return [&home, name](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            QVERIFY2(dialog, "the save dialog was expected");
            if (name.isEmpty()) {
                dialog->reject();
                return;
            }
            dialog->selectFile(home.file(name));
            static_cast<QDialog *>(dialog)->accept(); // the dialog's own checks run
        };
    };
    const ModalAnswers::Answer replaceYes = [](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY2(box, "the save dialog's own question was expected");
        box->button(QMessageBox::Yes)->click();
    };
    ModalAnswers answers;
    // A window left open by a failing answer must not hang the run.
    QTimer safety;
    safety.setInterval(5000);
    connect(&safety, &QTimer::timeout, [] {
        if (QWidget *open = QApplication::activeModalWidget())
            open->close();
    });
    safety.start();

    if (question != LineTooWide) {
        w.fFileDialRepo(show);
        QVERIFY(w.gWork);
    }
    switch (Question(question)) {
    case ClearDisplay:
        answers.add(examine);
        w.fClearGrid();
        break;
    case ResetSettings:
        answers.add(examine);
        w.fClearAll(true);
        break;
    case CloseFile:
        answers.add(examine);
        w.fFileDial();
        break;
    case LineTooWide:
        answers.add(examine);
        answers.add(yes); // the notice that the display may be too large for the screen
        w.fFileDialRepo(show);
        QVERIFY(w.gWork); // the show is loaded
        break;
    case SaveChanges:
        w.gGridSave = true;
        answers.add(examine);
        answers.add(saveAs(QString()));
        w.fGridModi();
        break;
    case SaveChangesBeforeLoad:
        w.gGridSave = true;
        answers.add(yes); // load the default settings
        answers.add(examine);
        answers.add(saveAs(QString()));
        w.fSettBaseDial();
        break;
    case LoadSettings:
        answers.add(examine);
        w.fSettBaseDial();
        break;
    case SavePart:
        w.gGridSave = true;
        w.gFilePart = true;
        answers.add(saveAs(QStringLiteral("show.txt")));
        answers.add(replaceYes);
        answers.add(examine);
        w.fGridSave();
        break;
    case QuitAfterFailedWrites:
        QVERIFY(QDir().mkpath(home.file(QStringLiteral("show.log"))));
        w.fGridMarkRows(1);
        answers.add([&w](QWidget *) { w.butExitExit->click(); }); // the exit dialog: quit
        answers.add(examine);
        w.fWindExitDial();
        break;
    case LogNotWritten:
        // A folder where the log should go: the log cannot be written.
        QVERIFY(QDir().mkpath(home.file(QStringLiteral("show.log"))));
        w.fGridMarkRows(1);
        answers.add(examine);
        w.fFileLogxRepl();
        break;
    }

    QVERIFY2(asked, "the question was not asked");
    QVERIFY2(asking.contains(text), qPrintable(asking));
    QCOMPARE(firstFocused, returnSaysYes);
    QCOMPARE(answer, returnSaysYes);
}

QTEST_MAIN(tst_Questions)
#include "tst_questions.moc"
