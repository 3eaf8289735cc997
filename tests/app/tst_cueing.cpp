// Cueing blind from every way of reaching a title, stepping without blank steps, the keys
// presenter remotes send, and show-control messages handed to the controller.
#include "Kivra_diaGrid.h"
#include "Kivra_diaGridAsk.h"
#include "Kivra_oscServer.h"
#include "Kivra_rowSkin.h"
#include "Kivra_winMain.h"
#include "ModalAnswers.h"

#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Twelve titles, "Title N"; "rose" stands in titles 3 and 7.
QByteArray twelveTitles()
{
    QByteArray file;
    for (int i = 1; i <= 12; ++i) {
        QByteArray line = "Title " + QByteArray::number(i);
        // Writes a backslash and an "a" into the file, not a control character. What follows it is
        // not part of the first line's text: the tests still expect just "Title 3" from shown().
        if (i == 3 || i == 7)
            line += "\\a rose";
        file += line + '\n';
    }
    return file;
}

// A controller with one title file already loaded, made afresh by each test. Grid row 0 is the
// blank start row, so title N stands in row N.
class Show
{
public:
    explicit Show(const QByteArray &bytes = twelveTitles(),
                  const QString &name = QStringLiteral("show.txt"))
    {
        // With the clock timer stopped, no tick can change the state between two steps of a test.
        w.tmrClok->stop();
        const QString path = dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        // Closed before loading, so that all bytes are on disk when the controller reads the file.
        f.close();
        w.fFileDialRepo(path);
    }
    void key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // Sent directly to the title grid, so the tests do not depend on which widget has the
        // focus.
        QTest::keyClick(w.griText, Qt::Key(key), mods);
    }
    // Empty both when no row is up and when a blank is up. The text stays set while the display is
    // hidden, so hiding has to be read from sShow.
    QString shown() const { return w.gRowsDisp < 0 ? QString() : w.objRow1.text; }
    // Declared before the controller and therefore destroyed after it: the folder exists as long
    // as the controller does.
    QTemporaryDir dir;
    winMain w;
};

// Builds an answer that types the text into a grid dialog and presses Return. The text is captured
// by copy, since the answer runs later, when the dialog is open.
ModalAnswers::Answer typed(const QString &text)
{
    return [=](QWidget *modal) {
        auto *dialog = qobject_cast<diaGridAsk *>(modal);
        QVERIFY2(dialog, "a grid dialog was expected");
        dialog->ediText->setText(text);
        QTest::keyClick(dialog->ediText, Qt::Key_Return);
    };
}

// Builds a message as if it had come in from the network. "i" and "s" in the types are the OSC
// tags for an integer and a string; the default sender is one the controller accepts.
OscIncoming osc(const char *path, const QString &types = QString(), QVariantList args = {},
                const QString &sender = QStringLiteral("127.0.0.1"))
{
    return OscIncoming {QString::fromLatin1(path), types, std::move(args), sender};
}

} // namespace

class tst_Cueing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(home.isValid());
        // Set before any test makes a controller, so that the settings of the person running the
        // tests are neither read nor changed.
        qputenv("HOME", home.path().toUtf8());
    }

    void cueBlind_keepsTheAudienceImageUntilNext_data()
    {
        QTest::addColumn<QString>("source");
        QTest::newRow("go to") << "goto";
        QTest::newRow("find") << "find";
        QTest::newRow("F3") << "F3";
        QTest::newRow("a click in the grid") << "click";
        QTest::newRow("a double click in the grid") << "double click";
        QTest::newRow("a file information link") << "info";
        QTest::newRow("an OSC cue") << "osc";
    }
    // Each source must do the same: mark the row, leave title 1 on the display and wait for
    // "next". The cued title has to lie between 2 and 11, so that it differs from the one shown
    // and has another title after it.
    void cueBlind_keepsTheAudienceImageUntilNext()
    {
        QFETCH(QString, source);
        Show s;
        s.w.fButtNext();
        QCOMPARE(s.shown(), QStringLiteral("Title 1"));
        s.key(Qt::Key_B, Qt::ControlModifier);
        QVERIFY(s.w.gCueBlind);

        int cued = -1;
        if (source == u"goto") {
            // The answer is queued before the key press because the dialog is modal: the key call
            // returns only after the dialog has closed.
            ModalAnswers a({typed(QStringLiteral("9"))});
            s.key(Qt::Key_G, Qt::ControlModifier);
            cued = 9;
        } else if (source == u"find" || source == u"F3") {
            // Typed in capitals while the file has "rose", so the search must ignore case. From
            // title 1 the first hit is title 3.
            ModalAnswers a({typed(QStringLiteral("ROSE"))});
            s.key(Qt::Key_F, Qt::ControlModifier);
            cued = 3;
            if (source == u"F3") {
                // Repeats the search set up just before. The display is still at title 1, so the
                // search has to go on from the hit at 3 to reach 7; starting from the shown title
                // would find 3 again.
                s.key(Qt::Key_F3);
                cued = 7;
            }
        } else if (source.endsWith(u"click")) {
            QTableWidgetItem *it = s.w.griText->item(2, 3);
            // Scrolled into view first, because the click lands at the item's position in the
            // viewport.
            s.w.griText->scrollToItem(it);
            const QPoint at = s.w.griText->visualItemRect(it).center();
            if (source == u"click")
                QTest::mouseClick(s.w.griText->viewport(), Qt::LeftButton, {}, at);
            else
                QTest::mouseDClick(s.w.griText->viewport(), Qt::LeftButton, {}, at);
            cued = 2;
        } else if (source == u"info") {
            s.w.fFileInfoDial();
            QVERIFY(s.w.griInfo);
            // Links in the information table are the cells of column 1 that have an icon. The loop
            // follows them until one sets a cue, as gCueRow is -1 while none waits.
            for (int r = 0; r < s.w.griInfo->rowCount() && s.w.gCueRow < 0; ++r) {
                const QTableWidgetItem *it = s.w.griInfo->item(r, 1);
                if (it && !it->icon().isNull())
                    s.w.fFileInfoGoto(r, 1);
            }
            cued = s.w.gCueRow;
            QVERIFY(cued > 1);
        } else {
            s.w.fOscTake(osc("/kivra/cue", QStringLiteral("i"), {11}));
            cued = 11;
        }
        // The audience still sees title 1; the grid's current row is still that title.
        QCOMPARE(s.w.gCueRow, cued);
        QCOMPARE(s.shown(), QStringLiteral("Title 1"));
        QCOMPARE(s.w.griText->currentRow(), 1);
        // The waiting cue is marked by this background in the text column; the mark must be gone
        // once the title is up.
        QCOMPARE(s.w.griText->item(cued, 3)->background().color(), QColor(0xcc, 0x66, 0x00));

        s.w.fButtNext();
        QCOMPARE(s.shown(), QStringLiteral("Title %1").arg(cued));
        QCOMPARE(s.w.gCueRow, -1);
        QCOMPARE(s.w.griText->item(cued, 3)->background().color(), QColor(s.w.gGridBack));
        // Stepping goes on from the cued title: a blank, then the title after it.
        s.w.fButtNext();
        // For the "go to" row the display runs through title 9, a blank and title 10.
        QCOMPARE(s.shown(), QString());
        s.w.fButtNext();
        QCOMPARE(s.shown(), QStringLiteral("Title %1").arg(cued + 1));
    }

    void cueBlind_flagClickAndPreviousNeverChangeTheDisplay()
    {
        Show s;
        s.w.fButtNext();
        s.w.fCueBlindSet(1);
        // Column 0 holds the flag mark, so this click sets a flag on title 4 and must not count as
        // choosing the title.
        QTableWidgetItem *marker = s.w.griText->item(4, 0);
        QTest::mouseClick(s.w.griText->viewport(), Qt::LeftButton, {},
                          s.w.griText->visualItemRect(marker).center());
        QCOMPARE(s.w.fGridMark(4), QStringLiteral("I"));
        QCOMPARE(s.shown(), QStringLiteral("Title 1"));
        QCOMPARE(s.w.gCueRow, -1);

        // "Previous" with a cue waiting takes the cue back, nothing else.
        s.w.fGridCue(5);
        s.w.fButtPrev();
        QCOMPARE(s.w.gCueRow, -1);
        QCOMPARE(s.shown(), QStringLiteral("Title 1"));
        // Turning cueing blind off takes a waiting cue away too.
        s.w.fGridCue(6);
        s.key(Qt::Key_B, Qt::ControlModifier);
        QVERIFY(!s.w.gCueBlind);
        QCOMPARE(s.w.gCueRow, -1);
        // Without it, a click puts the title up at once, as ever.
        QTableWidgetItem *it = s.w.griText->item(2, 3);
        QTest::mouseClick(s.w.griText->viewport(), Qt::LeftButton, {},
                          s.w.griText->visualItemRect(it).center());
        QCOMPARE(s.shown(), QStringLiteral("Title 2"));
    }

    void cueBlind_isShownOnTheControlBar()
    {
        Show s;
        QVERIFY(s.w.labCueBlind);
        // isHidden() reads the label's own state and works whether or not the window is on screen,
        // which isVisible() would not.
        QVERIFY(s.w.labCueBlind->isHidden());
        s.key(Qt::Key_B, Qt::ControlModifier);
        QVERIFY(!s.w.labCueBlind->isHidden());
        QCOMPARE(s.w.labCueBlind->text(), QStringLiteral("BLIND"));
        s.key(Qt::Key_B, Qt::ControlModifier);
        QVERIFY(s.w.labCueBlind->isHidden());
    }

    void cueBlind_aRunningSubRipShowFollowsItsClock()
    {
        // The titles are a minute apart, leaving a running clock no time to reach the next one
        // during the test.
        Show s("1\n00:01:00,000 --> 00:01:02,000\nOne\n\n"
               "2\n00:02:00,000 --> 00:02:02,000\nTwo\n\n"
               "3\n00:03:00,000 --> 00:03:02,000\nThree\n",
               QStringLiteral("show.srt"));
        s.w.fCueBlindSet(1);
        s.w.fAutoStar(); // playing
        // The setting stays on, but the grid has a flag of its own that is off while the clock
        // runs, so clicks act at once. The second fAutoStar() call pauses and turns it on again.
        QVERIFY(!s.w.griText->gCueBlind);
        QTableWidgetItem *it = s.w.griText->item(2, 3);
        QTest::mouseClick(s.w.griText->viewport(), Qt::LeftButton, {},
                          s.w.griText->visualItemRect(it).center());
        QCOMPARE(s.w.gCueRow, -1);
        QCOMPARE(s.w.gRows, 2); // playback goes on from the clicked title
        s.w.fOscTake(osc("/kivra/cue", QStringLiteral("i"), {3}));
        QCOMPARE(s.w.gCueRow, -1); // nor does show control cue while the clock runs
        s.w.fAutoStar(); // paused: cueing is blind again
        QVERIFY(s.w.griText->gCueBlind);
    }

    void withoutBlankSteps_titleFollowsTitle_data()
    {
        QTest::addColumn<QString>("presses"); // N next, P previous, X hide/show
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("forward") << "NNN" << QStringList {"Title 1", "Title 2", "Title 3"};
        QTest::newRow("forward and back")
            << "NNNPP" << QStringList {"Title 1", "Title 2", "Title 3", "Title 2", "Title 1"};
        QTest::newRow("back to the start row is blank") << "NP" << QStringList {"Title 1", ""};
        // X hides title 1, a second X shows it again, and N then goes straight to title 2.
        QTest::newRow("the blank stays one key away")
            << "NXN" << QStringList {"Title 1", "hidden", "Title 2"};
    }
    void withoutBlankSteps_titleFollowsTitle()
    {
        QFETCH(QString, presses);
        QFETCH(QStringList, shown);
        Show s;
        // With blank steps left on, "NNN" would give title 1, a blank and title 2 instead of three
        // titles.
        s.w.fBlankStepSet(0);
        QStringList seen;
        for (QChar k : presses) {
            if (k == u'N')
                s.key(Qt::Key_Down);
            else if (k == u'P')
                s.key(Qt::Key_Up);
            else
                s.key(Qt::Key_X);
            // sShow is asked first because shown() still returns the title's text while the
            // display is hidden.
            seen << (s.w.sShow == 0 ? QStringLiteral("hidden") : s.shown());
            if (k == u'X')
                s.key(Qt::Key_X); // shown again for the next step
        }
        QCOMPARE(seen, shown);
    }

    void presenterRemote_keys_data()
    {
        QTest::addColumn<bool>("remote");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mods");
        QTest::addColumn<QString>("shown"); // after title 1 was up
        QTest::addColumn<int>("visible");
        QTest::addColumn<int>("moved"); // the display frame's top, against before

        const int none = Qt::NoModifier;
        // Both Page keys expect an empty text: forward from title 1 comes the blank step, and back
        // from it the start row.
        QTest::newRow("Page Down: next") << true << int(Qt::Key_PageDown) << none << "" << 1 << 0;
        QTest::newRow("Page Up: previous") << true << int(Qt::Key_PageUp) << none << "" << 1 << 0;
        // Hiding changes only the visibility; the title's text stays in place.
        QTest::newRow("b: hidden") << true << int(Qt::Key_B) << none << "Title 1" << 0 << 0;
        QTest::newRow(".: hidden") << true << int(Qt::Key_Period) << none << "Title 1" << 0 << 0;
        QTest::newRow("F5: nothing") << true << int(Qt::Key_F5) << none << "Title 1" << 1 << 0;
        QTest::newRow("Shift+F5: nothing")
            << true << int(Qt::Key_F5) << int(Qt::ShiftModifier) << "Title 1" << 1 << 0;
        QTest::newRow("Ctrl+Down still moves the display")
            << true << int(Qt::Key_Down) << int(Qt::ControlModifier) << "Title 1" << 1 << 1;
        // With the remote keys off, the same key moves the frame by 1 and leaves the title up.
        QTest::newRow("off: Page Down moves the display")
            << false << int(Qt::Key_PageDown) << none << "Title 1" << 1 << 1;
    }
    void presenterRemote_keys()
    {
        QFETCH(bool, remote);
        QFETCH(int, key);
        QFETCH(int, mods);
        QFETCH(QString, shown);
        QFETCH(int, visible);
        QFETCH(int, moved);
        Show s;
        s.w.fRemoteKeysSet(remote ? 2 : 0);
        s.key(Qt::Key_Down);
        // Taken after title 1 is up, so that only the movement caused by the tested key is
        // measured.
        const int top = s.w.fraRows->iY;
        // A remote's key press: no text for Page keys and F5, the character for "b" and ".".
        const QString text = key == Qt::Key_B        ? QStringLiteral("b")
                             : key == Qt::Key_Period ? QStringLiteral(".")
                                                     : QString();
        // The event is built by hand to control the text it carries. sendEvent() delivers it
        // before returning, so a local object is enough.
        QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(mods), text);
        QApplication::sendEvent(s.w.griText, &press);
        QCOMPARE(s.shown(), shown);
        QCOMPARE(s.w.sShow, visible);
        QCOMPARE(s.w.fraRows->iY - top, moved);
    }

    void osc_messagesDoWhatTheirKeysDo()
    {
        Show s;
        s.w.fOscTake(osc("/kivra/next"));
        QCOMPARE(s.shown(), QStringLiteral("Title 1"));
        s.w.fOscTake(osc("/kivra/title", QStringLiteral("i"), {5}));
        QCOMPARE(s.shown(), QStringLiteral("Title 5"));
        s.w.fOscTake(osc("/kivra/hide"));
        QCOMPARE(s.w.sShow, 0);
        // Sent while the display is hidden, so here it brings the title back.
        s.w.fOscTake(osc("/kivra/blank"));
        QCOMPARE(s.w.sShow, 1);
        s.w.fOscTake(osc("/kivra/flag"));
        QCOMPARE(s.w.fGridMark(5), QStringLiteral("I"));
        // Dropped and counted: a stranger, a wrong type, a title past the end.
        s.w.fOscTake(osc("/kivra/next", QString(), {}, QStringLiteral("127.0.0.2")));
        s.w.fOscTake(osc("/kivra/title", QStringLiteral("s"), {QStringLiteral("3")}));
        // The file has twelve titles, so 13 is the first number out of range. Each refused message
        // raises the counter for its own reason and leaves title 5 up.
        s.w.fOscTake(osc("/kivra/title", QStringLiteral("i"), {13}));
        QCOMPARE(s.shown(), QStringLiteral("Title 5"));
        QCOMPARE(s.w.gOscDropAllow, 1);
        QCOMPARE(s.w.gOscDropType, 1);
        QCOMPARE(s.w.gOscDropRange, 1);
        // The five accepted messages are next, title, hide, blank and flag; the three dropped ones
        // are not counted here.
        QCOMPARE(s.w.gOscTaken, 5);
    }

private:
    // A member of the test object, so the folder HOME points to exists until the last test has
    // finished.
    QTemporaryDir home;
};

QTEST_MAIN(tst_Cueing)
#include "tst_cueing.moc"
