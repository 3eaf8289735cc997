// Correcting titles in the grid: the edit dialog and what it refuses, the edit marks,
// undo, flags, what the display shows meanwhile, and saving with its failures.
#include "Kivra_diaButt.h"
#include "Kivra_diaGrid.h"
#include "Kivra_diaGridAsk.h"
#include "Kivra_diaSett.h"
#include "Kivra_rowSkin.h"
#include "Kivra_winMain.h"
#include "ModalAnswers.h"

#include "TitleFileReader.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QByteArray textShow = "One\\first\nTwo\\second\nThree\n";
const QByteArray srtShow = "1\n00:00:01,000 --> 00:00:02,000\nOne\n\n"
                           "2\n00:00:03,000 --> 00:00:04,000\nTwo\n\n"
                           "3\n00:00:05,000 --> 00:00:06,000\nThree\n";

// Types `text` into the edit dialog's field (after clearing it) and ends it with `end`:
// "Return", "Confirm", "Cancel" or "Escape".
ModalAnswers::Answer typeInto(const QString &text, const QString &end, bool clear = true)
{
    return [=](QWidget *modal) {
        auto *dialog = qobject_cast<diaGridAsk *>(modal);
        QVERIFY2(dialog, "the edit dialog was expected");
        if (clear)
            dialog->ediText->selectAll();
        if (!text.isNull())
            QTest::keyClicks(dialog->ediText, text);
        if (end == u"Return")
            QTest::keyClick(dialog->ediText, Qt::Key_Return);
        else if (end == u"Confirm")
            dialog->butSave->click();
        else if (end == u"Cancel")
            dialog->butCanc->click();
        else if (end == u"Escape")
            QTest::keyClick(dialog, Qt::Key_Escape);
    };
}

class Show
{
public:
    // `boxes` message boxes the opening shows are answered with their first button.
    explicit Show(const QByteArray &bytes, const QString &name = QStringLiteral("show.txt"),
                  int boxes = 0)
    {
        ModalAnswers a;
        for (int i = 0; i < boxes; ++i)
            a.add(a.box(true));
        path = dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        f.close();
        w.fFileDialRepo(path);
    }
    // Opens the edit dialog on (row, column) and answers it; `boxes` message boxes that
    // follow are answered with their first button and their texts kept.
    void edit(int row, int column, const QList<ModalAnswers::Answer> &answers, int boxes = 0)
    {
        ModalAnswers a(answers);
        for (int i = 0; i < boxes; ++i)
            a.add(a.box(true));
        w.griText->setCurrentCell(row, column);
        w.fGridEditButt();
        QCOMPARE(a.left(), 0);
        texts = a.texts;
    }
    // The edit dialog opened on a cell that is not the current one (the slot itself).
    void editAt(int row, int column, const QList<ModalAnswers::Answer> &answers)
    {
        ModalAnswers a(answers);
        w.fGridEdit(row, column);
        QCOMPARE(a.left(), 0);
    }
    QString cell(int row, int column) const { return w.griText->fText(row, column); }
    QString mark(int row) const { return w.fGridMark(row); }

    QTemporaryDir dir;
    QString path;
    winMain w;
    QStringList texts;
};

// Reads a saved file back with the program's reader: one line per title of all its cells.
QStringList readBack(const QString &path)
{
    struct Rows : TitleSink
    {
        bool addTitle(const TitleRow &t) override
        {
            rows << (t.timeIn + u'|' + t.timeOut + u'|' + t.lines[0] + u'|' + t.lines[1] + u'|'
                     + t.lines[2] + u'|' + t.lines[3]);
            return true;
        }
        QStringList rows;
    } sink;
    TitleFileReader reader;
    const TitleFileOutcome outcome = reader.read(path, sink);
    if (!outcome.problems.isEmpty())
        sink.rows << QStringLiteral("problems: ") + outcome.problems;
    return sink.rows;
}

// Answers the save dialog with a file name.
ModalAnswers::Answer saveAs(const QString &path)
{
    return [=](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        QVERIFY2(dialog, "the save dialog was expected");
        // Typed, as the operator would: selectFile alone waits for the folder to load.
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        name->setText(path);
        auto *buttons = dialog->findChild<QDialogButtonBox *>();
        QVERIFY(buttons && buttons->button(QDialogButtonBox::Save));
        buttons->button(QDialogButtonBox::Save)->click();
    };
}

} // namespace

class tst_Editing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(home.isValid());
        qputenv("HOME", home.path().toUtf8());
    }

    void dialog_data();
    void dialog();
    void refused_data();
    void refused();
    void malformedInput_keepsTheDialogOpen_data();
    void malformedInput_keepsTheDialogOpen();
    void accepted_readsBackAsTheGridShows_data();
    void accepted_readsBackAsTheGridShows();
    void display_showsWhatTheGridHolds();
    void undo_restoresTextsAndMarks();
    void flags_onTitleRowsOnly();
    void manyEdits_allKeptAndUndone();
    void timerRunning_refusesEditAndUndo();
    void save_writesTheLoadedFormat_data();
    void save_writesTheLoadedFormat();
    void save_failureKeepsEditsUnsaved();
    void save_partialFileAsksBeforeOverwriting();
    void undoAfterSave_leavesSomethingToSave();
    void widerLine_growsTheDisplay();
    void quit_asksToSaveAndListsAFailedSave();
    void open_asksToSaveFirst();

private:
    QTemporaryDir home;
};

void tst_Editing::dialog_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("clear");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<int>("edits");

    QTest::newRow("typed and Return") << "Eins"
                                      << "Return" << true << "Eins" << 1;
    QTest::newRow("typed and Confirm") << "Eins"
                                       << "Confirm" << true << "Eins" << 1;
    QTest::newRow("Cancel keeps the cell") << "Eins"
                                           << "Cancel" << true << "One" << 0;
    QTest::newRow("Escape keeps the cell") << "Eins"
                                           << "Escape" << true << "One" << 0;
    QTest::newRow("confirmed unchanged records nothing")
        << QString() << "Return" << false << "One" << 0;
    // Typing and deleting again counts as an edit, with equal old and new texts.
    QTest::newRow("typed back to what it was") << "One"
                                               << "Return" << true << "One" << 1;
}

void tst_Editing::dialog()
{
    QFETCH(QString, typed);
    QFETCH(QString, end);
    QFETCH(bool, clear);
    QFETCH(QString, cell);
    QFETCH(int, edits);

    Show s(textShow);
    s.edit(1, 3, {typeInto(typed, end, clear)});
    QCOMPARE(s.cell(1, 3), cell);
    QCOMPARE(s.w.gGridModi, edits);
    QCOMPARE(s.mark(1), edits ? QStringLiteral("E") : QString());
    QCOMPARE(s.w.gGridSave, edits > 0);
    QCOMPARE(s.cell(1, 4), QStringLiteral("first"));
}

void tst_Editing::refused_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");

    QTest::newRow("marker column") << textShow << "t.txt" << 1 << 0;
    QTest::newRow("start row") << textShow << "t.txt" << 0 << 3;
    QTest::newRow("end row") << textShow << "t.txt" << 4 << 3;
    QTest::newRow("hidden time column of a text file") << textShow << "t.txt" << 1 << 1;
    QTest::newRow("end row of a SubRip file") << srtShow << "t.srt" << 4 << 1;
}

void tst_Editing::refused()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, name);
    QFETCH(int, row);
    QFETCH(int, column);

    Show s(file, name);
    ModalAnswers a;
    a.add(a.box(true));
    s.w.fGridEdit(row, column);
    QCOMPARE(a.texts, QStringList {"Nothing to edit."});
    QCOMPARE(s.w.gGridModi, 0);
    QCOMPARE(s.mark(row), QString());
}

void tst_Editing::malformedInput_keepsTheDialogOpen_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("bad");
    QTest::addColumn<QString>("good");
    QTest::addColumn<QString>("reason");

    const QString time = QStringLiteral(
        "Not a time code: write hh:mm:ss,mmm (hours 00-98, minutes and seconds 00-59).");
    QTest::newRow("seconds above 59") << srtShow << "t.srt" << 1 << "00:00:61,000"
                                      << "00:00:01,500" << time;
    QTest::newRow("no milliseconds") << srtShow << "t.srt" << 2 << "00:00:02"
                                     << "00:00:02,500" << time;
    QTest::newRow("letters") << srtShow << "t.srt" << 1 << "soon"
                             << "00:00:00,900" << time;
    QTest::newRow("backslash in a text file line")
        << textShow << "t.txt" << 3 << "a\\b"
        << "a b"
        << "A line of a text title file cannot hold \"\\\": it would split the title there.";
    QTest::newRow("tag left open in a text file")
        << textShow << "t.txt" << 3 << "<i>Bye"
        << "<i>Bye</i>"
        << "Tag <i> left open: close it on this line with </i>.";
    QTest::newRow("tags left open in a SubRip file")
        << srtShow << "t.srt" << 3 << "<b><i>Bye"
        << "<b><i>Bye</i></b>"
        << "Tag <b><i> left open: close it on this line with </i></b>.";
}

void tst_Editing::malformedInput_keepsTheDialogOpen()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, name);
    QFETCH(int, column);
    QFETCH(QString, bad);
    QFETCH(QString, good);
    QFETCH(QString, reason);

    Show s(file, name);
    const QString before = s.cell(1, column);
    bool stayedOpen = false;
    s.edit(1, column, {[&](QWidget *modal) {
               auto *dialog = qobject_cast<diaGridAsk *>(modal);
               QVERIFY(dialog);
               const int height = dialog->height();
               QVERIFY(dialog->labWhy->isHidden());
               dialog->ediText->selectAll();
               QTest::keyClicks(dialog->ediText, bad);
               QTest::keyClick(dialog->ediText, Qt::Key_Return);
               stayedOpen = dialog->isVisible();
               QCOMPARE(s.cell(1, column), before);
               // The reason stands in the dialog, whole, as plain text.
               QVERIFY(dialog->labWhy->isVisible());
               QCOMPARE(dialog->labWhy->text(), reason);
               QCOMPARE(dialog->labWhy->textFormat(), Qt::PlainText);
               QVERIFY(dialog->rect().contains(dialog->labWhy->geometry()));
               QVERIFY(dialog->labWhy->height()
                       >= dialog->labWhy->heightForWidth(dialog->labWhy->width()));
               QVERIFY(dialog->height() > height);
               dialog->ediText->selectAll();
               QTest::keyClicks(dialog->ediText, good.left(1));
               // Typing again takes the reason away with the red border.
               QVERIFY(dialog->labWhy->isHidden());
               QCOMPARE(dialog->height(), height);
               dialog->ediText->selectAll();
               QTest::keyClicks(dialog->ediText, good);
               QTest::keyClick(dialog->ediText, Qt::Key_Return);
           }});
    QVERIFY(stayedOpen);
    QCOMPARE(s.cell(1, column), good);
    QCOMPARE(s.w.gGridModi, 1);
}

void tst_Editing::accepted_readsBackAsTheGridShows_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");

    for (const bool subRip : {false, true}) {
        const QByteArray file = subRip ? srtShow : textShow;
        const QString name = subRip ? QStringLiteral("t.srt") : QStringLiteral("t.txt");
        const char *format = subRip ? "SubRip" : "text";
        QTest::addRow("%s: doubled blanks", format) << file << name << 3 << "  Good  bye    now "
                                                    << "Good bye now";
        QTest::addRow("%s: blanks inside brackets", format)
            << file << name << 4 << "( laughs )  Bye"
            << "(laughs) Bye";
        QTest::addRow("%s: a closing tag alone", format) << file << name << 3 << "Bye</i>"
                                                         << "<i>Bye</i>";
        QTest::addRow("%s: a closed tag", format) << file << name << 3 << "<i>Bye</i>"
                                                  << "<i>Bye</i>";
    }
    QTest::newRow("SubRip: time code with blanks") << srtShow << "t.srt" << 1 << " 00:00:01,250 "
                                                   << "00:00:01,250";
}

void tst_Editing::accepted_readsBackAsTheGridShows()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, name);
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, stored);

    Show s(file, name);
    s.w.fButtNext(); // title 1 is up
    s.edit(1, column, {typeInto(typed, "Return")});
    QCOMPARE(s.cell(1, column), stored);
    QCOMPARE(s.w.gGridModi, 1);
    if (column == 3)
        QCOMPARE(s.w.objRow1.text, stored); // the display shows what is stored

    QStringList grid;
    for (int row = 1; row <= 3; ++row) {
        QStringList cells;
        for (int c = 1; c <= 6; ++c)
            cells << s.cell(row, c);
        grid << cells.join(u'|');
    }
    const QString saved = s.dir.filePath(QStringLiteral("saved.") + QFileInfo(name).suffix());
    ModalAnswers a({saveAs(saved)});
    s.w.fGridSave();
    QCOMPARE(a.left(), 0);
    // Every title, the ones after the edit too, reads back as the grid shows it.
    QCOMPARE(readBack(saved), grid);
}

void tst_Editing::display_showsWhatTheGridHolds()
{
    Show s(textShow);
    s.w.fButtNext(); // title 1 is up
    QCOMPARE(s.w.objRow1.text, QStringLiteral("One"));
    {
        // Ctrl+E after a step: the current column is the hidden time in; the first line
        // is edited.
        QCOMPARE(s.w.griText->currentColumn(), 1);
        ModalAnswers a({typeInto("Uno", "Return")});
        QTest::keyClick(&s.w, Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(a.left(), 0);
    }
    QCOMPARE(s.cell(1, 3), QStringLiteral("Uno"));
    QCOMPARE(s.w.objRow1.text, QStringLiteral("Uno")); // the title that is up is redrawn

    s.editAt(2, 3, {typeInto("Dos", "Return")});
    QCOMPARE(s.w.objRow1.text, QStringLiteral("Uno")); // another row leaves the display
    QCOMPARE(s.w.gRowsDisp, 1);

    s.w.fButtNext(); // blank, row 2 marked next; row 1 stays current
    QCOMPARE(s.w.objRow1.text, QString());
    s.editAt(1, 3, {typeInto("Un", "Return")});
    QCOMPARE(s.w.objRow1.text, QString()); // blank stays blank
    QCOMPARE(s.w.griText->item(2, 3)->background().style(), Qt::LinearGradientPattern);

    s.w.fButtNext(); // row 2: Dos
    QCOMPARE(s.w.objRow1.text, QStringLiteral("Dos"));
    s.w.fGridUndo(); // undoes row 1's newest edit: not on the display
    QCOMPARE(s.w.objRow1.text, QStringLiteral("Dos"));
    s.w.fGridUndo(); // undoes Dos, which is up
    QCOMPARE(s.w.objRow1.text, QStringLiteral("Two"));
}

void tst_Editing::undo_restoresTextsAndMarks()
{
    Show s(textShow);
    s.w.fGridMarkRows(2); // flagged before its edit
    QCOMPARE(s.mark(2), QStringLiteral("I"));
    s.edit(1, 3, {typeInto("A", "Return")});
    s.edit(1, 3, {typeInto("B", "Return")});
    s.edit(2, 4, {typeInto("C", "Return")});
    QCOMPARE(s.mark(2), QStringLiteral("E")); // the edit mark replaces the flag
    QCOMPARE(s.w.gGridModi, 3);

    s.w.fGridUndo();
    QCOMPARE(s.cell(2, 4), QStringLiteral("second"));
    QCOMPARE(s.mark(2), QStringLiteral("I")); // its flag comes back
    s.w.fGridUndo();
    QCOMPARE(s.cell(1, 3), QStringLiteral("A"));
    QCOMPARE(s.mark(1), QStringLiteral("E")); // an older edit of the row remains
    QCOMPARE(s.w.gGridModi, 1);
    QVERIFY(s.w.gGridSave);
    s.w.fGridUndo();
    QCOMPARE(s.cell(1, 3), QStringLiteral("One"));
    QCOMPARE(s.mark(1), QString());
    QVERIFY(!s.w.gGridSave);
    s.w.fGridUndo(); // nothing left: nothing happens
    QCOMPARE(s.w.gGridModi, 0);
}

void tst_Editing::flags_onTitleRowsOnly()
{
    Show s(textShow);
    for (int row : {0, 4})
        s.w.fGridMarkRows(row);
    QCOMPARE(s.mark(0), QString());
    QCOMPARE(s.mark(4), QString());
    s.w.fGridMarkRows(3);
    QCOMPARE(s.mark(3), QStringLiteral("I"));
    QVERIFY(!s.w.griText->item(3, 0)->icon().isNull());
    s.w.fGridMarkRows(3);
    QCOMPARE(s.mark(3), QString());
    QVERIFY(s.w.griText->item(3, 0)->icon().isNull());
    s.edit(3, 3, {typeInto("Drei", "Return")});
    s.w.fGridMarkRows(3); // an edited row cannot be flagged
    QCOMPARE(s.mark(3), QStringLiteral("E"));
    // The keypad's "/" flags the current row.
    s.w.griText->setCurrentCell(2, 3);
    QTest::keyClick(&s.w, Qt::Key_Slash, Qt::KeypadModifier);
    QCOMPARE(s.mark(2), QStringLiteral("I"));
}

void tst_Editing::manyEdits_allKeptAndUndone()
{
    // Past the old fixed table of 98 edits: every edit is kept and undone in order.
    Show s(textShow);
    const int n = 150;
    for (int i = 0; i < n; ++i)
        s.edit(1 + i % 3, 3, {typeInto(QString::number(i), "Return")});
    QCOMPARE(s.w.gGridModi, n);
    for (int i = n - 3; i < n; ++i)
        QCOMPARE(s.cell(1 + i % 3, 3), QString::number(i));
    for (int i = n - 1; i >= 3; --i) {
        s.w.fGridUndo();
        QCOMPARE(s.cell(1 + i % 3, 3), QString::number(i - 3));
    }
    s.w.fGridUndo();
    s.w.fGridUndo();
    s.w.fGridUndo();
    QCOMPARE(s.cell(1, 3), QStringLiteral("One"));
    QCOMPARE(s.cell(2, 3), QStringLiteral("Two"));
    QCOMPARE(s.cell(3, 3), QStringLiteral("Three"));
    QVERIFY(!s.w.gGridSave);
}

void tst_Editing::timerRunning_refusesEditAndUndo()
{
    Show s(srtShow, QStringLiteral("t.srt"));
    s.edit(1, 3, {typeInto("Uno", "Return")});
    s.w.fAutoStar();
    s.w.tmrAuto->stop();
    QVERIFY(!s.w.gGridEdit);
    QTest::keyClick(&s.w, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(s.cell(1, 3), QStringLiteral("Uno"));
    s.edit(2, 3, {}, 1);
    QCOMPARE(s.texts, QStringList {"Nothing to edit."});
    QCOMPARE(s.cell(2, 3), QStringLiteral("Two"));
    s.w.fAutoStar(); // paused: allowed again
    QVERIFY(s.w.gGridEdit);
    s.w.fGridUndo();
    QCOMPARE(s.cell(1, 3), QStringLiteral("One"));
}

void tst_Editing::save_writesTheLoadedFormat_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QStringList>("titles");

    QTest::newRow("text as .txt") << textShow << "t.txt"
                                  << "out.txt"
                                  << "out.txt"
                                  << QStringList {"||Uno|first||", "||Two|second||", "||Three|||"};
    QTest::newRow("text as .srt gets .txt")
        << textShow << "t.txt"
        << "out.srt"
        << "out.srt.txt" << QStringList {"||Uno|first||", "||Two|second||", "||Three|||"};
    QTest::newRow("SubRip as .txt gets .srt")
        << srtShow << "t.srt"
        << "out.txt"
        << "out.txt.srt"
        << QStringList {"00:00:01,000|00:00:02,000|Uno|||", "00:00:03,000|00:00:04,000|Two|||",
                        "00:00:05,000|00:00:06,000|Three|||"};
}

void tst_Editing::save_writesTheLoadedFormat()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, name);
    QFETCH(QString, target);
    QFETCH(QString, written);
    QFETCH(QStringList, titles);

    Show s(file, name);
    s.edit(1, 3, {typeInto("Uno", "Return")});
    ModalAnswers a({saveAs(s.dir.filePath(target))});
    s.w.fGridSave();
    QCOMPARE(a.left(), 0);
    QVERIFY(!s.w.gGridSave);
    QCOMPARE(readBack(s.dir.filePath(written)), titles);
    QCOMPARE(s.w.gFile, s.path); // the loaded file stays the current one
    QCOMPARE(s.w.gGridModi, 1); // undo stays possible after a save
}

void tst_Editing::save_failureKeepsEditsUnsaved()
{
    Show s(textShow);
    s.edit(1, 3, {typeInto("Uno", "Return")});
    const QString target = s.dir.filePath(QStringLiteral("missing/out.txt"));
    ModalAnswers a({saveAs(target)});
    a.add(a.box(true));
    s.w.fGridSave();
    QCOMPARE(a.texts.size(), 1);
    const QString told = a.texts.value(0);
    QVERIFY2(told.startsWith(QStringLiteral("Cannot write file:")), qPrintable(told));
    QVERIFY(told.contains(target));
    QVERIFY(s.w.gGridSave);
    QVERIFY(!s.w.gGridSaveFail.isEmpty());
    QVERIFY(!QFileInfo::exists(target));
}

void tst_Editing::save_partialFileAsksBeforeOverwriting()
{
    // The third title's time code is cut short, a critical problem: only two are read.
    const QByteArray broken = "1\n00:00:01,000 --> 00:00:02,000\nOne\n\n"
                              "2\n00:00:03,000 --> 00:00:04,000\nTwo\n\n"
                              "3\n00:00:05,000 --> 00:00\nThree\n";
    Show s(broken, QStringLiteral("t.srt"), 1);
    QVERIFY(s.w.gFilePart);
    s.edit(1, 3, {typeInto("Uno", "Return")});
    ModalAnswers no({saveAs(s.path), [](QWidget *modal) {
                         // The save dialog asks before replacing the file it was given.
                         auto *box = qobject_cast<QMessageBox *>(modal);
                         QVERIFY(box);
                         box->button(QMessageBox::Yes)->click();
                     }});
    no.add(no.box(false));
    s.w.fGridSave();
    QCOMPARE(no.texts.size(), 1);
    QVERIFY(s.w.gGridSave);
    QFile f(s.path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), broken); // the whole file is still there
}

void tst_Editing::undoAfterSave_leavesSomethingToSave()
{
    Show s(textShow);
    s.edit(1, 3, {typeInto("Uno", "Return")});
    {
        ModalAnswers a({saveAs(s.dir.filePath(QStringLiteral("out.txt")))});
        s.w.fGridSave();
    }
    QVERIFY(!s.w.gGridSave);
    s.w.fGridUndo(); // the grid no longer holds what was saved
    QVERIFY(s.w.gGridSave);
    // Hiding a line changes nothing of that: the file on disk still holds the correction.
    s.w.diaSett->radShedSho[2]->click();
    s.edit(1, 3, {typeInto("Dos", "Return")});
    s.w.fGridUndo();
    QVERIFY(s.w.gGridSave);
}

void tst_Editing::widerLine_growsTheDisplay()
{
    // A corrected line wider than every line read must not wrap on the display.
    Show s(textShow);
    const int before = s.w.fraRows->iW;
    const QString wide = QStringLiteral("Three, and a good deal longer than any line read");
    s.editAt(3, 3, {typeInto(wide, "Return")});
    QVERIFY2(s.w.fraRows->iW > before, qPrintable(QString::number(s.w.fraRows->iW)));
    QCOMPARE(s.w.gFileMaxiRows[0], 3);
    QVERIFY(s.w.griText->columnWidth(3) >= QFontMetrics(s.w.gGridFont).horizontalAdvance(wide));
    s.w.fGridUndo();
    QCOMPARE(s.w.gFileMaxiRows[0] == 3, false); // the short text is measured again
}

void tst_Editing::quit_asksToSaveAndListsAFailedSave()
{
    Show s(textShow);
    s.edit(1, 3, {typeInto("Uno", "Return")});
    const QString target = s.dir.filePath(QStringLiteral("missing/out.txt"));
    ModalAnswers a;
    a.add(a.box(true)); // "Save changes?" Yes
    a.add(saveAs(target));
    a.add(a.box(true)); // "Cannot write file:" OK
    a.add([&s](QWidget *) { s.w.butExitExit->click(); }); // the exit dialog: Confirm
    a.add(a.box(false)); // "Not everything could be saved. Quit anyway?" Cancel
    s.w.fWindExitDial();
    QCOMPARE(a.left(), 0);
    QCOMPARE(a.texts.size(), 3);
    QVERIFY(a.texts.at(0).startsWith(QStringLiteral("The title file has been edited.")));
    QVERIFY(a.texts.at(1).startsWith(QStringLiteral("Cannot write file:")));
    QVERIFY2(a.texts.at(2).contains(target), qPrintable(a.texts.at(2)));
    QVERIFY(!s.w.gExitDial); // back to the show
    QVERIFY(s.w.gGridSave);
}

void tst_Editing::open_asksToSaveFirst()
{
    Show s(textShow);
    s.edit(1, 3, {typeInto("Uno", "Return")});
    ModalAnswers a;
    a.add(a.box(false)); // "Save changes?" No: the open goes on, without a second question
    s.w.fFileDial();
    QCOMPARE(a.texts.size(), 1);
    QVERIFY(a.texts.at(0).startsWith(QStringLiteral("The title file has been edited.")));
    QVERIFY(s.w.gFileDial); // the chooser is open
    s.w.fFileDial();
}

QTEST_MAIN(tst_Editing)
#include "tst_editing.moc"
