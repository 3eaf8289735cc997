/*
 * Opens the colour, font and file choosers inside one screen window and drives them with simulated
 * clicks and key presses. The tests share the window and a control bar, both set up before the
 * first test; each opens its own chooser, and cleanup() deletes whatever frames remain. A chooser
 * ends either with sClosed, when it is left without a choice, or with the signal of its kind
 * carrying the chosen value, and signal spies count which one came. Tests that take all three
 * kinds go through openChooser(), while those that need one class's own members build that frame
 * directly.
 */
#include "KeyRecorder.h"
#include "Kivra_diaSkin.h"
#include "Kivra_resources.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontDatabase>
#include <QFontDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// Looks a button up by its role, so it is found whatever text the chooser has put on it. The
// result is null when the dialog has no button box or the box lacks that button.
QPushButton *standardButton(QDialog *dialog, QDialogButtonBox::StandardButton which)
{
    auto *box = dialog->findChild<QDialogButtonBox *>();
    return box ? box->button(which) : nullptr;
}

// Serves buttons that are looked for by their label. The match is exact and the first hit wins;
// null means no button has that text.
QPushButton *buttonWithText(QWidget *w, const QString &text)
{
    const auto buttons = w->findChildren<QPushButton *>();
    for (QPushButton *b : buttons) {
        if (b->text() == text)
            return b;
    }
    return nullptr;
}

// Unscoped on purpose of use: the values go into int columns of the test tables and come back
// through Kind(kind).
enum Kind { Colour, Font, File };

// One open chooser of any kind, with spies on its signals.
struct Chooser
{
    // Guarded, because a file chooser deletes itself after closing. Tests must allow for null here
    // once the chooser has been closed.
    QPointer<QFrame> frame;
    // A plain pointer that is not cleared when the dialog goes, so use it only while the chooser
    // is still open.
    QDialog *dialog = nullptr;
    // Held by pointer because a QSignalSpy can be neither copied nor moved, while openChooser()
    // returns the whole struct by value.
    std::unique_ptr<QSignalSpy> closed;
    std::unique_ptr<QSignalSpy> chosen;
};

// Creates the frame, takes the dialog out of it and attaches both spies. The spies start after the
// constructor has returned, so they count only what the chooser sends from then on. There is no
// show() call: the choosers show themselves, which embeddedDialogIsNoWindow() checks.
Chooser openChooser(Kind kind, QWidget *win, QFrame *bar, const QString &folder = QString())
{
    Chooser c;
    switch (kind) {
    case Colour: {
        auto *f =
            new diaColoSkin(win, bar, QStringLiteral("Screen colour"), QStringLiteral("#336699"));
        c.frame = f;
        c.dialog = f->diaColo;
        c.closed = std::make_unique<QSignalSpy>(f, &diaColoSkin::sClosed);
        c.chosen = std::make_unique<QSignalSpy>(f, &diaColoSkin::sColorGet);
        break;
    }
    case Font: {
        auto *f = new diaFontSkin(win, bar, QStringLiteral("Title font"), QApplication::font());
        c.frame = f;
        c.dialog = f->diaFont;
        c.closed = std::make_unique<QSignalSpy>(f, &diaFontSkin::sClosed);
        c.chosen = std::make_unique<QSignalSpy>(f, &diaFontSkin::sFontGet);
        break;
    }
    case File: {
        auto *f = new diaFileSkin(win, bar, QStringLiteral("Open"), QStringLiteral("Folder"),
                                  QStringLiteral("Name"), QStringLiteral("Type"));
        c.frame = f;
        c.dialog = f->diaFile;
        // An empty folder leaves the dialog in the directory it chose itself; the argument has no
        // effect on the other kinds.
        if (!folder.isEmpty())
            f->diaFile->setDirectory(folder);
        c.closed = std::make_unique<QSignalSpy>(f, &diaFileSkin::sClosed);
        c.chosen = std::make_unique<QSignalSpy>(f, &diaFileSkin::sFileGet);
        break;
    }
    }
    return c;
}

// The toolkit's own file dialog keeps its directory model as a child object. Null means the dialog
// has no such model, and waitForFolder() accepts that null and reports failure.
QFileSystemModel *fileModel(QDialog *dialog)
{
    return dialog->findChild<QFileSystemModel *>();
}

// Opens `folder` in the dialog and waits until its file model has read that folder.
bool waitForFolder(QFileSystemModel *model, QFileDialog *dialog, const QString &folder)
{
    if (!model)
        return false;
    // The spy has to exist before setDirectory(), or a load reported straight away would be missed
    // and the wait would run out.
    QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
    dialog->setDirectory(folder);
    // Both sides are compared as canonical paths, since a temporary folder reached through a
    // symbolic link can be spelled differently by the model.
    const QString wanted = QFileInfo(folder).canonicalFilePath();
    // Signals for other folders may come first. If the dialog's starting folder loads before the
    // wanted one, round one finds no match and waits, and round two finds it. A wait of 5 seconds
    // without a new signal ends the search with false.
    for (int i = 0; i < 10; ++i) {
        for (const QList<QVariant> &args : std::as_const(loaded)) {
            if (QFileInfo(args.at(0).toString()).canonicalFilePath() == wanted)
                return true;
        }
        if (!loaded.wait(5000))
            return false;
    }
    return false;
}

} // namespace

// Qt Test runs initTestCase() once before the tests and cleanup() after each of them, also after a
// failed one, so a test may leave its chooser open.
class tst_Choosers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    // A slot ending in _data fills the table for the slot of the same name, which then runs once
    // for each row.
    void embeddedDialogIsNoWindow_data();
    void embeddedDialogIsNoWindow();
    void buttonsRelabelled_data();
    void buttonsRelabelled();
    void buttonsTakeTheLanguageTexts_data();
    void buttonsTakeTheLanguageTexts();
    void colourPickerButtonsStayUsable();
    void escapeClosesWithoutChoice_data();
    void escapeClosesWithoutChoice();
    void closeButtonClosesWithoutChoice_data();
    void closeButtonClosesWithoutChoice();

    void confirmingColourClosesFirst();
    void confirmingFontUnchangedKeepsIt_data();
    void confirmingFontUnchangedKeepsIt();

    void fileChooserListsOnlyTitleFiles();
    void fileChooserAcceptsOnlyExistingFile();
    void fileChooserDeletesItself();
    void opensBelowBarInUpperHalf();

private:
    // Parent of the bar and the choosers. Its keys list tells escapeClosesWithoutChoice() whether
    // a key press got through to the window.
    KeyRecorder win;
    // Owned by win and used by all tests, which is why cleanup() must leave it alone.
    QFrame *bar = nullptr;
};

void tst_Choosers::initTestCase()
{
    kivraInitResources();
    win.setGeometry(QGuiApplication::primaryScreen()->virtualGeometry());
    bar = new QFrame(&win);
    // The bar takes y 10 to 49, at the top of the window, so a chooser opening below it starts at
    // y 50.
    bar->setGeometry(50, 10, 600, 40);
    win.show();
}

void tst_Choosers::cleanup()
{
    // Drop the frames of the last test (the screen window keeps closed colour and font frames).
    const auto frames = win.findChildren<QFrame *>(QString(), Qt::FindDirectChildrenOnly);
    // The list holds direct children only. Frames nested in a chooser are deleted with it, and
    // listing them too would leave dangling pointers in this loop.
    for (QFrame *frame : frames) {
        if (frame != bar)
            delete frame;
    }
    // Deferred deletions normally wait for the event loop. Running them now, for all objects,
    // keeps a file chooser that closed itself from living on into the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_Choosers::embeddedDialogIsNoWindow_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("colour") << int(Colour);
    QTest::newRow("font") << int(Font);
    QTest::newRow("file") << int(File);
}

void tst_Choosers::embeddedDialogIsNoWindow()
{
    QFETCH(int, kind);
    Chooser c = openChooser(Kind(kind), &win, bar);
    QVERIFY(c.frame->isVisible());
    QVERIFY(c.dialog->isVisible());
    // A QDialog is normally a window of its own even when it has a parent, so this fails if the
    // chooser does not turn that off. Only then is the position below relative to the frame.
    QVERIFY(!c.dialog->isWindow());
    QCOMPARE(c.dialog->pos(), QPoint(1, 30));
    // The whole dialog lies inside the frame.
    QVERIFY(c.frame->rect().contains(c.dialog->geometry()));
}

void tst_Choosers::buttonsRelabelled_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("accept");
    QTest::newRow("colour") << int(Colour) << int(QDialogButtonBox::Ok);
    QTest::newRow("font") << int(Font) << int(QDialogButtonBox::Ok);
    // The file dialog's accept button has the Open role, not Ok, so the role to look for is part
    // of the row.
    QTest::newRow("file") << int(File) << int(QDialogButtonBox::Open);
}

void tst_Choosers::buttonsRelabelled()
{
    QFETCH(int, kind);
    QFETCH(int, accept);
    Chooser c = openChooser(Kind(kind), &win, bar);
    QPushButton *ok = standardButton(c.dialog, QDialogButtonBox::StandardButton(accept));
    QPushButton *cancel = standardButton(c.dialog, QDialogButtonBox::Cancel);
    QVERIFY(ok);
    QVERIFY(cancel);
    QCOMPARE(ok->text(), QStringLiteral("Confirm"));
    QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
    QCOMPARE(ok->iconSize(), QSize(16, 16));
    QVERIFY(!ok->icon().isNull());
    QVERIFY(!cancel->icon().isNull());
}

void tst_Choosers::buttonsTakeTheLanguageTexts_data()
{
    buttonsRelabelled_data();
}

void tst_Choosers::buttonsTakeTheLanguageTexts()
{
    QFETCH(int, kind);
    QFETCH(int, accept);
    Chooser c = openChooser(Kind(kind), &win, bar);
    const QString confirm = QStringLiteral("Valider & fermer");
    const QString cancel = QStringLiteral("Annuler");
    const QString add = QStringLiteral("Ajouter à la palette");
    // The texts are set through each concrete class, and only the colour chooser takes a third
    // one, for its extra button.
    if (auto *f = qobject_cast<diaColoSkin *>(c.frame.data()))
        f->fButtText(confirm, cancel, add);
    else if (auto *f = qobject_cast<diaFontSkin *>(c.frame.data()))
        f->fButtText(confirm, cancel);
    else if (auto *f = qobject_cast<diaFileSkin *>(c.frame.data()))
        f->fButtText(confirm, cancel);
    QPushButton *ok = standardButton(c.dialog, QDialogButtonBox::StandardButton(accept));
    QVERIFY(ok);
    // "&" is shown as written, not taken as a shortcut mark.
    QCOMPARE(ok->text(), QStringLiteral("Valider && fermer"));
    QCOMPARE(standardButton(c.dialog, QDialogButtonBox::Cancel)->text(), cancel);
    if (kind == Colour)
        QVERIFY(buttonWithText(c.dialog, add));
    // The cast gives null for the colour and font dialogs, so the second check of the label runs
    // for the file chooser only.
    if (auto *file = qobject_cast<QFileDialog *>(c.dialog)) {
        // The dialog rewrites its accept button as the selection changes; the text stays.
        file->selectFile(QStringLiteral("elsewhere.srt"));
        QCOMPARE(ok->text(), QStringLiteral("Valider && fermer"));
    }
}

void tst_Choosers::colourPickerButtonsStayUsable()
{
    Chooser c = openChooser(Colour, &win, bar);
    QPushButton *add = buttonWithText(c.dialog, QStringLiteral("Add to custom"));
    QVERIFY(add);
    // This button gets a zero icon size, unlike the 16 x 16 of the confirm button.
    QCOMPARE(add->iconSize(), QSize(0, 0));
    // Every other button of the toolkit's dialog is still there and enabled.
    const auto buttons = c.dialog->findChildren<QPushButton *>();
    // isVisibleTo() asks whether the button would show along with the dialog, so it catches a
    // button that was hidden itself. A failure names the button by its text.
    for (QPushButton *b : buttons)
        QVERIFY2(b->isVisibleTo(c.dialog) && b->isEnabled(), qPrintable(b->text()));
}

void tst_Choosers::escapeClosesWithoutChoice_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("inDialog");
    QTest::newRow("colour, frame has the focus") << int(Colour) << false;
    QTest::newRow("colour, inside the dialog") << int(Colour) << true;
    QTest::newRow("font, frame has the focus") << int(Font) << false;
    QTest::newRow("font, inside the dialog") << int(Font) << true;
    QTest::newRow("file, frame has the focus") << int(File) << false;
    QTest::newRow("file, inside the dialog") << int(File) << true;
}

void tst_Choosers::escapeClosesWithoutChoice()
{
    QFETCH(int, kind);
    QFETCH(bool, inDialog);
    Chooser c = openChooser(Kind(kind), &win, bar);
    // Emptied after opening, so that only keys arriving from the Escape press onwards count.
    win.keys.clear();
    // The key goes straight to the chosen widget, without relying on real focus. QDialog reacts to
    // Escape by itself, while the frame needs handling of its own; both ways must end in a single
    // sClosed.
    QTest::keyClick(inDialog ? static_cast<QWidget *>(c.dialog) : c.frame.data(), Qt::Key_Escape);
    QCOMPARE(c.closed->count(), 1);
    QCOMPARE(c.chosen->count(), 0);
    QVERIFY(!c.frame || !c.frame->isVisible());
    // An unaccepted key event travels on to the parent widget, so this proves that Escape stopped
    // at the chooser and did not also act on the window.
    QVERIFY(win.keys.isEmpty());
}

void tst_Choosers::closeButtonClosesWithoutChoice_data()
{
    embeddedDialogIsNoWindow_data();
}

void tst_Choosers::closeButtonClosesWithoutChoice()
{
    QFETCH(int, kind);
    Chooser c = openChooser(Kind(kind), &win, bar);
    QToolButton *close = nullptr;
    const auto tools = c.frame->findChildren<QToolButton *>(QString(), Qt::FindDirectChildrenOnly);
    // Only direct children of the frame are looked at, which leaves out the tool buttons inside
    // the file dialog. Should the frame have several, the last one is taken.
    for (QToolButton *t : tools)
        close = t;
    QVERIFY(close);
    QTest::mouseClick(close, Qt::LeftButton);
    QCOMPARE(c.closed->count(), 1);
    QCOMPARE(c.chosen->count(), 0);
    QVERIFY(!c.frame || !c.frame->isVisible());
}

void tst_Choosers::confirmingColourClosesFirst()
{
    auto *frame =
        new diaColoSkin(&win, bar, QStringLiteral("Screen colour"), QStringLiteral("#336699"));
    QSignalSpy closed(frame, &diaColoSkin::sClosed);
    // Starts as true so that the test also fails if the colour signal never arrives.
    bool visibleWhenTold = true;
    QColor told;
    // Runs while the signal is being sent, so it sees whether the frame was already hidden at that
    // moment; a spy read afterwards could not tell. It refers to local variables, so the frame
    // must not send again after the test returns.
    connect(frame, &diaColoSkin::sColorGet, this, [&](const QColor &colour) {
        visibleWhenTold = frame->isVisible();
        told = colour;
    });
    QTest::mouseClick(standardButton(frame->diaColo, QDialogButtonBox::Ok), Qt::LeftButton);
    QCOMPARE(told.name(), QStringLiteral("#336699"));
    QVERIFY(!visibleWhenTold);
    // sClosed stands for leaving without a choice, so confirming must not send it as well.
    QCOMPARE(closed.count(), 0);
}

void tst_Choosers::confirmingFontUnchangedKeepsIt_data()
{
    QTest::addColumn<QFont>("font");
    QTest::newRow("application font") << QFont(QApplication::font().family(), 24);
    // A real family with several styles; its plain style is called "Book", which the
    // toolkit's dialog does not find by itself.
    const QString family = QStringLiteral("DejaVu Sans");
    // Without this family installed, the table ends after the application font's row and the test
    // still runs with that one.
    if (!QFontDatabase::families().contains(family))
        return;
    QTest::newRow("plain") << QFont(family, 24);
    QFont bold(family, 18);
    bold.setBold(true);
    QTest::newRow("bold") << bold;
    QFont italic(family, 18);
    italic.setItalic(true);
    QTest::newRow("italic") << italic;
}

void tst_Choosers::confirmingFontUnchangedKeepsIt()
{
    QFETCH(QFont, font);
    auto *frame = new diaFontSkin(&win, bar, QStringLiteral("Title font"), font);
    QSignalSpy chosen(frame, &diaFontSkin::sFontGet);
    QTest::mouseClick(standardButton(frame->diaFont, QDialogButtonBox::Ok), Qt::LeftButton);
    QCOMPARE(chosen.count(), 1);
    const QFont got = chosen.at(0).at(0).value<QFont>();
    // The properties are compared one by one rather than as whole QFont objects, which can differ
    // in details such as the style name and still be the same font to the user.
    QCOMPARE(got.family(), font.family());
    QCOMPARE(got.pointSize(), font.pointSize());
    QCOMPARE(got.italic(), font.italic());
    QCOMPARE(got.weight(), font.weight());
    QVERIFY(!frame->isVisible());
}

void tst_Choosers::fileChooserListsOnlyTitleFiles()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QStringList names = {QStringLiteral("show.srt"), QStringLiteral("show.txt"),
                               QStringLiteral("show.cfg"), QStringLiteral("show.log"),
                               QStringLiteral("notes.doc")};
    for (const QString &name : names) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    auto *frame =
        new diaFileSkin(&win, bar, QStringLiteral("Open"), QString(), QString(), QString());
    QFileSystemModel *model = fileModel(frame->diaFile);
    QVERIFY(model);
    QVERIFY(waitForFolder(model, frame->diaFile, dir.path()));

    QCOMPARE(frame->diaFile->nameFilters(),
             QStringList {QStringLiteral("Supported (*.srt *.txt)")});
    const QModelIndex root = model->index(dir.path());
    QStringList shown;
    // The model counts only entries it has already read, so this loop depends on the
    // waitForFolder() call above. Of the five files, show.cfg, show.log and notes.doc must be
    // missing here.
    for (int row = 0; row < model->rowCount(root); ++row) {
        const QModelIndex index = model->index(row, 0, root);
        // The model keeps filtered-out entries only when it greys them instead of hiding.
        if (model->flags(index) & Qt::ItemIsEnabled)
            shown << index.data().toString();
    }
    // Sorted so that the comparison does not depend on the order of the model's rows.
    shown.sort();
    QCOMPARE(shown, (QStringList {QStringLiteral("show.srt"), QStringLiteral("show.txt")}));
    QVERIFY(!model->nameFilterDisables());
}

void tst_Choosers::fileChooserAcceptsOnlyExistingFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("show.srt"));
    {
        // The inner block closes the file before the dialog reads the folder.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    auto *frame =
        new diaFileSkin(&win, bar, QStringLiteral("Open"), QString(), QString(), QString());
    QSignalSpy chosen(frame, &diaFileSkin::sFileGet);
    QSignalSpy closed(frame, &diaFileSkin::sClosed);
    QFileSystemModel *model = fileModel(frame->diaFile);
    QVERIFY(waitForFolder(model, frame->diaFile, dir.path()));
    QCOMPARE(frame->diaFile->fileMode(), QFileDialog::ExistingFile);
    QPushButton *confirm = standardButton(frame->diaFile, QDialogButtonBox::Open);
    // The chooser opens with the keyboard in its file-name field: a name is typed at once.
    auto *name = qobject_cast<QLineEdit *>(frame->window()->focusWidget());
    QVERIFY(name);
    QCOMPARE(name->objectName(), QStringLiteral("fileNameEdit"));

    QTest::keyClicks(name, QStringLiteral("missing.srt"));
    // A name that matches no file keeps the button disabled, and the click that follows checks
    // that nothing is sent either way.
    QVERIFY(!confirm->isEnabled());
    QTest::mouseClick(confirm, Qt::LeftButton);
    QCOMPARE(chosen.count(), 0);

    // Without this the second name would be appended, giving "missing.srtshow.srt".
    name->clear();
    QTest::keyClicks(name, QStringLiteral("show.srt"));
    QVERIFY(confirm->isEnabled());
    // The dialog refreshes its accept button as the selection changes; the text stays.
    QCOMPARE(confirm->text(), QStringLiteral("Confirm"));
    QTest::mouseClick(confirm, Qt::LeftButton);
    QCOMPARE(chosen.count(), 1);
    // Comparing as QFileInfo asks whether both are the same file, not whether the path is spelled
    // the same.
    QCOMPARE(QFileInfo(chosen.at(0).at(0).toString()), QFileInfo(path));
    QCOMPARE(closed.count(), 0);
}

void tst_Choosers::fileChooserDeletesItself()
{
    QPointer<diaFileSkin> frame =
        new diaFileSkin(&win, bar, QStringLiteral("Open"), QString(), QString(), QString());
    QTest::keyClick(frame.data(), Qt::Key_Escape);
    // The chooser is deleted through a deferred event, which is delivered here by hand because no
    // event loop runs in between.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(frame.isNull());
}

void tst_Choosers::opensBelowBarInUpperHalf()
{
    Chooser c = openChooser(Colour, &win, bar);
    // With the bar at y 10 and 40 high, the chooser must start at y 50. Its x comes from its own
    // width, not from the bar's position.
    QCOMPARE(c.frame->y(), bar->y() + bar->height());
    QCOMPARE(c.frame->x(), fCalcPosX(c.frame->width()));
}

// Supplies main() with an application object. The .moc file has to be included because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_Choosers)
#include "tst_choosers.moc"
