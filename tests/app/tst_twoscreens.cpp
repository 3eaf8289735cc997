// A laptop (1280x720, primary) with a projector beside it (1024x768), as the offscreen
// platform gives them: the display on the projector, the bar and the grid on the laptop,
// the audience screen chosen by identity, and the operator's view beside the bar showing
// what the audience sees.
#include "Kivra_diaGrid.h"
#include "Kivra_menuSkin.h"
#include "Kivra_rowSkin.h"
#include "Kivra_viewSkin.h"
#include "Kivra_winMain.h"
#include "SettingsFile.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

class tst_TwoScreens : public QObject
{
    Q_OBJECT

private slots:
    void partsStandOnTheirScreens_data();
    void partsStandOnTheirScreens();
    void operatorsViewFollowsTheAudience();
    void savedPlacesAreRelativeToTheirScreen();
};

namespace {

const QRect laptop(0, 0, 1280, 720);
const QRect projector(1280, 0, 1024, 768);

void loadShow(winMain &w)
{
    const QStringList titles = {QStringLiteral("One"), QStringLiteral("Two"),
                                QStringLiteral("Three")};
    w.tmrClok->stop();
    w.fWindLogoHide();
    w.gFile = QStringLiteral("show.txt");
    w.gSrtx = false;
    w.gAuto = false;
    w.gManu = true;
    w.gWork = true;
    w.gGridNext = 0;
    w.fGridShow(false);
    w.fGridZero();
    for (int k = 1; k <= titles.size(); ++k) {
        w.griText->insertRow(k);
        w.fGridItemSetx(QString(), k, 0);
        w.fGridItemSetx(titles.at(k - 1), k, 3);
        for (int c = 4; c <= 6; ++c)
            w.fGridItemSetx(QString(), k, c);
    }
    w.gRowsMaxi = w.griText->rowCount() - 1;
    w.objRowsNumb.valu = 1;
    w.fGridInit();
    w.fGridShow(true);
    w.fManuInit();
}

void key(winMain &w, int k, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QKeyEvent e(QEvent::KeyPress, k, m);
    QApplication::sendEvent(&w, &e);
}

} // namespace

void tst_TwoScreens::partsStandOnTheirScreens_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QRect>("audience");
    QTest::addColumn<QRect>("operatorScreen");
    QTest::newRow("automatic: the projector") << "automatic" << projector << laptop;
    QTest::newRow("the projector by its identity") << "PROJECTOR" << projector << laptop;
    QTest::newRow("the laptop chosen: the controls go to the projector")
        << "LAPTOP" << laptop << projector;
    QTest::newRow("a screen not there: everything on the laptop") << "HDMI-9" << laptop << laptop;
}

void tst_TwoScreens::partsStandOnTheirScreens()
{
    QFETCH(QString, choice);
    QFETCH(QRect, audience);
    QFETCH(QRect, operatorScreen);
    winMain w;
    // At start, on the automatic choice: the bar centred at the foot of the laptop.
    QCOMPARE(w.fraMenu->geometry().center().x(), laptop.center().x());
    QCOMPARE(w.fraMenu->geometry().bottom(), laptop.bottom());
    loadShow(w);
    w.fScreAudiSet(choice);
    QCOMPARE(w.geometry().size(), QSize(2304, 768)); // the background covers both screens
    QVERIFY2(audience.contains(w.fraRows->geometry()), qPrintable(choice));
    QVERIFY(operatorScreen.contains(w.fraMenu->geometry()));
    QVERIFY(operatorScreen.contains(w.diaGrid->geometry()));
    // The widest a title may be is the audience screen's width.
    QCOMPARE(w.fScreBasW(), audience.width() - 2);
}

void tst_TwoScreens::operatorsViewFollowsTheAudience()
{
    winMain w;
    loadShow(w);
    w.fScreChan();
    QVERIFY(w.fraView);
    QVERIFY(!w.fraView->isHidden());
    QVERIFY(laptop.contains(w.fraView->geometry()));
    // Beside the bar, covering none of it.
    QVERIFY(!w.fraView->geometry().intersects(w.fraMenu->geometry()));

    key(w, Qt::Key_Down); // the first title
    QCOMPARE(w.objRow1.text, QStringLiteral("One"));
    QCOMPARE(w.fraView->labStat->text(), QStringLiteral("LIVE"));
    QCOMPARE(w.fraView->labNext->text(), QStringLiteral("Two"));
    // The display's own picture, scaled down: the view is not blank.
    const QImage live = w.fraView->labPict->pixmap().toImage();
    QVERIFY(!live.isNull());
    bool lit = false;
    for (int y = 0; y < live.height() && !lit; ++y)
        for (int x = 0; x < live.width() && !lit; ++x)
            lit = qGray(live.pixel(x, y)) > 128;
    QVERIFY(lit);

    key(w, Qt::Key_Down); // the blank step between two titles
    QCOMPARE(w.fraView->labStat->text(), QStringLiteral("BLANK"));
    QCOMPARE(w.fraView->labNext->text(), QStringLiteral("Two"));

    key(w, Qt::Key_M, Qt::ControlModifier);
    QVERIFY(w.fraView->isHidden());
    QVERIFY(!w.gViewShow);
    key(w, Qt::Key_M, Qt::ControlModifier);
    QVERIFY(!w.fraView->isHidden());

    // The display on the operator's own screen: no view.
    w.fScreAudiSet(QStringLiteral("HDMI-9"));
    QVERIFY(w.fraView->isHidden());
}

void tst_TwoScreens::savedPlacesAreRelativeToTheirScreen()
{
    winMain w;
    loadShow(w);
    w.fScreChan();
    const SettingsValues v = w.fConfValues();
    // The file holds the display's place on the projector, not on the whole desktop.
    QCOMPARE(QPoint(v.display.x, v.display.y),
             w.fraRows->geometry().topLeft() - projector.topLeft());
    QCOMPARE(QPoint(v.menu.x, v.menu.y), w.fraMenu->geometry().topLeft());
    QCOMPARE(v.audienceScreen, QStringLiteral("automatic"));
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM",
            "offscreen:configfile=" KIVRA_SOURCE_DIR "/tests/app/screens/two_side_by_side.json");
    QApplication app(argc, argv);
    tst_TwoScreens t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_twoscreens.moc"
