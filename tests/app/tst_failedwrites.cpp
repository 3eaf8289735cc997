// Writes that the disk cuts short or that would go through a link: the title file saved
// over, the settings and the log written at quit. The old files stay as they were, the
// operator is told why, the corrections stay unsaved and the exit dialog lists each failure.
#include "Kivra_diaGrid.h"
#include "Kivra_diaGridAsk.h"
#include "Kivra_winMain.h"
#include "ModalAnswers.h"

#include "WriteLimits.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A text show of `titles` one-line titles, some 25 bytes each.
QByteArray textShow(int titles)
{
    QByteArray bytes;
    for (int n = 1; n <= titles; ++n)
        bytes += "Title " + QByteArray::number(n) + " of the show\n";
    return bytes;
}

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

// Answers the save dialog with a file name; the dialog then asks before replacing it.
QList<ModalAnswers::Answer> saveOver(const QString &path)
{
    return {[=](QWidget *modal) {
                auto *dialog = qobject_cast<QFileDialog *>(modal);
                QVERIFY2(dialog, "the save dialog was expected");
                auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                QVERIFY(name);
                name->setText(path);
                auto *buttons = dialog->findChild<QDialogButtonBox *>();
                QVERIFY(buttons && buttons->button(QDialogButtonBox::Save));
                buttons->button(QDialogButtonBox::Save)->click();
            },
            [](QWidget *modal) {
                auto *box = qobject_cast<QMessageBox *>(modal);
                QVERIFY2(box, "the save dialog's question was expected");
                box->button(QMessageBox::Yes)->click();
            }};
}

enum class Disk { FileSizeLimit, FullDisk };

// Where the show lives: a plain temporary folder under a file-size limit, or a small disk
// made full. The limit or the full disk holds from hold() on.
class Place
{
public:
    explicit Place(Disk disk) : m_disk(disk)
    {
        if (disk == Disk::FullDisk)
            m_small = std::make_unique<SmallDisk>();
    }
    // Why the place cannot be made here; empty when it can.
    QString unavailable() const
    {
        return m_small && !m_small->isMounted() ? m_small->reason() : QString();
    }
    QString filePath(const QString &name) const
    {
        return m_small ? m_small->filePath(name) : m_dir.filePath(name);
    }
    QString path() const { return m_small ? m_small->path() : m_dir.path(); }
    bool hold()
    {
        if (m_small)
            return m_small->fill();
        m_limit = std::make_unique<FileSizeLimit>(4096);
        return m_limit->isSet();
    }
    QString reason() const
    {
        return m_disk == Disk::FullDisk ? QStringLiteral("No space left on device")
                                        : QStringLiteral("File too large");
    }

private:
    Disk m_disk;
    QTemporaryDir m_dir;
    std::unique_ptr<SmallDisk> m_small;
    std::unique_ptr<FileSizeLimit> m_limit;
};

// Quits through the exit dialog with `settings` checked (none, general, this file's); the
// corrections are not saved; "Quit anyway?" is answered No. Returns the message boxes'
// texts.
QStringList quitAndStay(winMain &w, QRadioButton *winMain::*settings = nullptr)
{
    ModalAnswers a;
    if (w.gGridSave)
        a.add(a.box(false)); // "Save changes?" No
    a.add([&w, settings](QWidget *) {
        if (settings)
            (w.*settings)->setChecked(true);
        w.butExitExit->click();
    });
    a.add(a.box(false)); // "Not everything could be saved. Quit anyway?" No
    w.fWindExitDial();
    if (a.left() != 0)
        return {QStringLiteral("<not every window came>")};
    return a.texts;
}

} // namespace

Q_DECLARE_METATYPE(Disk)

class tst_FailedWrites : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(home.isValid());
        qputenv("HOME", home.path().toUtf8());
    }

    void saveCutShort_keepsTheOldFileAndTheCorrections_data();
    void saveCutShort_keepsTheOldFileAndTheCorrections();
    void settingsAndLogCutShort_atQuit_areListed_data();
    void settingsAndLogCutShort_atQuit_areListed();
    void derivedFileALink_atQuit_isRefusedAndListed_data();
    void derivedFileALink_atQuit_isRefusedAndListed();

private:
    QTemporaryDir home;
};

void tst_FailedWrites::saveCutShort_keepsTheOldFileAndTheCorrections_data()
{
    QTest::addColumn<Disk>("disk");
    QTest::addColumn<int>("titles");
    // 270 titles make 6.7 KB, which QSaveFile would hold back until it commits; 1000 are
    // past that and still fit the small disk.
    QTest::newRow("small show, file-size limit") << Disk::FileSizeLimit << 270;
    QTest::newRow("large show, file-size limit") << Disk::FileSizeLimit << 1000;
    QTest::newRow("small show, full disk") << Disk::FullDisk << 270;
    QTest::newRow("large show, full disk") << Disk::FullDisk << 1000;
}

void tst_FailedWrites::saveCutShort_keepsTheOldFileAndTheCorrections()
{
    QFETCH(Disk, disk);
    QFETCH(int, titles);
    Place place(disk);
    if (!place.unavailable().isEmpty())
        QSKIP(qPrintable(place.unavailable()));
    const QString path = place.filePath(QStringLiteral("old.txt"));
    const QByteArray old = textShow(titles);
    QVERIFY(writeFile(path, old));

    winMain w;
    w.tmrClok->stop();
    w.fFileDialRepo(path);
    QVERIFY(w.gGridShow);
    {
        ModalAnswers a({typeInto(QStringLiteral("The first title, corrected"))});
        w.fGridEdit(1, 3);
        QCOMPARE(a.left(), 0);
    }
    QVERIFY(place.hold());

    ModalAnswers a(saveOver(path));
    a.add(a.box(true)); // "Cannot write file:" OK
    w.fGridSave();
    QCOMPARE(a.left(), 0);
    QCOMPARE(a.texts.size(), 1);
    QVERIFY2(a.texts.at(0).startsWith(QStringLiteral("Cannot write file:")),
             qPrintable(a.texts.at(0)));
    QVERIFY2(a.texts.at(0).contains(path), qPrintable(a.texts.at(0)));
    QVERIFY2(a.texts.at(0).contains(place.reason()), qPrintable(a.texts.at(0)));
    QCOMPARE(fileBytes(path), old);
    QVERIFY(w.gGridSave); // still unsaved

    // Quitting asks to save, then lists the save; on the full disk the log fails as well,
    // under the limit its one line is written.
    const QStringList told = quitAndStay(w);
    QCOMPARE(told.size(), 2);
    QVERIFY2(told.at(0).startsWith(QStringLiteral("The title file has been edited.")),
             qPrintable(told.at(0)));
    const QString list = told.at(1);
    QVERIFY2(list.startsWith(QStringLiteral("Not everything could be saved.")), qPrintable(list));
    QVERIFY2(list.contains(QStringLiteral("Cannot write file: ") + path + QStringLiteral(": ")
                           + place.reason()),
             qPrintable(list));
    const QString log = place.filePath(QStringLiteral("old.log"));
    const bool logListed = list.contains(QStringLiteral("Cannot write file: ") + log
                                         + QStringLiteral(": ") + place.reason());
    QCOMPARE(logListed, disk == Disk::FullDisk);
    QCOMPARE(QFileInfo::exists(log), disk == Disk::FileSizeLimit);
    QVERIFY(!w.gExitDial); // back to the show
    QVERIFY(w.gGridSave);
    QCOMPARE(fileBytes(path), old);
}

void tst_FailedWrites::settingsAndLogCutShort_atQuit_areListed_data()
{
    QTest::addColumn<Disk>("disk");
    QTest::newRow("file-size limit") << Disk::FileSizeLimit;
    QTest::newRow("full disk") << Disk::FullDisk;
}

// Quitting with "Save settings as general settings": the settings file (some 8 KB) and the
// log of an earlier night (4.5 KB, past the limit) stay as they were.
void tst_FailedWrites::settingsAndLogCutShort_atQuit_areListed()
{
    QFETCH(Disk, disk);
    Place place(disk);
    if (!place.unavailable().isEmpty())
        QSKIP(qPrintable(place.unavailable()));
    QVERIFY(QDir(place.path()).mkdir(QStringLiteral("home")));
    const QString show = place.filePath(QStringLiteral("show.txt"));
    const QString log = place.filePath(QStringLiteral("show.log"));
    const QString cfg = place.filePath(QStringLiteral("home/kivra.cfg"));
    const QByteArray oldLog =
        QByteArray("[Flag] Row 1 Col 1 : Text [first night...]\n").repeated(100);
    const QByteArray oldCfg = "Row1-X=10                              ' an older file\n";
    QVERIFY(writeFile(show, textShow(3)));
    QVERIFY(writeFile(log, oldLog));
    QVERIFY(writeFile(cfg, oldCfg));

    winMain w;
    w.tmrClok->stop();
    w.fFileDialRepo(show);
    QVERIFY(w.gGridShow);
    w.gHome = place.filePath(QStringLiteral("home/"));
    w.fGridMarkRows(2);
    QVERIFY(place.hold());

    const QStringList told = quitAndStay(w, &winMain::radExitSavG);
    QCOMPARE(told.size(), 1);
    const QString list = told.at(0);
    QVERIFY2(list.contains(QStringLiteral("Cannot write file: ") + log + QStringLiteral(": ")
                           + place.reason()),
             qPrintable(list));
    QVERIFY2(list.contains(QStringLiteral("Cannot write file: ") + cfg + QStringLiteral(": ")
                           + place.reason()),
             qPrintable(list));
    QCOMPARE(fileBytes(log), oldLog);
    QCOMPARE(fileBytes(cfg), oldCfg);
    QCOMPARE(w.fGridMark(2), QStringLiteral("I")); // the flag still there
}

void tst_FailedWrites::derivedFileALink_atQuit_isRefusedAndListed_data()
{
    QTest::addColumn<QString>("name"); // show.log or show.cfg
    QTest::addColumn<QString>("target");
    QTest::newRow("the log a link to the title file") << "show.log"
                                                      << "show.srt";
    QTest::newRow("the log a link to a file outside") << "show.log"
                                                      << "../notes.txt";
    QTest::newRow("the settings a link to the title file") << "show.cfg"
                                                           << "show.srt";
    QTest::newRow("the settings a link to a file outside") << "show.cfg"
                                                           << "../notes.txt";
}

void tst_FailedWrites::derivedFileALink_atQuit_isRefusedAndListed()
{
    QFETCH(QString, name);
    QFETCH(QString, target);
    QTemporaryDir dir;
    QDir d(dir.path());
    QVERIFY(d.mkdir(QStringLiteral("shows")));
    const QDir shows(d.filePath(QStringLiteral("shows")));
    const QByteArray srt = "1\n00:00:01,000 --> 00:00:02,000\nOne\n\n"
                           "2\n00:00:03,000 --> 00:00:04,000\nTwo\n";
    const QString show = shows.filePath(QStringLiteral("show.srt"));
    QVERIFY(writeFile(show, srt));
    QVERIFY(writeFile(d.filePath(QStringLiteral("notes.txt")), "notes\n"));

    winMain w;
    w.tmrClok->stop();
    w.fFileDialRepo(show);
    QVERIFY(w.gGridShow);
    // Made during the show, so that the opening does not offer it as the file's settings.
    QVERIFY(QFile::link(target, shows.filePath(name)));
    w.fGridMarkRows(1);
    const bool log = name == u"show.log";
    const QStringList told = quitAndStay(w, log ? nullptr : &winMain::radExitSavF);
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.at(0).contains(QStringLiteral("Cannot write file: ") + shows.filePath(name)
                                 + QStringLiteral(": It is a symbolic link")),
             qPrintable(told.at(0)));
    QCOMPARE(fileBytes(show), srt);
    QCOMPARE(fileBytes(d.filePath(QStringLiteral("notes.txt"))), QByteArray("notes\n"));
    QVERIFY(QFileInfo(shows.filePath(name)).isSymLink());
}

QTEST_MAIN(tst_FailedWrites)
#include "tst_failedwrites.moc"
