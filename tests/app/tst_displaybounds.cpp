// Whatever a settings file holds or the operator types, every shown display line stays inside
// the frame and the frame inside the screen, and the bounded values are what is written back;
// the settings window and the choosers open where they cover no shown line. Run on a
// 1920 x 1080 and on a 1280 x 720 screen.
#include "Kivra_diaButt.h"
#include "Kivra_diaSett.h"
#include "Kivra_diaSkin.h"
#include "Kivra_menuSkin.h"
#include "Kivra_rowSkin.h"
#include "Kivra_winMain.h"

#include "ModalAnswers.h"
#include "SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

class tst_DisplayBounds : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void hostileSettingsStayOnScreen_data();
    void hostileSettingsStayOnScreen();
    void typedSpacingStaysOnScreen_data();
    void typedSpacingStaysOnScreen();
    void settingsWindowCoversNoShownLine_data();
    void settingsWindowCoversNoShownLine();
    void settingsWindowMovesAsideFromGrownLines();
    void chooserCoversNoShownLine();
};

namespace {

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A home of its own with these general settings, made before the controller reads them.
struct Home
{
    explicit Home(const QByteArray &general)
    {
        qputenv("HOME", dir.path().toUtf8());
        QDir().mkpath(dir.filePath(QStringLiteral(".kivra")));
        if (!general.isEmpty())
            writeFile(dir.filePath(QStringLiteral(".kivra/kivra.cfg")), general);
    }
    QTemporaryDir dir;
};

// The value the state would be written with for `key`.
QString written(const winMain &w, const QString &key)
{
    const QStringList lines =
        QString::fromUtf8(settingsFileBytes(w.fConfValues())).split(QLatin1Char('\n'));
    for (const QString &l : lines) {
        if (l.startsWith(key + QLatin1Char('=')))
            return l.mid(key.size() + 1).section(QLatin1Char(' '), 0, 0).trimmed();
    }
    return QString();
}

QString rectText(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Whether every shown line lies inside the frame and the frame inside the screen, at least
// 1 px from its edges; `lines` gets the screen rectangles of the shown lines, `why` what is
// out of place.
bool shownLinesInside(const winMain &w, QList<QRect> &lines, QString &why)
{
    const QRect screen(1, 1, w.objWind.widt - 2, w.objWind.heig - 2);
    const QRect frame = w.fraRows->geometry();
    lines.clear();
    if (!screen.contains(frame)) {
        why = QStringLiteral("frame ") + rectText(frame);
        return false;
    }
    const QLabel *labels[] = {w.texRow1, w.texRow2, w.texRow3, w.texRow4};
    for (int n = 0; n < 4; ++n) {
        if (labels[n]->isHidden())
            continue;
        const QRect inFrame = labels[n]->geometry();
        if (!QRect(QPoint(), frame.size()).contains(inFrame)) {
            why = QStringLiteral("line %1 at %2 in the frame %3")
                      .arg(n + 1)
                      .arg(rectText(inFrame), rectText(frame));
            return false;
        }
        lines << inFrame.translated(frame.topLeft());
    }
    return true;
}

#define CHECK_SHOWN_LINES(w, lines) \
    do { \
        QString why; \
        QVERIFY2(shownLinesInside(w, lines, why), qPrintable(why)); \
    } while (false)

bool onLargeScreen(const winMain &w)
{
    return w.objWind.heig >= 1080;
}

winMain *started()
{
    // What the file held out of bounds is listed in a box once it is read.
    ModalAnswers a;
    a.add(a.box(true));
    auto *w = new winMain;
    w->tmrClok->stop();
    w->fWindLogoHide(); // reads the general settings
    return w;
}

// Four lines of 100 px with 200 px between them.
const QByteArray tallSpaced = "RowsHone=100\nRow0Heig=100\nRow1Heig=100\nRow2Heig=100\n"
                              "Row3Heig=100\nRow4Heig=100\nRowsSpac=200\nRow0Spac=200\n"
                              "Row1Spac=200\nRow2Spac=200\nRow3Spac=200\n";

} // namespace

void tst_DisplayBounds::initTestCase()
{
    const QSize screen = QGuiApplication::primaryScreen()->virtualGeometry().size();
    QVERIFY2(screen == QSize(1920, 1080) || screen == QSize(1280, 720),
             "runs on a 1920 x 1080 or a 1280 x 720 screen (the offscreen configuration)");
}

void tst_DisplayBounds::hostileSettingsStayOnScreen_data()
{
    QTest::addColumn<QByteArray>("general");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("at1080"); // their values written back on each screen
    QTest::addColumn<QStringList>("at720");

    QTest::newRow("line 1's top past the screen comes down to where all four lines fit")
        << QByteArray("Row1-Y=99999\nRow0-Y=99999\n")
        << QStringList {QStringLiteral("Row1-Y"), QStringLiteral("Row0-Y")}
        << QStringList {QStringLiteral("958"), QStringLiteral("958")}
        << QStringList {QStringLiteral("598"), QStringLiteral("598")};
    QTest::newRow("line 1's left past the frame goes back to the frame's left")
        << QByteArray("Row1-X=5000\nRow0-X=5000\n")
        << QStringList {QStringLiteral("Row1-X"), QStringLiteral("Row0-X")}
        << QStringList {QStringLiteral("0"), QStringLiteral("0")}
        << QStringList {QStringLiteral("0"), QStringLiteral("0")};
    QTest::newRow("spacing 200 with heights 100 is cut only where the screen is too low")
        << tallSpaced << QStringList {QStringLiteral("Row1Spac"), QStringLiteral("Row2Spac"),
                                      QStringLiteral("Row3Spac"), QStringLiteral("Row0Spac"),
                                      QStringLiteral("RowsSpac"), QStringLiteral("Row4Heig")}
        << QStringList {QStringLiteral("200"), QStringLiteral("200"), QStringLiteral("200"),
                        QStringLiteral("200"), QStringLiteral("200"), QStringLiteral("100")}
        << QStringList {QStringLiteral("106"), QStringLiteral("106"), QStringLiteral("106"),
                        QStringLiteral("106"), QStringLiteral("106"), QStringLiteral("100")};
    QTest::newRow("a frame height past the screen takes the height of its lines")
        << QByteArray("Rows-H=99999\nRows-Y=1\n")
        << QStringList {QStringLiteral("Rows-H"), QStringLiteral("Rows-Y")}
        << QStringList {QStringLiteral("120"), QStringLiteral("1")}
        << QStringList {QStringLiteral("120"), QStringLiteral("1")};
}

void tst_DisplayBounds::hostileSettingsStayOnScreen()
{
    QFETCH(QByteArray, general);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, at1080);
    QFETCH(QStringList, at720);

    Home home(general);
    QScopedPointer<winMain> w(started());
    QCOMPARE(w->gConf, 1);
    QList<QRect> lines;
    CHECK_SHOWN_LINES(*w, lines);
    QCOMPARE(lines.size(), 4);
    const QStringList want = onLargeScreen(*w) ? at1080 : at720;
    for (int i = 0; i < keys.size(); ++i)
        QCOMPARE(keys.at(i) + QLatin1Char('=') + written(*w, keys.at(i)),
                 keys.at(i) + QLatin1Char('=') + want.at(i));

    // Read again, the values written give the same display.
    const QRect frame = w->fraRows->geometry();
    QVERIFY(writeFile(home.dir.filePath(QStringLiteral(".kivra/kivra.cfg")),
                      settingsFileBytes(w->fConfValues())));
    w.reset(started());
    QCOMPARE(w->fraRows->geometry(), frame);
}

void tst_DisplayBounds::typedSpacingStaysOnScreen_data()
{
    QTest::addColumn<bool>("allLines"); // the Display tab's box, or each line's own
    QTest::addColumn<int>("at1080");
    QTest::addColumn<int>("at720");

    QTest::newRow("all lines' spacing") << true << 200 << 106;
    QTest::newRow("each line's spacing") << false << 200 << 106;
}

void tst_DisplayBounds::typedSpacingStaysOnScreen()
{
    QFETCH(bool, allLines);
    QFETCH(int, at1080);
    QFETCH(int, at720);

    Home home({});
    QScopedPointer<winMain> w(started());
    w->gSett = true;
    w->fSettShow();
    w->diaSett->spiRowsDimV->setValue(100);
    if (allLines) {
        w->diaSett->spiRowsSpac->setValue(200);
    } else {
        for (int n = 1; n <= 3; ++n)
            w->diaSett->spiShedSpa[n]->setValue(200);
    }
    const int want = onLargeScreen(*w) ? at1080 : at720;
    QList<QRect> lines;
    CHECK_SHOWN_LINES(*w, lines);
    QCOMPARE(lines.size(), 4);
    for (int n = 1; n <= 3; ++n) {
        QCOMPARE(w->fRowsLine(n).spac, want);
        QCOMPARE(w->diaSett->spiShedSpa[n]->value(), want); // the boxes show what is used
        QCOMPARE(written(*w, QStringLiteral("Row%1Spac").arg(n)), QString::number(want));
    }
    if (allLines) {
        QCOMPARE(w->diaSett->spiRowsSpac->value(), want);
        QCOMPARE(written(*w, QStringLiteral("RowsSpac")), QString::number(want));
    }
}

void tst_DisplayBounds::settingsWindowCoversNoShownLine_data()
{
    QTest::addColumn<QByteArray>("general");

    QTest::newRow("four lines in 72 pt along the top")
        << QByteArray("Row0FontSize=72\nRow1FontSize=72\nRow2FontSize=72\nRow3FontSize=72\n"
                      "Row4FontSize=72\nRowsHone=100\nRow0Heig=100\nRow1Heig=100\n"
                      "Row2Heig=100\nRow3Heig=100\nRow4Heig=100\n");
    QTest::newRow("four lines spaced down to the bar") << tallSpaced;
}

void tst_DisplayBounds::settingsWindowCoversNoShownLine()
{
    QFETCH(QByteArray, general);

    Home home(general);
    QScopedPointer<winMain> w(started());
    w->gSett = true;
    w->fSettShow();
    QVERIFY(!w->diaSett->isHidden());
    const QRect sett = w->diaSett->geometry();
    QList<QRect> lines;
    CHECK_SHOWN_LINES(*w, lines);
    QCOMPARE(lines.size(), 4);
    const QRect screen(0, 0, w->objWind.widt, w->objWind.heig);
    QVERIFY(screen.contains(sett));
    // Four lines of 100 leave room for the window on either screen; spaced by 200 they
    // take the screen's height.
    const bool room = general != tallSpaced;
    for (const QRect &l : lines)
        QVERIFY2(!room || !sett.intersects(l), "the settings window covers a shown line");
    if (!room) // the spaced lines take the whole screen: the window stays by the bar
        QCOMPARE(sett.bottom() + 1, w->fraMenu->y());
}

void tst_DisplayBounds::settingsWindowMovesAsideFromGrownLines()
{
    Home home({});
    QScopedPointer<winMain> w(started());
    w->gSett = true;
    w->fSettShow();
    // Four lines of 30 along the top, the window just below them.
    w->diaSett->move(w->diaSett->x(), w->fraRows->y() + w->fraRows->height() + 5);
    w->diaSett->spiRowsDimV->setValue(100);
    QList<QRect> lines;
    CHECK_SHOWN_LINES(*w, lines);
    QCOMPARE(lines.size(), 4);
    const QRect sett = w->diaSett->geometry();
    QVERIFY(QRect(0, 0, w->objWind.widt, w->objWind.heig).contains(sett));
    for (const QRect &l : lines)
        QVERIFY2(!sett.intersects(l), "grown lines are under the window");
}

void tst_DisplayBounds::chooserCoversNoShownLine()
{
    // The display stands where a chooser placed by the control bar at the bottom would
    // cover it, with room for the chooser above it.
    const int screenHeight = QGuiApplication::primaryScreen()->virtualGeometry().height();
    Home home("Rows-Y=" + QByteArray::number(screenHeight >= 1080 ? 700 : 460) + "\n");
    QScopedPointer<winMain> w(started());
    QList<QRect> lines;
    CHECK_SHOWN_LINES(*w, lines);
    QCOMPARE(lines.size(), 4);
    w->fRowsColo();
    QVERIFY(w->diaColoText);
    const QRect chooser = w->diaColoText->geometry();
    QVERIFY(QRect(0, 0, w->objWind.widt, w->objWind.heig).contains(chooser));
    const QRect byTheBar(QPoint(chooser.x(), fCalcPosY(chooser.height(), w->fraMenu)),
                         chooser.size());
    QVERIFY(byTheBar.intersects(w->fraRows->geometry()));
    for (const QRect &l : lines)
        QVERIFY2(!chooser.intersects(l),
                 qPrintable(QStringLiteral("the chooser at %1 covers a shown line at %2")
                                .arg(rectText(chooser), rectText(l))));
}

QTEST_MAIN(tst_DisplayBounds)
#include "tst_displaybounds.moc"
