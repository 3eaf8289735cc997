// The title grid filled by opening title files: rows and cells, lines in use, tag
// carrying, column widths from the widest lines, the texts handed to the display, and the
// messages and questions of the opening flow.
#include "FifoWatch.h"
#include "Kivra_diaGrid.h"
#include "Kivra_diaSkin.h"
#include "Kivra_menuSkin.h"
#include "Kivra_rowSkin.h"
#include "Kivra_winMain.h"

#include "StyleTags.h"
#include "WidestLines.h"

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Answers the program's message boxes as they open, in order: true presses the first
// button, false the second. Records each message text.
class BoxAnswers : public QObject
{
public:
    explicit BoxAnswers(QList<bool> answers) : m_answers(std::move(answers))
    {
        m_poll.setInterval(0);
        connect(&m_poll, &QTimer::timeout, this, &BoxAnswers::poll);
        m_poll.start();
    }

    QStringList texts;
    std::function<void()> onBox; // runs while each box is open, before it is answered

private:
    void poll()
    {
        auto *box = qobject_cast<messSkin *>(QApplication::activeModalWidget());
        if (!box || box == m_last)
            return;
        m_last = box;
        texts << box->labMess->text();
        if (onBox)
            onBox();
        const bool first = m_answers.isEmpty() ? true : m_answers.takeFirst();
        if (first || !box->bN)
            box->bY->click();
        else
            box->bN->click();
    }

    QList<bool> m_answers;
    QTimer m_poll;
    QPointer<messSkin> m_last;
};

QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    f.write(bytes);
    return path;
}

// Sends a press at `local` in the frame, then moves the mouse by (dx, dy) with the button
// held, as the window system would deliver them to the frame.
void dragFrame(diaGridSkin *frame, QPoint local, int dx, int dy)
{
    const QPoint global = frame->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(local), QPointF(global), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(frame, &press);
    const QPoint to = global + QPoint(dx, dy);
    QMouseEvent move(QEvent::MouseMove, QPointF(frame->mapFromGlobal(to)), QPointF(to),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(frame, &move);
}

QStringList rowTexts(const winMain &w, int r)
{
    QStringList cells;
    for (int c = 0; c < 7; ++c)
        cells << w.griText->fText(r, c);
    return cells;
}

} // namespace

class tst_Grid : public QObject
{
    Q_OBJECT

private slots:
    void textFileFillsRows_data();
    void textFileFillsRows();
    void tagsDoNotCarryIntoNextFile();
    void gridTextClean_data();
    void gridTextClean();
    void widestLinesAreExact();
    void columnWidthsFollowWidestLines();
    void subRipFileHasTimeColumns();
    void readerFollowsExtension_data();
    void readerFollowsExtension();
    void encodingOfFile_data();
    void encodingOfFile();
    void criticalSubRipProblemShownAfterGrid();
    void rowTextsToDisplay_data();
    void rowTextsToDisplay();
    void nextMarkerAndFrameHeight();
    void unreadableFileShowsMessage();
    void refusedFile_keepsTheLoadedShow_data();
    void refusedFile_keepsTheLoadedShow();
    void hugeLine_keepsTheDisplayWideAfterAFontChange();
    void tooWideQuestion_data();
    void tooWideQuestion();
    void closingChooserKeepsFile();
    void keysInGridReachStepping();
    void fontChoiceIsBounded();
    void styleToggleTwiceIsDark();
    void bindingDocksBarAboveUpperGrid();
    void boundDragKeepsRoomForBar();
    void widenFromRightKeepsShares();
    void cornerPressResizesFromTop();
    void unboundTopBorderKeepsTopEdge();
    void fileNameInTitleShowsAsWritten_data();
    void fileNameInTitleShowsAsWritten();
    void overrideBlocksStayInGrid();

private:
    QTemporaryDir m_dir;
};

void tst_Grid::textFileFillsRows_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<QStringList>>("titles"); // lines 1..4 of each title row
    QTest::addColumn<int>("linesInUse");

    QTest::newRow("two lines, an empty line, one line")
        << QByteArray("X\\Y\n\nZ\n")
        << QList<QStringList> {{"X", "Y", "", ""}, {"", "", "", ""}, {"Z", "", "", ""}} << 2;
    QTest::newRow("a fifth piece is dropped")
        << QByteArray("a\\b\\c\\d\\e") << QList<QStringList> {{"a", "b", "c", "d"}} << 4;
    QTest::newRow("italic carried to the next line and closed there")
        << QByteArray("<i>Hello\\World\r\nAgain</i>\r\nplain")
        << QList<QStringList> {{"<i>Hello</i>", "<i>World</i>", "", ""},
                               {"<i>Again</i>", "", "", ""},
                               {"plain", "", "", ""}}
        << 2;
    QTest::newRow("bold and italic opened together")
        << QByteArray("<b><i>x\ny")
        << QList<QStringList> {{"<b><i>x</b></i>", "", "", ""}, {"<i><b>y</b></i>", "", "", ""}}
        << 1;
    QTest::newRow("empty pieces between backslashes kept")
        << QByteArray("a\\\\c\\") << QList<QStringList> {{"a", "", "c", ""}} << 4;
    QTest::newRow("empty file") << QByteArray() << QList<QStringList> {} << 1;
    QTest::newRow("UTF-8 with byte-order mark") << QByteArray("\xEF\xBB\xBF\xC3\xA9t\xC3\xA9")
                                                << QList<QStringList> {{"été", "", "", ""}} << 1;
}

void tst_Grid::textFileFillsRows()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<QStringList>, titles);
    QFETCH(int, linesInUse);

    winMain w;
    const QString path = writeFile(m_dir, QStringLiteral("rows.txt"), bytes);
    w.fFileDialRepo(path);

    const int n = int(titles.size());
    QCOMPARE(w.griText->rowCount(), n + 2);
    QCOMPARE(w.gRowsMaxi, n + 1);
    QCOMPARE(w.objRowsNumb.valu, linesInUse);
    QVERIFY(w.gGridShow);
    QCOMPARE(w.gFile, path);
    const QStringList empty(7, QString());
    QCOMPARE(rowTexts(w, 0), empty);
    QCOMPARE(rowTexts(w, n + 1), empty);
    for (int k = 0; k < n; ++k) {
        const QStringList expected = QStringList {QString(), QString(), QString()} + titles.at(k);
        QCOMPARE(rowTexts(w, k + 1), expected);
    }
    // Every cell holds an item, and the row headers count from 0.
    for (int r = 0; r < w.griText->rowCount(); ++r) {
        for (int c = 0; c < 7; ++c)
            QVERIFY(w.griText->item(r, c));
        QCOMPARE(w.griText->verticalHeaderItem(r)->text(), QString::number(r));
    }
}

void tst_Grid::tagsDoNotCarryIntoNextFile()
{
    winMain w;
    w.fFileDialRepo(writeFile(m_dir, QStringLiteral("open.txt"), "<i>left open\n"));
    QCOMPARE(w.griText->fText(1, 3), QStringLiteral("<i>left open</i>"));
    w.fFileDialRepo(writeFile(m_dir, QStringLiteral("next.txt"), "plain\n"));
    QCOMPARE(w.griText->fText(1, 3), QStringLiteral("plain"));
}

void tst_Grid::gridTextClean_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("clean");
    QTest::newRow("trimmed, all six tags") << " <b>a</b> <i>b</i> <u>c</u> "
                                           << "a b c";
    QTest::newRow("upper-case tags stay") << "<B>x</B>"
                                          << "<B>x</B>";
    QTest::newRow("two italic passages keep the blank") << "<i>one</i> <i>two</i>"
                                                        << "one two";
    QTest::newRow("other tags and brackets stay") << "<font>a</font> [b]"
                                                  << "<font>a</font> [b]";
    QTest::newRow("empty") << ""
                           << "";
}

void tst_Grid::gridTextClean()
{
    QFETCH(QString, text);
    QFETCH(QString, clean);
    winMain w;
    QCOMPARE(w.fGridTextClean(text), clean);
}

// Lines that cannot change the table are not measured; the table must still be exactly
// what measuring every line gives.
void tst_Grid::widestLinesAreExact()
{
    QByteArray bytes;
    QList<QStringList> titles; // the pieces as written
    quint32 seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7fff;
    };
    const QString alphabet =
        QStringLiteral("abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ .,;:!?'\"-()"
                       "éèàçöüßÉÀ–—…«»ΑΒΓαβγАБВабв0123456789fiflffi");
    for (int line = 0; line < 3000; ++line) {
        QStringList title;
        const int count = 1 + int(next() % 3);
        for (int k = 0; k < count; ++k) {
            QString s;
            const int len = int(next() % 45);
            for (int i = 0; i < len; ++i)
                s += alphabet.at(int(next() % alphabet.size()));
            if (next() % 7 == 0)
                s = QStringLiteral("<i>") + s + QStringLiteral("</i>");
            title << s.trimmed();
        }
        bytes += title.join(QLatin1Char('\\')).toUtf8() + '\n';
        titles << title;
    }

    winMain w;
    w.fFileDialRepo(writeFile(m_dir, QStringLiteral("many.txt"), bytes));
    QVERIFY(w.gGridShow);

    WidestLines expected;
    const QFontMetrics gridFm(w.gGridFont);
    const QFontMetrics rowsFm(w.gRowsFont);
    QCOMPARE(w.gRowsMaxi, int(titles.size()) + 1);
    for (int r = 1; r < w.gRowsMaxi; ++r) {
        const QStringList &title = titles.at(r - 1);
        for (int k = 0; k < title.size(); ++k) {
            // Grid width of the stored line; display width of the line as read.
            const QString cell = w.griText->fText(r, k + 3);
            const QString shown = stripStyleTags(title.at(k));
            expected.add(gridFm.horizontalAdvance(cell), rowsFm.horizontalAdvance(shown),
                         int(shown.size()), r, r, k + 3);
        }
    }
    for (int i = 0; i < WidestLines::Positions; ++i)
        QCOMPARE(w.gFileMaxiColu[i], expected.colu[size_t(i)]);
    for (int i = 0; i < WidestLines::Entries; ++i) {
        QCOMPARE(w.gFileMaxiRows[i], expected.rows[size_t(i)]);
        QCOMPARE(w.gFileMaxiColo[i], expected.colo[size_t(i)]);
        QCOMPARE(w.gFileMaxiGrid[i], expected.grid[size_t(i)]);
        QCOMPARE(w.gFileMaxiChar[i], expected.chars[size_t(i)]);
        QCOMPARE(w.gFileMaxiLine[i], expected.line[size_t(i)]);
    }
}

void tst_Grid::columnWidthsFollowWidestLines()
{
    winMain w;
    w.fFileDialRepo(writeFile(m_dir, QStringLiteral("cols.txt"),
                              "short\\a\nthe widest first line\\b\nmid line\n"));
    const QFontMetrics fm(w.gGridFont);
    QCOMPARE(w.griText->columnWidth(0), 20);
    QCOMPARE(w.griText->columnWidth(1), 0);
    QCOMPARE(w.griText->columnWidth(2), 0);
    QCOMPARE(w.gFileMaxiColu[0], fm.horizontalAdvance(QStringLiteral("the widest first line")));
    QCOMPARE(w.griText->columnWidth(3), w.gFileMaxiColu[0] + 9);
    QCOMPARE(w.griText->columnWidth(4), fm.horizontalAdvance(QStringLiteral("b")) + 9);
    QCOMPARE(w.griText->columnWidth(5), 0);
    QCOMPARE(w.griText->columnWidth(6), 0);
    QCOMPARE(w.diaGrid->nColo, 2);
    QCOMPARE(w.gFileMaxiRows[0], 2);
    QCOMPARE(w.diaGrid->labTitl->text(), QStringLiteral("cols.txt  \u00b7  3 titles (widest: 2)"));
    QCOMPARE(w.diaGrid->width(), 500); // 145 + the two columns is below the minimum width
}

void tst_Grid::subRipFileHasTimeColumns()
{
    winMain w;
    const QByteArray srt = "1\n00:00:01,000 --> 00:00:02,000\nOne\n\n"
                           "2\n00:00:03,000 --> 01:32:05,120\nTwo\n<i>lines\n";
    w.fFileDialRepo(writeFile(m_dir, QStringLiteral("film.SRT"), srt));
    QVERIFY(w.gSrtx);
    QVERIFY(w.gGridShow);
    QCOMPARE(w.gRowsMaxi, 3);
    QCOMPARE(rowTexts(w, 0), (QStringList {"", "00:00:00,000", "00:00:00,000", "", "", "", ""}));
    QCOMPARE(rowTexts(w, 2),
             (QStringList {"", "00:00:03,000", "01:32:05,120", "Two", "<i>lines</i>", "", ""}));
    QCOMPARE(rowTexts(w, 3), (QStringList {"", "99:99:99,999", "99:99:99,999", "", "", "", ""}));
    const int cw = QFontMetrics(w.gGridFont).horizontalAdvance(QStringLiteral("99:99:99,999")) + 9;
    QCOMPARE(w.griText->columnWidth(1), cw);
    QCOMPARE(w.griText->columnWidth(2), cw);
    QCOMPARE(w.gSrtxStop, QStringLiteral("01:32:05,120"));
    QVERIFY(w.diaGrid->labTitl->text().endsWith(QStringLiteral(": 01:32:05)")));
}

void tst_Grid::readerFollowsExtension_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("subRip");
    QTest::newRow("no extension") << "titles" << false;
    QTest::newRow("TXT in capitals") << "titles.TXT" << false;
    QTest::newRow("Srt") << "titles.Srt" << true;
    QTest::newRow("SRT") << "titles.SRT" << true;
}

void tst_Grid::readerFollowsExtension()
{
    QFETCH(QString, name);
    QFETCH(bool, subRip);
    winMain w;
    w.fFileDialRepo(writeFile(m_dir, name, "1\n00:00:01,000 --> 00:00:02,000\nHi\n"));
    QCOMPARE(w.gSrtx, subRip);
    QCOMPARE(w.gAuto, subRip);
    QCOMPARE(w.gManu, !subRip);
    // Read as text, each of the three lines is a title.
    QCOMPARE(w.gRowsMaxi, subRip ? 2 : 4);
}

void tst_Grid::encodingOfFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("ansi");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("problems"); // with the language table's texts below
    QTest::newRow("Latin-1 e acute") << QByteArray("caf\xE9") << true << "windows-1252"
                                     << QStringLiteral("café") << "|guessed 1 windows-1252";
    QTest::newRow("UTF-8 e acute")
        << QByteArray("caf\xC3\xA9") << false << "UTF8" << QStringLiteral("café") << QString();
    QTest::newRow("UTF-8 euro sign")
        << QByteArray("5 \xE2\x82\xAC") << false << "UTF8" << QStringLiteral("5 €") << QString();
    QTest::newRow("plain ASCII") << QByteArray("plain") << true << "ANSI" << QStringLiteral("plain")
                                 << QString();
    QTest::newRow("UTF-16 LE with its mark") << QByteArray("\xFF\xFE\x14\x04\x30\x04", 6) << false
                                             << "UTF-16LE" << QStringLiteral("Да") << QString();
    QTest::newRow("UTF-8 with a stray Latin byte")
        << QByteArray("d\xC3\xA9j\xC3\xA0 \xE9t\xE9") << false << "UTF8"
        << QStringLiteral("déjà été") << "|invalid 1";
}

void tst_Grid::encodingOfFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, ansi);
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, problems);
    winMain w;
    // The problem list shows the language table's texts.
    w.gLangText[w.gLangCode.indexOf(QStringLiteral("FileEncoGues"))] =
        QStringLiteral("guessed %1 %2");
    w.gLangText[w.gLangCode.indexOf(QStringLiteral("FileEncoInva"))] = QStringLiteral("invalid %1");
    const QString path = writeFile(m_dir, QStringLiteral("enc.txt"), bytes);
    w.fFileDialRepo(path);
    QCOMPARE(w.gFileEnco, ansi);
    QCOMPARE(w.gFileEncoName, name);
    QCOMPARE(w.griText->fText(1, 3), text);
    QCOMPARE(w.gFileErro, problems);
    w.gFileEncoName.clear();
    w.fFileEncoding(path);
    QCOMPARE(w.gFileEnco, ansi);
    QCOMPARE(w.gFileEncoName, name);
    QCOMPARE(w.fFileSize(path), 1);
}

void tst_Grid::criticalSubRipProblemShownAfterGrid()
{
    winMain w;
    bool gridShown = false;
    BoxAnswers answers({true});
    answers.onBox = [&] { gridShown = w.gGridShow; };
    w.fFileDialRepo(writeFile(m_dir, QStringLiteral("broken.srt"),
                              "1\n00:00:01,000 --> 00:00:02,000\nOne\n\n\n"));
    QCOMPARE(answers.texts, QStringList {QStringLiteral("Problem encountered, see 'File info'.")});
    QVERIFY(gridShown);
    QVERIFY(w.gGridShow);
    QCOMPARE(w.gRowsMaxi, 2);
    QVERIFY(w.gFileErro.contains(QStringLiteral("STOPPED BEFORE END OF FILE")));
    QVERIFY(w.gSrtxStop.isEmpty());
}

void tst_Grid::rowTextsToDisplay_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("secoText");
    QTest::addColumn<bool>("secoItal");
    QTest::addColumn<QString>("line1");
    QTest::addColumn<QString>("line2");

    QTest::newRow("plain") << "one\\two" << false << false << "one"
                           << "two";
    QTest::newRow("one line, second-line text moves it down") << "one" << true << false << ""
                                                              << "one";
    QTest::newRow("two lines, second-line text changes nothing")
        << "one\\two" << true << false << "one"
        << "two";
    QTest::newRow("forced italic") << "one\\two" << false << true << "one"
                                   << "<i>two</i>";
    QTest::newRow("italic second line turns upright") << "one\\<i>two</i>" << false << true << "one"
                                                      << "two";
    QTest::newRow("both options on a one-line title") << "one" << true << true << ""
                                                      << "<i>one</i>";
}

void tst_Grid::rowTextsToDisplay()
{
    QFETCH(QString, file);
    QFETCH(bool, secoText);
    QFETCH(bool, secoItal);
    QFETCH(QString, line1);
    QFETCH(QString, line2);

    winMain w;
    // Two lines in use, whatever the file holds, so that line 2 is filled.
    w.fFileDialRepo(
        writeFile(m_dir, QStringLiteral("seco.txt"), file.toUtf8() + "\nfiller\\line\n"));
    w.gSecoText = secoText;
    w.gSecoItal = secoItal;
    w.fGridRows(1);
    QCOMPARE(w.objRow1.text, line1);
    QCOMPARE(w.objRow2.text, line2);
}

void tst_Grid::nextMarkerAndFrameHeight()
{
    winMain w;
    w.fFileDialRepo(writeFile(m_dir, QStringLiteral("one.txt"), "only\n"));
    QCOMPARE(w.gRowsMaxi, 2);
    w.griText->setCurrentCell(1, 3);
    w.fGridNext();
    QCOMPARE(w.gGridNext, 2);
    QCOMPARE(w.griText->item(2, 3)->background().style(), Qt::LinearGradientPattern);
    w.griText->setCurrentCell(2, 3); // the row change removes the marker
    QCOMPARE(w.griText->item(2, 3)->background().color(), QColor(w.gGridBack));
    w.fGridNext();
    QCOMPARE(w.gGridNext, 2); // at the end row nothing happens
    QCOMPARE(w.griText->item(2, 3)->background().style(), Qt::SolidPattern);
    // Three rows give a maximum below the height the frame was made with, which rules.
    QCOMPARE(w.diaGrid->maximumHeight(), 160);

    QByteArray fourteen;
    for (int i = 0; i < 14; ++i)
        fourteen += "title\n";
    w.fFileDialRepo(writeFile(m_dir, QStringLiteral("fourteen.txt"), fourteen));
    QCOMPARE(w.diaGrid->maximumHeight(), 322);
}

void tst_Grid::unreadableFileShowsMessage()
{
    winMain w;
    const QString loaded =
        writeFile(m_dir, QStringLiteral("loaded.srt"), "1\n00:00:01,000 --> 00:00:02,000\nkept\n");
    w.fFileDialRepo(loaded);
    const QString missing = m_dir.filePath(QStringLiteral("missing.txt"));
    BoxAnswers answers({true});
    w.fFileDialRepo(missing);
    QCOMPARE(answers.texts.size(), 1);
    QVERIFY(answers.texts.at(0).startsWith(QStringLiteral("Cannot read file:\n") + missing
                                           + QLatin1Char('\n')));
    // The loaded grid is untouched and stays the current file, with its own kind.
    QVERIFY(w.gGridShow);
    QCOMPARE(w.griText->fText(1, 3), QStringLiteral("kept"));
    QCOMPARE(w.gFile, loaded);
    QVERIFY(w.gSrtx);
}

void tst_Grid::refusedFile_keepsTheLoadedShow_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("100 million empty lines") << "lines";
    QTest::newRow("a pipe") << "fifo";
    QTest::newRow("a folder") << "folder";
    QTest::newRow("a device") << "device";
}

void tst_Grid::refusedFile_keepsTheLoadedShow()
{
    // Refused before anything is reset: the show that is up stays up, display included.
    QFETCH(QString, kind);
    QTemporaryDir dir;
    winMain w;
    const QString loaded = writeFile(dir, QStringLiteral("loaded.txt"), "kept\\second\nnext\n");
    w.fFileDialRepo(loaded);
    w.fButtNext();
    QCOMPARE(w.objRow1.text, QStringLiteral("kept"));

    QString path = dir.filePath(kind);
    std::unique_ptr<FifoWatch> fifo;
    if (kind == u"lines") {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.write(QByteArray(100000000, '\n')) == 100000000);
    } else if (kind == u"fifo") {
        fifo = std::make_unique<FifoWatch>(path);
    } else if (kind == u"folder") {
        QVERIFY(QDir(dir.path()).mkdir(kind));
    } else {
        path = QStringLiteral("/dev/zero");
    }
    BoxAnswers answers({true});
    w.fFileDialRepo(path);
    QCOMPARE(answers.texts.size(), 1);
    QVERIFY2(answers.texts.at(0).startsWith(QStringLiteral("Cannot read file:\n") + path
                                            + QLatin1Char('\n')),
             qPrintable(answers.texts.at(0)));
    QCOMPARE(w.gFile, loaded);
    QCOMPARE(w.gRowsMaxi, 3);
    QCOMPARE(w.objRow1.text, QStringLiteral("kept"));
    QCOMPARE(w.griText->currentRow(), 1);
    if (fifo)
        QVERIFY(!fifo->opened());
}

void tst_Grid::hugeLine_keepsTheDisplayWideAfterAFontChange()
{
    // A line of ten million characters once measured negative: the display shrank to its
    // minimum and laying the line out there never ended.
    QTemporaryDir dir;
    winMain w;
    QByteArray huge;
    huge.reserve(10000010);
    while (huge.size() < 10000000)
        huge += "wide words ";
    const QString path = writeFile(dir, QStringLiteral("huge.txt"), "short\n" + huge + '\n');
    BoxAnswers answers({true, true, true}); // the too-wide question, then any font notice
    w.fFileDialRepo(path);
    QVERIFY(w.gGridShow);
    QCOMPARE(w.gFileMaxiRows[0], 2);
    QCOMPARE(w.fraRows->iW, w.objWind.basW);
    w.fRowsFontChan(); // measuring again, as a font change does
    QVERIFY(w.gFileMaxiLeng[0] > 0);
    QCOMPARE(w.fraRows->iW, w.objWind.basW);

    // The grid keeps the whole line but lays out only what a column can show (painting
    // the whole of it took seconds at every repaint).
    const QTableWidgetItem *cell = w.griText->item(2, 3);
    QVERIFY(cell && cell->text().size() > 9999000);
    QStyleOptionViewItem option;
    option.initFrom(w.griText);
    const QSize hint = w.griText->itemDelegate()->sizeHint(option, w.griText->model()->index(2, 3));
    QVERIFY(hint.width() > 0);
    QVERIFY(hint.width() < QFontMetrics(cell->font()).horizontalAdvance(QString(4096, u'W')));
    QVERIFY(gridCellShownText(cell->text()).startsWith(cell->text().left(2000)));
}

void tst_Grid::tooWideQuestion_data()
{
    QTest::addColumn<bool>("goOn");
    QTest::newRow("yes lists the line first") << true;
    QTest::newRow("no leaves the grid hidden") << false;
}

void tst_Grid::tooWideQuestion()
{
    QFETCH(bool, goOn);
    winMain w;
    const int chars = w.objWind.basW; // every character is wider than 1.25 pixels
    const QByteArray wide = "fits\n" + QByteArray(chars, 'W') + "\nafter\n";
    BoxAnswers answers({goOn});
    int barRange = -1;
    bool gridHidden = false;
    answers.onBox = [&] {
        if (answers.texts.size() == 1) {
            barRange = w.barFile ? w.barFile->maximum() : -1;
            gridHidden = w.diaGrid->isHidden();
        }
    };
    w.fFileDialRepo(writeFile(m_dir, QStringLiteral("wide.txt"), wide));
    // While the question waits, the progress bar spans the file's lines and the grid is
    // hidden; afterwards the bar is gone.
    QCOMPARE(barRange, 3);
    QVERIFY(gridHidden);
    QVERIFY(!w.barFile);

    // Going on, the display then warns that it may not fit the screen.
    QCOMPARE(answers.texts.size(), goOn ? 2 : 1);
    QCOMPARE(answers.texts.at(0), QStringLiteral("Line (2) is too wide!\nContinue anyway..."));
    QVERIFY(w.gFileErro.contains(QStringLiteral("|2 - Line is too wide")));
    QCOMPARE(w.gGridShow, goOn);
    QVERIFY(!w.diaGrid->isVisible() || goOn);
    if (goOn) {
        QCOMPARE(w.gFileMaxiRows[0], 2);
        QCOMPARE(w.gFileMaxiLine[0], 2);
        QCOMPARE(w.gRowsMaxi, 4);
    } else {
        // The rows read so far stay, the refused one included, before the end row.
        QCOMPARE(w.griText->rowCount(), 4);
        QCOMPARE(w.griText->fText(1, 3), QStringLiteral("fits"));
        QVERIFY(w.griText->item(3, 0));
    }
}

void tst_Grid::closingChooserKeepsFile()
{
    winMain w;
    const QString path = writeFile(m_dir, QStringLiteral("show.txt"), "a\n");
    w.fFileDialRepo(path);
    BoxAnswers answers({true}); // "close the current file?"
    w.fFileDial();
    QVERIFY(w.gFileDial);
    QVERIFY(w.diaFile);
    w.diaFile->fGridClos();
    QVERIFY(!w.gFileDial);
    QCOMPARE(w.gFile, path);
    QVERIFY(w.gGridShow);
    w.fFileDialRepo(QString());
    QCOMPARE(w.gFile, path);
    QVERIFY(w.gGridShow);
}

void tst_Grid::keysInGridReachStepping()
{
    winMain w;
    w.fFileDialRepo(writeFile(m_dir, QStringLiteral("keys.txt"), "first\nsecond\n"));
    QCOMPARE(w.griText->currentRow(), 0);
    QTest::keyClick(w.griText, Qt::Key_Down);
    QCOMPARE(w.griText->currentRow(), 1);
    QCOMPARE(w.objRow1.text, QStringLiteral("first"));
}

void tst_Grid::fontChoiceIsBounded()
{
    winMain w;
    w.fFileDialRepo(writeFile(m_dir, QStringLiteral("font.txt"), "some title\n"));
    QFont big = w.gGridFont;
    big.setPointSize(20);
    w.fGridFontGet(big);
    QCOMPARE(w.gGridFont.pointSize(), 16);
    QCOMPARE(w.gGridRowsHeig, 20);
    QCOMPARE(w.griText->rowHeight(1), 20);
    QCOMPARE(w.griText->item(1, 3)->font().pointSize(), 16);
    QCOMPARE(w.gFileMaxiColu[0],
             QFontMetrics(w.gGridFont).horizontalAdvance(QStringLiteral("some title")));
    QFont small = w.gGridFont;
    small.setPointSize(5);
    w.fGridFontGet(small);
    QCOMPARE(w.gGridFont.pointSize(), 8);
    QCOMPARE(w.gGridRowsHeig, 18);
    QVERIFY(!w.gGridDial);
    // Every cell shows the new font, the end row and the other columns too.
    for (int c = 0; c < 7; ++c)
        QCOMPARE(w.griText->item(2, c)->font().pointSize(), 8);
    // The same font again changes nothing.
    w.gFileMaxiColu[0] = -7;
    w.fGridFontGet(w.gGridFont);
    QCOMPARE(w.gFileMaxiColu[0], -7);
}

void tst_Grid::styleToggleTwiceIsDark()
{
    winMain w;
    w.fFileDialRepo(writeFile(m_dir, QStringLiteral("style.txt"), "a\n"));
    w.fGridColo();
    QCOMPARE(w.gGridBack, QStringLiteral("#ffffff"));
    QCOMPARE(w.griText->item(1, 3)->background().color(), QColor(Qt::white));
    w.fGridColo();
    QVERIFY(w.gGridColoDark);
    QCOMPARE(w.gGridBack, QStringLiteral("#222222"));
    QCOMPARE(w.griText->item(1, 3)->background().color(), QColor(QStringLiteral("#222222")));
    QVERIFY(
        w.griText->styleSheet().startsWith(QStringLiteral("background:#222222;color:#ffffff;")));
}

void tst_Grid::bindingDocksBarAboveUpperGrid()
{
    winMain w;
    w.show(); // moves reach a shown frame at once
    diaGridSkin *g = w.diaGrid;
    QVERIFY(g->bLink);
    QVERIFY(!w.fraMenu->bLink); // no grid on screen: the bar moves by itself
    w.fGridShow(true);
    QVERIFY(w.fraMenu->bLink);
    w.fGridLink(); // unbind: the bar is free again
    QVERIFY(!g->bLink);
    QVERIFY(!w.fraMenu->bLink);
    g->move(100, 120);
    w.fGridLink(); // bind: the bar jumps to the grid and stops moving by itself
    QVERIFY(g->bLink);
    QVERIFY(w.fraMenu->bLink);
    QCOMPARE(w.fraMenu->y(), 120 - w.fraMenu->height());
    QCOMPARE(w.fraMenu->x(), 100 + (g->iW - w.fraMenu->width()) / 2);
    w.fGridShow(false);
    QVERIFY(!w.fraMenu->bLink);
}

void tst_Grid::boundDragKeepsRoomForBar()
{
    winMain w;
    w.show(); // moves reach a shown frame at once
    diaGridSkin *g = w.diaGrid;
    g->show();
    g->move(g->iX, 200);
    dragFrame(g, QPoint(200, 15), 0, -500); // by its title, far up
    QCOMPARE(g->iY, 41);
}

void tst_Grid::widenFromRightKeepsShares()
{
    winMain w;
    w.show();
    w.fFileDialRepo(writeFile(m_dir, QStringLiteral("wide.txt"),
                              "a first line of some length\\and a second one\n"));
    diaGridSkin *g = w.diaGrid;
    g->setMaximumWidth(w.objWind.basW);
    const int w3 = w.griText->columnWidth(3);
    const int w4 = w.griText->columnWidth(4);
    const int iw = g->iW - 81;
    // The right edge goes to the mouse: pressed on the frame's last pixel column and
    // moved 100 pixels right, the frame is 99 pixels wider.
    dragFrame(g, QPoint(g->iW - 1, 60), 100, 0);
    QCOMPARE(g->iW - 81, iw + 99);
    QCOMPARE(w.griText->columnWidth(3), int((iw + 99) * (double(w3) / iw)));
    QCOMPARE(w.griText->columnWidth(4), int((iw + 99) * (double(w4) / iw)));
    QCOMPARE(w.griText->columnWidth(0), 20);
}

void tst_Grid::cornerPressResizesFromTop()
{
    winMain w;
    w.show(); // moves reach a shown frame at once
    diaGridSkin *g = w.diaGrid;
    g->show();
    w.fGridLink(); // unbound, so that only the height changes
    const int width = g->iW;
    const int height = g->iH;
    g->setMaximumHeight(height + 100);
    dragFrame(g, QPoint(2, 2), 0, -30);
    QCOMPARE(g->iH, height + 30);
    QCOMPARE(g->iW, width);
}

void tst_Grid::unboundTopBorderKeepsTopEdge()
{
    winMain w;
    w.show(); // moves reach a shown frame at once
    diaGridSkin *g = w.diaGrid;
    g->show();
    w.fGridLink();
    g->move(50, 100);
    g->setMaximumHeight(g->iH + 100);
    const int height = g->iH;
    dragFrame(g, QPoint(200, 3), 0, -40);
    QCOMPARE(g->iH, height + 40);
    QCOMPARE(g->iY, 100);
    QCOMPARE(w.griText->height(), g->iH - 33);
}

void tst_Grid::fileNameInTitleShowsAsWritten_data()
{
    // FIFO and PICTURE stand for absolute paths, written with entities as a file name
    // cannot hold a "/".
    QTest::addColumn<QString>("name");
    QTest::newRow("image from a FIFO") << "<img src=\"FIFO\">.srt";
    QTest::newRow("image from a picture file") << "<img src=\"PICTURE\">.txt";
    QTest::newRow("bold tag") << "<b>bold name.txt";
    QTest::newRow("entity") << "a &amp; b &lt;.txt";
    QTest::newRow("table") << "<table border=9><tr><td>x.srt";
}

// The grid's title bar names the file as it is written; a name that looks like markup
// must not have anything loaded (a FIFO would hang the program, /dev/zero fill memory).
void tst_Grid::fileNameInTitleShowsAsWritten()
{
    QFETCH(QString, name);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const auto asEntities = [](QString path) {
        return path.replace(QLatin1Char('/'), QStringLiteral("&#47;"));
    };
    FifoWatch fifo(dir.filePath(QStringLiteral("fifo")));
    QVERIFY(fifo.made());
    const QString picture = dir.filePath(QStringLiteral("picture.png"));
    QImage big(400, 400, QImage::Format_RGB32);
    big.fill(Qt::red);
    QVERIFY(big.save(picture));
    name.replace(QStringLiteral("FIFO"), asEntities(fifo.path()));
    name.replace(QStringLiteral("PICTURE"), asEntities(picture));

    const QByteArray title = name.endsWith(QStringLiteral(".srt"))
                                 ? QByteArray("1\n00:00:01,000 --> 00:00:02,000\nOne\n")
                                 : QByteArray("One\n");
    const QString path = writeFile(dir, name, title);
    QVERIFY(!path.isEmpty());
    winMain w;
    w.fFileDialRepo(path);
    QVERIFY(w.gGridShow);
    QLabel *label = w.diaGrid->labTitl;
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QVERIFY2(label->text().startsWith(name + QStringLiteral("  \u00b7  1 title")),
             qPrintable(label->text()));
    // Laying the label out and painting it is where rich text would load its images.
    (void)label->grab();
    QVERIFY(label->sizeHint().height() < 100);
    QVERIFY(!fifo.opened());
}

// Override blocks are hidden on the display only: the grid and the line handed to the
// display hold the title as stored, while widths and character counts leave them out.
void tst_Grid::overrideBlocksStayInGrid()
{
    winMain w;
    w.fFileDialRepo(writeFile(m_dir, QStringLiteral("override.srt"),
                              "1\n00:00:01,000 --> 00:00:02,000\n{\\an8}Top of the screen\n\n"
                              "2\n00:00:03,000 --> 00:00:04,000\nshort\n"));
    QVERIFY(w.gGridShow);
    const QString stored = QStringLiteral("{\\an8}Top of the screen");
    QCOMPARE(w.griText->fText(1, 3), stored);
    w.fGridRows(1);
    QCOMPARE(w.objRow1.text, stored);
    QCOMPARE(w.gFileMaxiRows[0], 1);
    QCOMPARE(w.gFileMaxiChar[0], int(QStringLiteral("Top of the screen").size()));
    QCOMPARE(w.gFileMaxiColu[0], QFontMetrics(w.gGridFont).horizontalAdvance(stored));
}

QTEST_MAIN(tst_Grid)
#include "tst_grid.moc"
