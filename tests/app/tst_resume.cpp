#include "Kivra_diaGrid.h"
#include "Kivra_resources.h"
#include "Kivra_winMain.h"
#include "ModalAnswers.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

// A show whose program stopped without quitting resumes from its journal: the place in the
// show, the flags and the corrections come back (or go to the log when the operator
// declines), and a file changed meanwhile keeps what still applies and lists the rest.
class tst_Resume : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { kivraInitResources(); }
    void init();
    void cleanup();
    void flagsEditsAndPlaceComeBack();
    void editsThatNoLongerApplyAreListed();
    void declined_flagsAndEditsGoToTheLog();
    void unreadableJournal_isSetAsideAndSaid();
    void cleanEnd_leavesNoJournal();

private:
    QString journal() const { return m_home->filePath(QStringLiteral(".kivra/kivra.journal")); }
    QString showPath() const { return m_home->filePath(QStringLiteral("opera.txt")); }
    // A run that loads the show, steps to title 2, flags title 3 and corrects title 1, then
    // stops without quitting.
    void runThatStops();

    std::unique_ptr<QTemporaryDir> m_home;
};

namespace {

const QByteArray show = "Bonjour\\first\nDeux\nTrois\nQuatre\n";

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A correction as the edit dialog makes it, without the dialog.
void correct(winMain &w, int row, int column, const QString &text)
{
    const QString before = w.griText->fText(row, column);
    w.griText->item(row, column)->setText(text);
    w.fGridEditMemo(row, column, before);
    w.fGridMarkSet(row, QStringLiteral("E"));
}

} // namespace

void tst_Resume::init()
{
    m_home = std::make_unique<QTemporaryDir>();
    qputenv("HOME", m_home->path().toUtf8());
    QDir().mkpath(m_home->filePath(QStringLiteral(".kivra")));
    QVERIFY(writeFile(showPath(), show));
}

void tst_Resume::cleanup()
{
    m_home.reset();
}

void tst_Resume::runThatStops()
{
    winMain w;
    w.tmrClok->stop();
    w.fJourStart(false); // no journal yet: nothing is asked
    w.fFileDialRepo(showPath());
    QVERIFY(w.gWork);
    QVERIFY(QFile::exists(journal()));
    w.fButtNext(); // title 1
    w.fButtNext(); // blank
    w.fButtNext(); // title 2
    QCOMPARE(w.gRowsDisp, 2);
    w.griText->fGridMarkRows(3);
    correct(w, 1, 3, QStringLiteral("Bonsoir"));
    QVERIFY(w.gGridSave);
    // The program ends here without the exit dialog: the journal stays.
}

void tst_Resume::flagsEditsAndPlaceComeBack()
{
    runThatStops();
    QVERIFY(QFile::exists(journal()));

    winMain w;
    w.tmrClok->stop();
    w.fJourStart(true);
    QVERIFY(w.gWork);
    QCOMPARE(w.gFile, showPath());
    QCOMPARE(w.gRowsDisp, 2);
    QCOMPARE(w.objRow1.text, QStringLiteral("Deux"));
    QVERIFY(!w.gLogo);
    QCOMPARE(w.fGridMark(3), QStringLiteral("I"));
    QCOMPARE(w.griText->fText(1, 3), QStringLiteral("Bonsoir"));
    QCOMPARE(w.fGridMark(1), QStringLiteral("E"));
    QCOMPARE(w.oEditMemo.count(), 1);
    QVERIFY(w.gGridSave); // quitting asks to save the correction
    // Undo works as before the stop: the flag-less row gets its old text back.
    w.fGridUndo();
    QCOMPARE(w.griText->fText(1, 3), QStringLiteral("Bonjour"));
    QCOMPARE(w.fGridMark(1), QString());
    QVERIFY(!w.gGridSave);
    // Stepping goes on from where it stood: a blank, then title 3.
    w.fButtNext();
    QCOMPARE(w.gRowsDisp, -1);
    w.fButtNext();
    QCOMPARE(w.gRowsDisp, 3);
}

void tst_Resume::editsThatNoLongerApplyAreListed()
{
    runThatStops();
    // Title 1 changed in the file meanwhile: its correction no longer applies; the flag and
    // the place are kept.
    QVERIFY(writeFile(showPath(), "Salut\nDeux\nTrois\nQuatre\n"));

    winMain w;
    w.tmrClok->stop();
    w.fJourStart(true);
    QVERIFY(w.gWork);
    QCOMPARE(w.griText->fText(1, 3), QStringLiteral("Salut"));
    QCOMPARE(w.oEditMemo.count(), 0);
    QCOMPARE(w.fGridMark(3), QStringLiteral("I"));
    QCOMPARE(w.gRowsDisp, 2);
    QVERIFY2(w.gFileErro.contains(QStringLiteral("no longer applies")), qPrintable(w.gFileErro));
    QVERIFY(w.gFileErro.contains(QStringLiteral("[Bonjour]? [Bonsoir]")));
}

void tst_Resume::declined_flagsAndEditsGoToTheLog()
{
    runThatStops();
    const QString log = m_home->filePath(QStringLiteral("opera.log"));
    QVERIFY(!QFile::exists(log));

    ModalAnswers answers;
    answers.add(answers.box(false)); // "Resume?" No
    winMain w;
    w.tmrClok->stop();
    w.fJourStart(false);
    QCOMPARE(answers.left(), 0);
    QVERIFY2(answers.texts.value(0).contains(QStringLiteral("opera.txt")),
             qPrintable(answers.texts.value(0)));
    QVERIFY(answers.texts.value(0).contains(QStringLiteral("title 2")));
    QVERIFY(!w.gWork);
    QVERIFY(!QFile::exists(journal()));
    const QString text = QString::fromUtf8(readFile(log));
    QVERIFY2(text.contains(QRegularExpression(QStringLiteral("\\[Flag\\] Row 3 .*Trois"))),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("[Bonjour]"))
                 && text.contains(QStringLiteral("[Bonsoir]")),
             qPrintable(text));
}

void tst_Resume::unreadableJournal_isSetAsideAndSaid()
{
    QVERIFY(writeFile(journal(), "kivra-journal\tnot really\n\xff\xfe"));
    ModalAnswers answers;
    answers.add(answers.box(true));
    winMain w;
    w.tmrClok->stop();
    w.fJourStart(false);
    QCOMPARE(answers.left(), 0);
    QVERIFY(!QFile::exists(journal()));
    const QStringList aside = QDir(m_home->filePath(QStringLiteral(".kivra")))
                                  .entryList({QStringLiteral("kivra.journal.damaged-*")});
    QCOMPARE(aside.size(), 1);
    QCOMPARE(readFile(m_home->filePath(QStringLiteral(".kivra/") + aside.constFirst())),
             QByteArray("kivra-journal\tnot really\n\xff\xfe"));
    QVERIFY2(answers.texts.value(0).contains(aside.constFirst()),
             qPrintable(answers.texts.value(0)));
}

void tst_Resume::cleanEnd_leavesNoJournal()
{
    {
        winMain w;
        w.tmrClok->stop();
        w.fJourStart(false);
        w.fFileDialRepo(showPath());
        QVERIFY(QFile::exists(journal()));
        w.fJourEnd();
        QVERIFY(!QFile::exists(journal()));
    }
    // The next start asks nothing and opens nothing.
    ModalAnswers answers;
    answers.add(answers.box(true));
    winMain w;
    w.tmrClok->stop();
    w.fJourStart(false);
    QCOMPARE(answers.left(), 1);
    QVERIFY(!w.gWork);
}

QTEST_MAIN(tst_Resume)
#include "tst_resume.moc"
