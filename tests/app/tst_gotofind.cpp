// Going to a title by its number, finding text with F3 for the next match, and the flag
// key of the grid table: what each dialog accepts, where the search goes, what the display
// shows afterwards, and what is refused while the show clock runs.
#include "Kivra_diaGrid.h"
#include "Kivra_diaGridAsk.h"
#include "Kivra_winMain.h"
#include "ModalAnswers.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Twelve titles; "Rose" stands in titles 3 (twice in the row), 7 and 11, in any case.
QByteArray twelveTitles()
{
    QByteArray file;
    // Title i ends up in grid row i, since row 0 is the start row; the end row follows the last
    // title, here as row 13.
    for (int i = 1; i <= 12; ++i) {
        QByteArray line = "Title " + QByteArray::number(i);
        // The escaped backslash is a single one in the file and splits a title into lines, so row
        // 3 holds "Title 3", "a ROSE" and "and a rose" in columns 3, 4 and 5.
        if (i == 3)
            line += "\\a ROSE\\and a rose";
        else if (i == 7)
            line += "\\rose";
        else if (i == 11)
            line += "\\RoSe garden";
        file += line + '\n';
    }
    return file;
}

// The text "00:02" occurs only in title 2: title 1 ends at 00:01:02,000, which holds "01:02" but
// not "00:02".
const QByteArray srtShow = "1\n00:01:00,000 --> 00:01:02,000\nOne\n\n"
                           "2\n00:02:00,000 --> 00:02:02,000\nTwo\n";

class Show
{
public:
    // The name matters as much as the bytes: its extension selects the reader, so a test that
    // needs time codes must pass a name ending in .srt.
    explicit Show(const QByteArray &bytes, const QString &name = QStringLiteral("show.txt"))
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        // Closing flushes the buffered bytes; without it the window could read an empty or partial
        // file.
        f.close();
        w.fFileDialRepo(path);
    }
    // The event goes straight to the grid table and is handled before this returns, so a test must
    // have its ModalAnswers ready before it presses a key that opens a dialog.
    void key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(w.griText, Qt::Key(key), mods);
    }
    // Declared before the window so that it is destroyed after it: the title file's folder
    // outlives the window that opened it.
    QTemporaryDir dir;
    winMain w;
};

// Types into the grid's open dialog and presses Return; `refusedFirst` texts are typed
// before and must leave the dialog open; an empty `text` cancels.
ModalAnswers::Answer answer(const QString &text, QStringList refusedFirst = {},
                            QString *note = nullptr)
{
    // The texts are captured by value because the dialog opens after answer() has returned. Only
    // the pointer `note` is shared, so the caller's string must still exist when the dialog opens.
    return [=](QWidget *modal) {
        auto *dialog = qobject_cast<diaGridAsk *>(modal);
        // A failed check in here is recorded but leaves only this lambda, not the test function
        // that queued it.
        QVERIFY2(dialog, "a grid dialog was expected");
        if (note && dialog->labNote)
            *note = dialog->labNote->text();
        // setText replaces the previous attempt, so the refused texts do not add up. A dialog that
        // accepted one would have closed, which the visibility check catches.
        for (const QString &bad : refusedFirst) {
            dialog->ediText->setText(bad);
            QTest::keyClick(dialog->ediText, Qt::Key_Return);
            QVERIFY2(dialog->isVisible(), qPrintable(bad));
        }
        if (text.isEmpty()) {
            dialog->butCanc->click();
            return;
        }
        dialog->ediText->setText(text);
        QTest::keyClick(dialog->ediText, Qt::Key_Return);
    };
}

} // namespace

class tst_GotoFind : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(home.isValid());
        // initTestCase runs before the other tests, so each window here is created with HOME
        // pointing to an empty temporary folder instead of the user's own.
        qputenv("HOME", home.path().toUtf8());
    }

    void gotoTitle_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("refused");
        QTest::addColumn<int>("row");

        // 13 is one past the last title and 0 is the start row: both are rows of the grid, yet
        // neither is a title to go to.
        QTest::newRow("the last title") << "12" << QStringList {"13", "0", "x", "-1"} << 12;
        QTest::newRow("the first title") << " 1 " << QStringList {} << 1;
        // Row 0 means that the grid stays on its start row: 99 is refused first, then the dialog
        // is cancelled.
        QTest::newRow("cancelled") << "" << QStringList {"99"} << 0;
    }
    void gotoTitle()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, refused);
        QFETCH(int, row);
        Show s(twelveTitles());
        QString note;
        ModalAnswers a({answer(typed, refused, &note)});
        s.key(Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(a.left(), 0);
        // The range offered counts titles only, without the start and end rows.
        QCOMPARE(note, QStringLiteral("1 \u2192 12"));
        QCOMPARE(s.w.griText->currentRow(), row);
        if (row > 0)
            QCOMPARE(s.w.objRow1.text, QStringLiteral("Title %1").arg(row));
    }

    void findAndF3_goRowByRowToTheEnd()
    {
        Show s(twelveTitles());
        ModalAnswers a({answer(QStringLiteral("rOsE"))});
        s.key(Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(a.left(), 0);
        QCOMPARE(s.w.griText->currentRow(), 3);
        QCOMPARE(s.w.griText->currentColumn(), 4); // the first matching cell of the row
        QCOMPARE(s.w.objRow1.text, QStringLiteral("Title 3"));
        s.key(Qt::Key_F3); // never a second cell of the same row
        QCOMPARE(s.w.griText->currentRow(), 7);
        s.key(Qt::Key_F3);
        QCOMPARE(s.w.griText->currentRow(), 11);

        // No more: the end is told, and the current row stays; again at every F3.
        for (int i = 0; i < 2; ++i) {
            // A fresh object for each press, so `texts` holds just that press's message and shows
            // that the second F3 reports the end again.
            ModalAnswers end;
            end.add(end.box(true));
            s.key(Qt::Key_F3);
            QCOMPARE(end.texts, QStringList {"End of file reached."});
            QCOMPARE(s.w.griText->currentRow(), 11);
        }
        // A new search starts at the top again.
        ModalAnswers again({answer(QStringLiteral("rose"))});
        s.key(Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(s.w.griText->currentRow(), 3);
    }

    void shiftF3_searchesBackwardToTheTop()
    {
        Show s(twelveTitles());
        ModalAnswers a({answer(QStringLiteral("rose"))});
        s.key(Qt::Key_F, Qt::ControlModifier);
        s.key(Qt::Key_F3);
        s.key(Qt::Key_F3);
        QCOMPARE(s.w.griText->currentRow(), 11);
        s.key(Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(s.w.griText->currentRow(), 7);
        QCOMPARE(s.w.objRow1.text, QStringLiteral("Title 7"));
        s.key(Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(s.w.griText->currentRow(), 3);
        ModalAnswers top;
        top.add(top.box(true));
        s.key(Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(top.texts, QStringList {"Beginning of file reached."});
        QCOMPARE(s.w.griText->currentRow(), 3);
        // Forward again from where backward stopped.
        s.key(Qt::Key_F3);
        // The search continues after the current row, so it gives 7 and not 3 again.
        QCOMPARE(s.w.griText->currentRow(), 7);
    }

    void find_caseAndAccentsDoNotMatter_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("row");
        // The expected rows are line numbers in the six-line file that the test below writes.
        QTest::newRow("accent left out") << "ecoutez" << 2;
        QTest::newRow("capitals and accent") << "ÉCOUTEZ" << 2;
        // Here one character of the title, œ, has to match two typed letters, so a comparison
        // character by character would miss it.
        QTest::newRow("ligature typed as two letters") << "OEUVRE" << 4;
        QTest::newRow("Greek without tonos") << "αθηνα" << 5;
        QTest::newRow("Cyrillic in capitals") << "МОСКВА" << 6;
    }
    void find_caseAndAccentsDoNotMatter()
    {
        QFETCH(QString, typed);
        QFETCH(int, row);
        Show s("Un\nÉcoutez-moi\nTrois\nUne œuvre\nΑθήνα\nМосква\n");
        ModalAnswers a({answer(typed)});
        s.key(Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(s.w.griText->currentRow(), row);
    }

    void find_followsAnEditAndItsUndo()
    {
        Show s(twelveTitles());
        // A correction brings a new match into title 5; its undo takes it away again.
        ModalAnswers edit({[](QWidget *modal) {
            auto *dialog = qobject_cast<diaGridAsk *>(modal);
            QVERIFY(dialog);
            dialog->ediText->selectAll();
            // With everything selected, insert() replaces the old title text instead of adding to
            // it.
            dialog->ediText->insert(QStringLiteral("Une Rosé"));
            QTest::keyClick(dialog->ediText, Qt::Key_Return);
        }});
        s.w.fGridEdit(5, 3);
        QCOMPARE(s.w.griText->fText(5, 3), QStringLiteral("Une Rosé"));
        ModalAnswers a({answer(QStringLiteral("rose"))});
        s.key(Qt::Key_F, Qt::ControlModifier);
        // The find itself stops at row 3; this step reaches 5 only if the corrected text is
        // searched, and would go on to 7 otherwise.
        s.key(Qt::Key_F3);
        QCOMPARE(s.w.griText->currentRow(), 5);
        s.w.fGridUndo();
        ModalAnswers again({answer(QStringLiteral("rose"))});
        s.key(Qt::Key_F, Qt::ControlModifier);
        s.key(Qt::Key_F3);
        QCOMPARE(s.w.griText->currentRow(), 7);
    }

    void find_searchesTimeCodesOfASubRipFile()
    {
        Show s(srtShow, QStringLiteral("show.srt"));
        ModalAnswers a({answer(QStringLiteral("00:02"))});
        s.key(Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(s.w.griText->currentRow(), 2);
        QCOMPARE(s.w.griText->currentColumn(), 1);
    }

    void find_putsTheRowUpEvenWhenItIsCurrent()
    {
        // After a blank step the current row's title is off; finding it brings it back.
        Show s(twelveTitles());
        s.w.fButtNext();
        s.w.fButtNext(); // blank, row 1 still current
        QCOMPARE(s.w.objRow1.text, QString());
        // "title 1" also matches titles 10 to 12, so row 1 is found only because a new search
        // starts at the top and includes the current row. The current row does not change here, so
        // the display cannot depend on a row change to be refreshed.
        ModalAnswers a({answer(QStringLiteral("title 1"))});
        s.key(Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(s.w.griText->currentRow(), 1);
        QCOMPARE(s.w.objRow1.text, QStringLiteral("Title 1"));
    }

    void f3AfterANewFile_startsAtTheTop()
    {
        Show s(twelveTitles());
        ModalAnswers a({answer(QStringLiteral("rose"))});
        s.key(Qt::Key_F, Qt::ControlModifier);
        s.key(Qt::Key_F3);
        QCOMPARE(s.w.griText->currentRow(), 7);
        ModalAnswers open;
        open.add(open.box(true)); // "close the current file?" Yes
        const QString again = s.dir.filePath(QStringLiteral("again.txt"));
        QFile f(again);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(twelveTitles());
        f.close();
        s.w.fFileDialRepo(again);
        // The search text survives the new file but the position does not: going on from row 7
        // would give 11.
        s.key(Qt::Key_F3);
        QCOMPARE(s.w.griText->currentRow(), 3);
    }

    void whileTheClockRuns_goToFindAndF3AreRefused()
    {
        Show s(srtShow, QStringLiteral("show.srt"));
        ModalAnswers a({answer(QStringLiteral("Two"))});
        s.key(Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(s.w.griText->currentRow(), 2);
        // Back to row 1, so that "Two" lies ahead again and an F3 that was not refused would
        // visibly move to row 2.
        s.w.griText->setCurrentCell(1, 3);
        s.w.fAutoStar();
        // The show still counts as running, but without timer ticks nothing except the calls below
        // could move the current row.
        s.w.tmrAuto->stop();
        // Each of these would open a dialog or move the current row, which is up.
        ModalAnswers none({answer(QStringLiteral("2"))});
        s.key(Qt::Key_G, Qt::ControlModifier);
        s.key(Qt::Key_F, Qt::ControlModifier);
        s.key(Qt::Key_F3);
        s.w.fGridGoto();
        s.w.fGridFind();
        // Lets the event loop run, so that a dialog opened with a delay would also use up the
        // queued answer.
        QTest::qWait(20);
        QCOMPARE(none.left(), 1); // no dialog opened
        QCOMPARE(s.w.griText->currentRow(), 1);
        s.w.fAutoStar(); // paused: allowed again
        s.w.fGridGoto();
        // The answer "2" left over from the refused attempts is used now, which shows that the
        // dialog opens once the clock is paused.
        QCOMPARE(none.left(), 0);
        QCOMPARE(s.w.griText->currentRow(), 2);
    }

    void flagKey_togglesTitleRowsOnly_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("mark");
        QTest::newRow("title row") << 2 << int(Qt::NoModifier) << "I";
        QTest::newRow("start row") << 0 << int(Qt::NoModifier) << "";
        QTest::newRow("end row") << 13 << int(Qt::NoModifier) << "";
        QTest::newRow("Shift+1, as most layouts make it") << 2 << int(Qt::ShiftModifier) << "I";
        QTest::newRow("with Ctrl it is passed on") << 2 << int(Qt::ControlModifier) << "";
    }
    void flagKey_togglesTitleRowsOnly()
    {
        QFETCH(int, row);
        QFETCH(int, modifiers);
        QFETCH(QString, mark);
        Show s(twelveTitles());
        s.w.griText->setCurrentCell(row, 3);
        // The data table carries the modifiers as a plain int, turned back into flags here.
        s.key(Qt::Key_Exclam, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(s.w.fGridMark(row), mark);
        // Only a row that took the flag is pressed again, to see it removed; for the others the
        // empty mark is the whole result.
        if (!mark.isEmpty()) {
            s.key(Qt::Key_Exclam);
            QCOMPARE(s.w.fGridMark(row), QString());
        }
    }

private:
    QTemporaryDir home;
};

// Supplies main() with the QApplication that the widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_GotoFind)
#include "tst_gotofind.moc"
