// Tool tips: in the notice green of the application's style wherever they are shown (a
// widget's own sheet, or a parent's, would otherwise paint them), and with their texts
// shown as written.
#include "FifoWatch.h"
#include "Kivra_diaButt.h"
#include "Kivra_diaGrid.h"
#include "Kivra_diaSkin.h"
#include "Kivra_menuSkin.h"
#include "Kivra_resources.h"
#include "Kivra_toolTip.h"
#include "Kivra_winMain.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QToolButton>
#include <QToolTip>
#include <QtTest>

#include <memory>

namespace {

// Shows the tool tip of `w` as hovering would, and returns the tip's window.
QLabel *showTip(QWidget *w)
{
    const QPoint local = w->rect().center();
    // Qt asks for a tip with this event after the mouse has rested. Sending it directly avoids
    // both the delay and moving the real pointer.
    QHelpEvent e(QEvent::ToolTip, local, w->mapToGlobal(local));
    QCoreApplication::sendEvent(w, &e);
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        // QTipLabel is private to Qt and can be found just by its class name. The test for
        // visibility passes over a tip that is hidden but not yet deleted. Without a visible tip
        // the result is null.
        if (window->inherits("QTipLabel") && window->isVisible())
            return qobject_cast<QLabel *>(window);
    }
    return nullptr;
}

// What the operator reads in a tip: its text as the tip's label interprets it.
QString shownText(const QLabel *tip)
{
    // A label with automatic text format uses this same test to choose between plain and rich
    // text. For rich text the document resolves tags, entities and blanks as the label would.
    if (!Qt::mightBeRichText(tip->text()))
        return tip->text();
    QTextDocument doc;
    doc.setHtml(tip->text());
    return doc.toPlainText();
}

bool isNoticeGreen(QRgb p)
{
    // An exact match: the blended pixels at the edges of the letters count as neither green nor
    // dark.
    return qRed(p) == 0x33 && qGreen(p) == 0xff && qBlue(p) == 0x33;
}

// A button with a tip, as the frames of the program carry them.
QWidget *tipButton(QWidget *parent)
{
    // The first letter of the button's text is not part of the tip, so "MA tip" shows "A tip". The
    // parent owns the button.
    auto *b = new butToolC(parent, QPixmap(), QStringLiteral("MA tip"), false);
    b->move(40, 40);
    b->show();
    return b;
}

} // namespace

class tst_ToolTips : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void applicationRuleIsTheSharedOne();
    void tipIsNoticeGreen_data();
    void tipIsNoticeGreen();
    void tipShowsTextAsWritten_data();
    void tipShowsTextAsWritten();

private:
    QTemporaryDir home;
};

void tst_ToolTips::initTestCase()
{
    QVERIFY(home.isValid());
    // Comes before the first window is built, so that HOME already points to the temporary folder
    // when a winMain starts.
    qputenv("HOME", home.path().toLocal8Bit());
    kivraInitResources();
}

void tst_ToolTips::init()
{
    // A tip left from the row before would only be reused.
    QToolTip::hideText();
}

// The bar and the frames repeat the application's tip rule; the two must not drift apart.
void tst_ToolTips::applicationRuleIsTheSharedOne()
{
    winMain w;
    // The sheet may hold more than the tip rule, hence a search and not a comparison of the whole.
    QVERIFY(qApp->styleSheet().contains(toolTipRule()));
}

void tst_ToolTips::tipIsNoticeGreen_data()
{
    // The text is the row's name and also selects the branch in tipIsNoticeGreen. A row added
    // without its branch leaves target null and fails there.
    QTest::addColumn<QString>("where");
    for (const char *where :
         {"bar button", "bar clock", "bar playback time", "bar play button", "grid frame button",
          "settings frame", "group frame in the settings frame", "number field",
          "exit dialog radio button", "settings choice button", "information frame",
          "colour chooser", "font chooser", "file chooser's own button"})
        QTest::newRow(where) << QString::fromLatin1(where);
}

void tst_ToolTips::tipIsNoticeGreen()
{
    QFETCH(QString, where);
    winMain w;
    w.tmrClok->stop();
    w.fMenuAdapt(2);
    QWidget *win = w.winWind;
    // Declared after w and therefore destroyed before it. A frame that is a child of the window
    // then leaves its parent in time and is not deleted a second time with it.
    std::unique_ptr<QWidget> frame;
    QWidget *target = nullptr;

    if (where == u"bar button") {
        target = w.butExit;
    } else if (where == u"bar clock") {
        target = w.labClok;
    } else if (where == u"bar playback time") {
        target = w.labTime;
    } else if (where == u"bar play button") {
        target = w.butProjPlay;
    } else if (where == u"grid frame button") {
        w.diaGrid->show();
        target = w.butGridInfo;
    } else if (where == u"settings frame") {
        frame = std::make_unique<diaSkin>(win, w.fraMenu, QStringLiteral("S"), 400, 300, -1, -1);
        target = tipButton(frame.get());
    } else if (where == u"group frame in the settings frame") {
        frame = std::make_unique<diaSkin>(win, w.fraMenu, QStringLiteral("S"), 400, 300, -1, -1);
        // The group frame belongs to the settings frame and goes with it, so the unique_ptr has to
        // hold just the outer one. The tip is here two levels below the frame's sheet.
        target = tipButton(new grpSkin(frame.get(), 200, 200, 10, 40));
    } else if (where == u"number field") {
        frame = std::make_unique<diaSkin>(win, w.fraMenu, QStringLiteral("S"), 400, 300, -1, -1);
        target = new butSpin(frame.get(), 40, 40, 0, 10, 1, 5);
        target->setToolTip(QStringLiteral("A tip"));
    } else if (where == u"exit dialog radio button") {
        frame =
            std::make_unique<diaExitSkin>(win, w.fraMenu, QStringLiteral("E"), 300, 150, -1, -1);
        target = new QRadioButton(QStringLiteral("Save"), frame.get());
        target->setToolTip(QStringLiteral("A tip"));
    } else if (where == u"settings choice button") {
        frame =
            std::make_unique<diaConfSkin>(win, w.fraMenu, QStringLiteral("C"), 300, 150, -1, -1);
        target = new QPushButton(QStringLiteral("Confirm"), frame.get());
        target->setToolTip(QStringLiteral("A tip"));
    } else if (where == u"information frame") {
        frame =
            std::make_unique<diaInfoSkin>(win, w.fraMenu, QStringLiteral("I"), 400, 200, -1, -1);
        target = tipButton(frame.get());
    } else if (where == u"colour chooser") {
        auto *chooser =
            new diaColoSkin(win, w.fraMenu, QStringLiteral("C"), QStringLiteral("#123456"));
        frame.reset(chooser);
        // The button goes into the colour dialog inside the chooser, so that the tip is asked for
        // from within Qt's own dialog and not from the frame around it.
        target = tipButton(chooser->diaColo);
    } else if (where == u"font chooser") {
        auto *chooser = new diaFontSkin(win, w.fraMenu, QStringLiteral("F"), QApplication::font());
        frame.reset(chooser);
        target = tipButton(chooser->diaFont);
    } else if (where == u"file chooser's own button") {
        auto *chooser = new diaFileSkin(win, w.fraMenu, QStringLiteral("F"), QStringLiteral("In"),
                                        QStringLiteral("Name"), QStringLiteral("Type"));
        // The unique_ptr is to be the one that deletes the chooser. With this attribute on,
        // closing the chooser would delete it as well.
        chooser->setAttribute(Qt::WA_DeleteOnClose, false);
        frame.reset(chooser);
        const auto buttons = chooser->diaFile->findChildren<QToolButton *>();
        for (QToolButton *b : buttons) {
            // The chooser has not been shown yet, so isVisible() would be false for its buttons.
            // isVisibleTo() asks whether a button will be seen once the chooser is.
            if (!b->toolTip().isEmpty() && b->isVisibleTo(chooser)) {
                target = b;
                break;
            }
        }
    }
    QVERIFY(target);
    // The frame is shown before the widget on it, because a child becomes visible just when its
    // ancestors are, and the tip needs the widget's place on the screen.
    if (frame)
        frame->show();
    target->show();

    QLabel *tip = showTip(target);
    QVERIFY(tip);
    const QImage picture = tip->grab().toImage();
    int green = 0;
    int dark = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // A pixel is dark when all three channels are below 0x40. The ground has a green
            // channel of 0xff and can't be taken for one.
            const QRgb p = picture.pixel(x, y);
            if (isNoticeGreen(p))
                ++green;
            else if (qRed(p) < 0x40 && qGreen(p) < 0x40 && qBlue(p) < 0x40)
                ++dark;
        }
    }
    const int all = picture.width() * picture.height();
    // Green ground with black letters on it.
    QVERIFY2(green > all / 2, qPrintable(QStringLiteral("%1 of %2 green").arg(green).arg(all)));
    QVERIFY(dark > 0);
    QCOMPARE(tip->font().pixelSize(), 11);
}

void tst_ToolTips::tipShowsTextAsWritten_data()
{
    QTest::addColumn<QString>("text"); // FIFO stands for the path of a FIFO
    QTest::newRow("plain") << "Quit [Ctrl+Q]";
    // As rich text the two blanks would shrink to one, so this row fails if the text is taken for
    // HTML.
    QTest::newRow("two blanks kept") << "Decrease timer speed by 1%  [-] or [M]";
    QTest::newRow("bold tag") << "<b>Quit</b> [Ctrl+Q]";
    // Drawn as rich text, this tip would load the picture and so open the named file. The FIFO
    // records that.
    QTest::newRow("image") << "<img src=\"FIFO\">";
    QTest::newRow("entities") << "&lt;b&gt; &amp;";
    QTest::newRow("angle brackets") << "1 < 2 > 0";
    QTest::newRow("line break tag") << "a<br>b";
    // In HTML the line break would become a blank and the tag would vanish.
    QTest::newRow("two lines") << "<i>a\nb";
}

// The buttons show their text as the tip; other widgets take theirs through plainToolTip.
void tst_ToolTips::tipShowsTextAsWritten()
{
    QFETCH(QString, text);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    FifoWatch fifo(dir.filePath(QStringLiteral("fifo")));
    QVERIFY(fifo.made());
    // The path is put in before either tip is made, so the button and the label get the same text.
    text.replace(QStringLiteral("FIFO"), fifo.path());

    winMain w;
    // The buttons and labels on the stack are children of the bar. Declared after w, they are
    // destroyed before the bar would delete its children.
    butToolC button(w.fraMenu, QPixmap(), QStringLiteral("M") + text, false);
    button.show();
    QLabel *tip = showTip(&button);
    QVERIFY(tip);
    (void)tip->grab();
    QCOMPARE(shownText(tip), text);

    QLabel label(w.fraMenu);
    label.setToolTip(plainToolTip(text));
    label.show();
    // Asked for again, because Qt may reuse the tip window of the button or make a new one.
    tip = showTip(&label);
    QVERIFY(tip);
    (void)tip->grab();
    QCOMPARE(shownText(tip), text);
    // Checked at the end, after both tips have been drawn by grab(), since a picture might be
    // loaded as late as that.
    QVERIFY(!fifo.opened());
}

QTEST_MAIN(tst_ToolTips)
#include "tst_tooltips.moc"
