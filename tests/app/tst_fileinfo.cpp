// The file information window: its rows for a text and a SubRip file, where its go-to
// links lead in the grid, and when it opens and closes.
#include "Kivra_diaButt.h"
#include "Kivra_diaGrid.h"
#include "Kivra_diaSkin.h"
#include "Kivra_winMain.h"
#include "ModalAnswers.h"

#include <QFileInfo>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Title 3 ends before it starts and title 4 is numbered 9; line 2 of title 2 is the
// widest.
const QByteArray srtShow = "1\n00:00:01,000 --> 00:00:02,000\nOne\n\n"
                           "2\n00:00:03,000 --> 00:00:04,000\nTwo\nsecond, the widest line\n\n"
                           "3\n00:00:06,000 --> 00:00:05,000\nThree\n\n"
                           "9\n00:00:07,000 --> 00:01:32,000\nF\xc3\xb3ur\n";
// Read as windows-1252 ("\xe9" is no UTF-8): a problem before the first title.
const QByteArray textShow = "One\\caf\xe9\nTwo and a longer line\\second\n<img src=x>\n";

class Show
{
public:
    explicit Show(const QString &name, const QByteArray &bytes)
    {
        w.tmrClok->stop();
        path = dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        f.close();
        w.fFileDialRepo(path);
    }
    void ctrlI() { QTest::keyClick(&w, Qt::Key_I, Qt::ControlModifier); }
    QTableWidget *table() const { return w.griInfo; }
    // Every row of the window as "label | value", with "*" after a value that leads
    // somewhere.
    QStringList rows() const
    {
        QStringList out;
        QTableWidget *t = w.griInfo;
        for (int r = 0; t && r < t->rowCount(); ++r) {
            const QTableWidgetItem *label = t->item(r, 0);
            const QTableWidgetItem *value = t->item(r, 1);
            if (!label && !value)
                continue;
            out << (label ? label->text() : QString()) + QStringLiteral(" | ")
                       + (value ? value->text() : QString())
                       + (value && !value->icon().isNull() ? QStringLiteral(" *") : QString());
        }
        return out;
    }
    // Clicks the value cell of the window's row r, as the operator does.
    void click(int r, int column = 1)
    {
        QTableWidget *t = w.griInfo;
        QVERIFY(t);
        const QModelIndex index = t->model()->index(r, column);
        QVERIFY(index.isValid());
        t->scrollTo(index);
        const QRect cell = t->visualRect(index);
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, cell.center());
    }
    int rowOf(const QString &start) const
    {
        const QStringList all = rows();
        for (int r = 0; r < all.size(); ++r) {
            if (all.at(r).startsWith(start))
                return r;
        }
        return -1;
    }
    QPair<int, int> gridCell() const
    {
        return {w.griText->currentRow(), w.griText->currentColumn()};
    }

    QTemporaryDir dir;
    QString path;
    winMain w;
};

QString modified(const QString &path)
{
    return QFileInfo(path).lastModified().toString(QStringLiteral("yyyy-MM-dd, hh:mm"));
}

} // namespace

class tst_FileInfo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(home.isValid());
        qputenv("HOME", home.path().toUtf8());
    }

    void rows_textFile();
    void rows_subRipFile();
    void goTo_data();
    void goTo();
    void goTo_ignoresWhatLeadsNowhere();
    void keys_reachTheShowWhileOpen();
    void opensAndCloses();
    void playback_closesAndRefuses();

private:
    QTemporaryDir home;
};

void tst_FileInfo::rows_textFile()
{
    Show s(QStringLiteral("<b>x.txt"), textShow);
    QVERIFY(s.w.gGridShow);
    s.ctrlI();
    QVERIFY(s.w.gInfoDial);
    QVERIFY(s.w.diaInfo && !s.w.diaInfo->isHidden());
    QCOMPARE(s.w.diaInfo->labTitl->text(), QStringLiteral("File info"));
    QCOMPARE(s.w.diaInfo->labTitl->textFormat(), Qt::PlainText);
    const QStringList rows = s.rows();
    QCOMPARE(rows.mid(0, 6),
             (QStringList {QStringLiteral("File name | <b>x.txt"),
                           QStringLiteral("Path | ") + QFileInfo(s.path).absolutePath(),
                           QStringLiteral("Last modified | ") + modified(s.path),
                           QStringLiteral("File encoding | windows-1252"),
                           QStringLiteral("Max. number of lines per title | 2"),
                           QStringLiteral("Number of titles | 3")}));
    // Widest first: line 1 of title 2, then titles 3 and 1 (the widths depend on the font).
    QVERIFY2(
        rows.at(6).startsWith(QStringLiteral("Widest lines (in decreasing order) | 2 - 1   (")),
        qPrintable(rows.at(6)));
    QVERIFY2(rows.at(6).endsWith(QStringLiteral("   (21 c.) *")), qPrintable(rows.at(6)));
    QVERIFY2(rows.at(7).startsWith(QStringLiteral(" | ")), qPrintable(rows.at(7)));
    const int problem = s.rowOf(QStringLiteral("Problems found in title file | "));
    QVERIFY2(problem > 6, qPrintable(rows.join(u'\n')));
    QVERIFY2(rows.at(problem).contains(QStringLiteral("Encoding")), qPrintable(rows.at(problem)));
    QVERIFY(rows.at(problem).endsWith(QStringLiteral(" *")));
    // The label of the first problem is white on red; the facts cannot be picked.
    const QTableWidgetItem *label = s.table()->item(problem, 0);
    QCOMPARE(label->background().color(), QColor(QStringLiteral("#ff0000")));
    QCOMPARE(label->foreground().color(), QColor(QStringLiteral("#ffffff")));
    QCOMPARE(s.table()->item(0, 1)->flags(), Qt::NoItemFlags);
    QCOMPARE(s.table()->item(problem, 1)->flags(), Qt::ItemIsEnabled);

    // Beside the grid frame: 574 wide, 164 to 308 high.
    const QRect g = s.w.diaGrid->geometry();
    const QRect i = s.w.diaInfo->geometry();
    QCOMPARE(i.width(), 574);
    QCOMPARE(i.height(), qBound(164, g.height() + 3, 308));
    QCOMPARE(i.left(), qMax(0, g.left() + g.width() - 574 - 70));
    QCOMPARE(i.top(), qMax(0, g.top() - 9));
}

void tst_FileInfo::rows_subRipFile()
{
    Show s(QStringLiteral("opera.srt"), srtShow);
    s.ctrlI();
    const QStringList rows = s.rows();
    QCOMPARE(rows.mid(0, 7),
             (QStringList {QStringLiteral("File name | opera.srt"),
                           QStringLiteral("Path | ") + QFileInfo(s.path).absolutePath(),
                           QStringLiteral("Last modified | ") + modified(s.path),
                           QStringLiteral("File encoding | UTF8"),
                           QStringLiteral("Max. number of lines per title | 2"),
                           QStringLiteral("Number of titles | 4"),
                           QStringLiteral("Last timecode | 00:01:32")}));
    QVERIFY2(
        rows.at(7).startsWith(QStringLiteral("Widest lines (in decreasing order) | 2 - 2   (")),
        qPrintable(rows.at(7)));
    QCOMPARE(rows.mid(rows.size() - 2),
             (QStringList {QStringLiteral("Problems found in title file | 3 (file line 11) - "
                                          "Timecode · time in >= time out *"),
                           QStringLiteral(" | 4 (file line 14) - Title number · read: 9, "
                                          "expected: 4 *")}));
    QCOMPARE(s.table()->item(int(rows.size()) - 1, 0)->background().color(),
             QColor(QStringLiteral("#ff0000")));
}

void tst_FileInfo::goTo_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("gridRow");
    QTest::addColumn<int>("gridColumn");

    // The line number of a widest line is its grid column less 2.
    QTest::newRow("widest line 2 of a SubRip title") << "opera.srt"
                                                     << "Widest lines" << 2 << 4;
    QTest::newRow("widest line 1") << "opera.srt"
                                   << " | 3 - 1 " << 3 << 3;
    QTest::newRow("a problem selects its title") << "opera.srt"
                                                 << " | 4 (file line 14)" << 4 << 3;
    QTest::newRow("first problem") << "opera.srt"
                                   << "Problems found" << 3 << 3;
    QTest::newRow("widest line of a text file") << "show.txt"
                                                << "Widest lines" << 2 << 3;
    QTest::newRow("a problem before the first title: the start row") << "show.txt"
                                                                     << "Problems found" << 0 << 3;
}

void tst_FileInfo::goTo()
{
    QFETCH(QString, file);
    QFETCH(QString, row);
    QFETCH(int, gridRow);
    QFETCH(int, gridColumn);

    Show s(file, file.endsWith(u".srt") ? srtShow : textShow);
    s.w.griText->setCurrentCell(1, 3);
    s.ctrlI();
    const int r = s.rowOf(row);
    QVERIFY2(r >= 0, qPrintable(s.rows().join(u'\n')));
    // Another cell of the window is the table's current one: the click's own cell counts.
    s.table()->setCurrentCell(0, 1);
    s.click(r);
    QCOMPARE(s.gridCell(), qMakePair(gridRow, gridColumn));
    QCOMPARE(s.w.gRowsDisp, gridRow); // the picked title is what the display shows
    QVERIFY(s.w.gInfoDial); // the window stays open for the next link
}

void tst_FileInfo::goTo_ignoresWhatLeadsNowhere()
{
    Show s(QStringLiteral("opera.srt"), srtShow);
    // A problem that names a title the grid does not hold.
    s.w.gFileErro += QStringLiteral("|99 - Line is too wide");
    s.w.griText->setCurrentCell(1, 3);
    s.ctrlI();
    const QPair<int, int> before = s.gridCell();
    for (int r = 0; r < 7; ++r)
        s.click(r); // the file's facts
    s.click(s.rowOf(QStringLiteral("Widest lines")), 0); // a label
    s.click(s.rowOf(QStringLiteral(" | 99 - Line is too wide")));
    QCOMPARE(s.gridCell(), before);

    Show text(QStringLiteral("show.txt"), textShow);
    text.w.griText->setCurrentCell(1, 3);
    text.ctrlI();
    QVERIFY(!text.table()->item(14, 1)); // the last of the fifteen rows is empty
    text.click(14);
    QCOMPARE(text.gridCell(), qMakePair(1, 3));
}

// The window passes the show's keys on: the table takes none of them.
void tst_FileInfo::keys_reachTheShowWhileOpen()
{
    Show s(QStringLiteral("show.txt"), textShow);
    s.ctrlI();
    QVERIFY(s.w.diaInfo);
    QTest::keyClick(s.w.diaInfo, Qt::Key_Down);
    QCOMPARE(s.w.gRowsDisp, 1);
    QTest::keyClick(s.table(), Qt::Key_Down);
    QTest::keyClick(s.table(), Qt::Key_Down);
    QCOMPARE(s.w.gRowsDisp, 2);
    QTest::keyClick(s.w.diaInfo, Qt::Key_Escape);
    QVERIFY(!s.w.gInfoDial);
}

void tst_FileInfo::opensAndCloses()
{
    Show s(QStringLiteral("show.txt"), textShow);
    s.w.butGridInfo->click();
    QVERIFY(s.w.gInfoDial);
    QPointer<diaInfoSkin> first = s.w.diaInfo;
    s.w.butGridInfo->click(); // the button closes what it opened
    QVERIFY(!s.w.gInfoDial);
    QVERIFY(!s.w.diaInfo);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!first); // deleted once closed

    s.ctrlI();
    s.w.diaInfo->fGridClos(); // its close button
    QVERIFY(!s.w.gInfoDial);
    s.w.fFileInfoClos(); // closing what is closed does nothing
    QVERIFY(!s.w.gInfoDial);

    // Both resets close it: Ctrl+C, answered Yes, and the reset before another file, after
    // which the window shows the new file.
    {
        ModalAnswers a;
        a.add(a.box(true));
        s.ctrlI();
        QVERIFY(s.w.gInfoDial);
        s.w.fClearGrid();
        QCOMPARE(a.left(), 0);
        QVERIFY(!s.w.gInfoDial);
    }
    s.ctrlI();
    QVERIFY(s.w.gInfoDial);
    const QString other = s.dir.filePath(QStringLiteral("opera.srt"));
    QFile f(other);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(srtShow);
    f.close();
    s.w.fFileDialRepo(other);
    QVERIFY(!s.w.gInfoDial);
    s.ctrlI();
    QCOMPARE(s.rows().at(0), QStringLiteral("File name | opera.srt"));

    // No file: nothing to show.
    winMain empty;
    empty.tmrClok->stop();
    empty.fFileInfoDial();
    QVERIFY(!empty.gInfoDial);
}

void tst_FileInfo::playback_closesAndRefuses()
{
    Show s(QStringLiteral("opera.srt"), srtShow);
    s.ctrlI();
    QVERIFY(s.w.gInfoDial);
    s.w.fAutoStar();
    QVERIFY(s.w.gPlay);
    QVERIFY(!s.w.gInfoDial);
    s.ctrlI();
    QVERIFY(!s.w.gInfoDial); // not while the show clock runs
    s.w.fAutoStar(); // paused
    s.ctrlI();
    QVERIFY(s.w.gInfoDial);
}

QTEST_MAIN(tst_FileInfo)
#include "tst_fileinfo.moc"
