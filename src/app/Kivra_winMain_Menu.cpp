// Control bar, start-up logo and the exit dialog.
#include "Kivra_diaButt.h"
#include "Kivra_diaSkin.h"
#include "Kivra_fadShow.h"
#include "Kivra_menuSkin.h"
#include "Kivra_toolTip.h"
#include "Kivra_winMain.h"

#include <QCoreApplication>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTime>
#include <QTimer>

namespace {

QPixmap image(const char *name)
{
    return QPixmap(QStringLiteral(":/Imag/") + QLatin1String(name));
}

} // namespace

void winMain::fMenuCrea()
{
    fraMenu = new menuSkin(winWind, 226, 40, -1, -1);
    connect(fraMenu, &menuSkin::sMoved, this, &winMain::fRowsStat);

    // A bar button: its size letter in front of the tool tip, its name as language key.
    auto button = [this](const char *name, const char *file, const char *size, bool repeat) {
        const QString key = QLatin1String(name);
        auto *b = new butToolC(fraMenu, image(file), QLatin1String(size) + fL(key), repeat);
        b->setObjectName(key);
        return b;
    };
    // A read-out or caption: plain text, as its captions come from the language table.
    auto label = [this](const char *name, int w, int h, const QString &text, const QString &style) {
        auto *l = new QLabel(fraMenu);
        l->setObjectName(QLatin1String(name));
        l->setTextFormat(Qt::PlainText);
        l->setText(text);
        l->setFixedSize(w, h);
        l->setAlignment(Qt::AlignCenter);
        l->setStyleSheet(withToolTipRule(style));
        return l;
    };

    butExit = button("butExit", "Kivra_exit.png", "M", false);
    connect(butExit, &QToolButton::clicked, this, &winMain::fWindExitDial);
    butHelp = button("butHelp", "Kivra_help_enab.png", "M", false);
    connect(butHelp, &QToolButton::clicked, this, &winMain::fHelpDial);
    butFile = button("butFile", "Kivra_file.png", "M", false);
    connect(butFile, &QToolButton::clicked, this, &winMain::fFileDial);
    butSett = button("butSett", "Kivra_sett_disa.png", "M", false);
    connect(butSett, &QToolButton::clicked, this, &winMain::fSettShow);

    const QString zero = QStringLiteral("00:00:00");
    labClok = label("labClok", 54, 20, zero, gClokStyl);
    labClok->setToolTip(plainToolTip(fL(QStringLiteral("labClok"))));

    tmrClok = new QTimer(this);
    tmrClok->setInterval(1000);
    connect(tmrClok, &QTimer::timeout, this, &winMain::fMenuClok);
    tmrClok->start();

    butRoll = button("butRoll", "Kivra_roll_open.png", "L", false);
    connect(butRoll, &QToolButton::clicked, this, &winMain::fRowsShowSlot);
    labTime = label("labTime", 70, 20, zero, gTimeStyl);
    labTime->setToolTip(plainToolTip(fL(QStringLiteral("labTime"))));
    butProjUpup = button("butProjUpup", "Kivra_upup.png", "L", true);
    connect(butProjUpup, &QToolButton::clicked, this, &winMain::fButtPrev);
    butProjDown = button("butProjDown", "Kivra_down.png", "L", true);
    connect(butProjDown, &QToolButton::clicked, this, &winMain::fButtNext);
    butProjPlay = button("butProjPlay", "Kivra_play.png", "R", false);
    connect(butProjPlay, &QToolButton::clicked, this, &winMain::fAutoStar);
    butProjDece = button("butProjDece", "Kivra_dece.png", "L", true);
    connect(butProjDece, &QToolButton::clicked, this, &winMain::fAutoDece);
    texPuls = label("texPuls", 30, 15, fL(QStringLiteral("texPuls")), gExplStyl);
    texPuls->setContentsMargins(0, 0, 0, 0);
    labPuls = label("labPuls", 26, 20, QString(), gPulsStyl);
    butProjAcce = button("butProjAcce", "Kivra_acce.png", "L", true);
    connect(butProjAcce, &QToolButton::clicked, this, &winMain::fAutoAcce);
    butProjBack = button("butProjBack", "Kivra_jump_back.png", "L", false);
    connect(butProjBack, &QToolButton::clicked, this, &winMain::fAutoBack);
    texJump = label("texJump", 26, 15, fL(QStringLiteral("texJump")), gExplStyl);
    texJump->setContentsMargins(0, 0, 0, 0);
    labJump = label("labJump", 26, 20, QString(), gPulsStyl);
    butProjJump = button("butProjJump", "Kivra_jump.png", "L", false);
    connect(butProjJump, &QToolButton::clicked, this, &winMain::fAutoJump);

    fMenuAdapt(0);
}

void winMain::fMenuAdapt(int m)
{
    gMenuMode = m;
    int x = 0;
    auto place = [&x](QWidget *w, int gap, int y) {
        x += gap;
        w->move(x, y);
        w->show();
        x += w->width();
    };
    QWidget *const stepping[] = {butRoll, butProjUpup, butProjDown};
    QWidget *const playback[] = {labTime,     butProjPlay, butProjDece, texPuls, labPuls,
                                 butProjAcce, butProjBack, texJump,     labJump, butProjJump};

    if (m == 0) {
        for (QWidget *w : stepping)
            w->hide();
    }
    if (m >= 1) {
        place(butRoll, 10, 3);
        place(butProjUpup, 15, 3);
        place(butProjDown, 10, 3);
    }
    if (m != 2) {
        for (QWidget *w : playback)
            w->hide();
    }
    if (m == 2) {
        place(labTime, 15, 10);
        place(butProjPlay, 15, 3);
        place(butProjDece, 15, 3);
        x += 5;
        texPuls->move(x - 2, 1);
        texPuls->show();
        place(labPuls, 0, 16);
        place(butProjAcce, 5, 3);
        place(butProjBack, 10, 3);
        x += 5;
        texJump->move(x, 1);
        texJump->show();
        place(labJump, 0, 16);
        place(butProjJump, 5, 3);
    }
    if (labFeed && !labFeed->text().isEmpty())
        place(labFeed, 15, 10);
    else if (labFeed)
        labFeed->hide();
    if (labBrok && !labBrok->text().isEmpty())
        place(labBrok, 5, 10);
    else if (labBrok)
        labBrok->hide();
    place(labClok, 15, 10);
    place(butSett, 15, 6);
    place(butFile, 10, 6);
    place(butHelp, 10, 6);
    place(butExit, 10, 6);

    fraMenu->iW = x + 10;
    fraMenu->resize(fraMenu->iW, fraMenu->iH);
    fraMenu->iX = fScreOperRect().x() + (fScreOperRect().width() - fraMenu->iW) / 2;
    fraMenu->move(fraMenu->iX, fraMenu->iY);
    if (m != 0)
        fRowsStat();
}

void winMain::fMenuClok()
{
    labClok->setText(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
    fJourConf(); // a restyled display survives a crash too
    if (gJourAsk)
        return; // the logo and what follows it wait for the resume question's answer

    // The logo starts to fade at the first tick and goes at the third.
    if (iP == 0)
        fWindLogoFade();
    ++iP;
    if (iP == 3)
        fWindLogoHide();
}

void winMain::fWindLogo()
{
    gLogo = true;
    winWind->setStyleSheet(QStringLiteral("background-color:#000000;"));
    labLogo = new QLabel(winWind);
    labLogo->setStyleSheet(QStringLiteral("background-color:#000000;"));
    const QPixmap logo = image("Kivra_logo.png");
    labLogo->setPixmap(logo);
    labLogo->resize(logo.size());
    labLogo->move((objWind.widt - logo.width()) / 2, (objWind.heig - logo.height()) / 2);
    labLogo->show();
}

void winMain::fWindLogoFade()
{
    // Once the logo is hidden, a fader on it would never be painted and never finish.
    if (!gLogo)
        return;
    if (faderWidget)
        faderWidget->close();
    faderWidget = new FaderWidget(labLogo);
    faderWidget->start();
}

void winMain::fWindLogoHide()
{
    // Only the first call acts: reading the general settings again later (at the third
    // tick after the operator has already started working) would undo the operator's
    // changes.
    if (!gLogo)
        return;
    // A hidden fader is never painted again, so it would never finish and close itself.
    if (faderWidget)
        faderWidget->close();
    labLogo->hide();
    gLogo = false;
    fWindInit();
}

void winMain::fWindExitDial()
{
    if (gExitDial) {
        fWindExitCanc();
        return;
    }
    gExitDial = true;
    fGridModi(); // unsaved corrections are offered for saving first

    diaExit = new diaExitSkin(winWind, fraMenu, fL(QStringLiteral("diaExit")), 300, 150, -1, -1);
    diaExit->setAttribute(Qt::WA_DeleteOnClose);
    connect(diaExit, &diaExitSkin::sClosed, this, &winMain::fWindExitClos);

    const QString radioStyle =
        withToolTipRule(QStringLiteral("background-color:transparent;color:#ffffff;border:none;"));
    auto radio = [this, &radioStyle](const char *name, int y) {
        const QString key = QLatin1String(name);
        auto *r = new QRadioButton(plainButtonText(fL(key)), diaExit);
        r->setObjectName(key);
        r->setStyleSheet(radioStyle);
        r->move(10, y);
        r->adjustSize();
        return r;
    };
    radExitSavN = radio("radExitSavN", 40);
    radExitSavN->setChecked(true);
    radExitSavG = radio("radExitSavG", 60);
    radExitSavF = radio("radExitSavF", 80);
    if (gFile.size() <= 4) {
        radExitSavF->setStyleSheet(withToolTipRule(
            QStringLiteral("background-color:transparent;color:#555555;border:none;")));
        radExitSavF->setEnabled(false);
    }

    auto button = [this](const char *name, const char *icon, int x) {
        const QString key = QLatin1String(name);
        auto *b = new QPushButton(QIcon(image(icon)), fL(key), diaExit);
        b->setObjectName(key);
        b->setIconSize(QSize(16, 16));
        b->setGeometry(x, 110, 70, 20);
        return b;
    };
    butExitExit = button("butExitExit", "Kivra_okok.png", 300 / 2 - 77);
    connect(butExitExit, &QPushButton::clicked, this, &winMain::fWindExit);
    butExitCanc = button("butExitCanc", "Kivra_canc.png", 300 / 2 + 7);
    connect(butExitCanc, &QPushButton::clicked, this, &winMain::fWindExitCanc);

    diaExit->exec();
}

void winMain::fWindExitClos()
{
    gExitDial = false;
}

void winMain::fWindExitCanc()
{
    gExitDial = false;
    if (diaExit)
        diaExit->close();
}

void winMain::fWindExit()
{
    // What the operator did during the show must not be lost on the way out: every write
    // below adds the text of its failure here, and the operator decides whether to quit.
    QStringList failed;
    // Corrections whose save failed are still unsaved.
    if (gGridSave && !gGridSaveFail.isEmpty())
        failed << fL(QStringLiteral("FileProbWritMess")) + QLatin1Char(' ') + gGridSaveFail;

    if (!fFileLogx())
        failed << fL(QStringLiteral("FileProbWritMess")) + QLatin1Char(' ') + gFlogFail;
    // The settings asked for; a write that fails joins the list. A success needs no box:
    // the program ends.
    const auto saveSettings = [this, &failed](int conf) {
        gConf = conf;
        QString path;
        QString reason;
        if (!fConfWritFile(path, reason))
            failed << fL(QStringLiteral("FileProbWritMess")) + QLatin1Char(' ') + path
                          + QStringLiteral(": ") + reason;
    };
    if (radExitSavG->isChecked())
        saveSettings(1);
    if (radExitSavF->isChecked() && radExitSavF->isEnabled())
        saveSettings(2);

    if (!failed.isEmpty()) {
        messSkin box;
        const QString text = fL(QStringLiteral("msgExitFailMess")) + QLatin1Char('|')
                             + failed.join(QLatin1Char('|'));
        if (!box.fMess(this, fraMenu, text, fL(QStringLiteral("butExitExit")),
                       fL(QStringLiteral("butExitCanc")))) {
            fWindExitCanc();
            return;
        }
    }
    // Everything the journal held is written where it belongs: a clean end removes it.
    fJourEnd();
    // Ends every running event loop, the exit dialog's included; QApplication::quit would
    // be refused while a window is busy.
    QCoreApplication::exit(0);
}
