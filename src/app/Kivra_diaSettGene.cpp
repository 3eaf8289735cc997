// The settings window's General tab (grid style and font, interface language, task bar,
// second-line options, jump step) and its Save / Load tab (the settings files).
#include "Kivra_diaSett.h"

#include "Kivra_diaButt.h"
#include "Kivra_toolTip.h"
#include "Kivra_winMain.h"

#include "QrCode.h"
#include "Kivra_screens.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

// Each control gets its value from the controller before its signal is connected, so building the
// tab runs no command. Later changes of the state reach the controls through fReadOut, fAdapt and
// fFeedShow.
void diaSettSkin::fCreaGene()
{
    QWidget *p = tabGene;

    caption(p, QStringLiteral("labGridFont"), 10, 10);
    caption(p, QStringLiteral("labGridColo"), 110, 10);
    caption(p, QStringLiteral("labWorkLang"), 310, 10);
    caption(p, QStringLiteral("labTaskShow"), 410, 10, 80);
    caption(p, QStringLiteral("labScreAudi"), 10, 222, 105);

    auto *font = new grpSkin(p, 75, 40, 10, 30);
    // The key of the button's text is the title font's ("Font"); its name is its own.
    connect(pushButton(font, QStringLiteral("butGridFont"), QStringLiteral("butFont"),
                       QStringLiteral("Kivra_font.png"), 3, 3),
            &QPushButton::clicked, w, &winMain::fGridFontDial);

    // The buttons of one group exclude each other; each group is its own parent.
    const auto pair = [this](grpSkin *g, const QString &first, const QString &second,
                             QRadioButton *&a, QRadioButton *&b) {
        // a and b are references to the window's own pointers, so the call fills the members,
        // radGridDark and radGridWhit for example.
        a = radioButton(g, first, 3, 3);
        b = radioButton(g, second, 3, 19);
        auto *exclusive = new QButtonGroup(g);
        exclusive->addButton(a);
        exclusive->addButton(b);
    };

    auto *colo = new grpSkin(p, 75, 40, 110, 30);
    pair(colo, QStringLiteral("radGridDark"), QStringLiteral("radGridWhit"), radGridDark,
         radGridWhit);
    radGridDark->setChecked(w->gGridColoDark);
    radGridWhit->setChecked(!w->gGridColoDark);
    // clicked comes only from the user and not from setChecked. It also comes when the button
    // already chosen is pressed again, so the command can run without a change of choice.
    connect(radGridDark, &QRadioButton::clicked, w, &winMain::fGridColoTogg);
    connect(radGridWhit, &QRadioButton::clicked, w, &winMain::fGridColoTogg);

    auto *lang = new grpSkin(p, 75, 40, 310, 30);
    pair(lang, QStringLiteral("radLangEngl"), QStringLiteral("radLangOthe"), radLangEngl,
         radLangOthe);
    // "English" reads the same in every language, so that the way back is always found.
    radLangEngl->setProperty(kLangKey, QVariant());
    // With its key gone fWorkLang passes over this button, so its text and width are settled here.
    // It had been sized for the table's text and has to be fitted again.
    radLangEngl->setText(QStringLiteral("English"));
    radLangEngl->adjustSize();
    radLangEngl->setChecked(w->gLang != 1);
    radLangOthe->setChecked(w->gLang == 1);
    connect(radLangEngl, &QRadioButton::clicked, w, &winMain::fLAll);
    connect(radLangOthe, &QRadioButton::clicked, w, &winMain::fLAll);

    auto *task = new grpSkin(p, 75, 40, 410, 30);
    pair(task, QStringLiteral("radTaskShow"), QStringLiteral("radTaskHide"), radTaskShow,
         radTaskHide);
    // fReadOut does not write this pair, so it gets a fixed start here instead of a value from the
    // state.
    radTaskHide->setChecked(true);
    connect(radTaskShow, &QRadioButton::clicked, w, &winMain::fWindTask);
    connect(radTaskHide, &QRadioButton::clicked, w, &winMain::fWindTask);

    comScreAudi = new QComboBox(p);
    comScreAudi->setObjectName(QStringLiteral("comScreAudi"));
    comScreAudi->setGeometry(120, 219, 170, 22);
    comScreAudi->setStyleSheet(QStringLiteral("background-color:#202020;color:#ffffff;border:1px "
                                              "solid #555555;border-radius:3px;"));
    fScreList();
    // activated is emitted for a choice by the user, not when fScreList fills the box. What goes
    // to the controller is the identity kept as the item's data, not the visible text with the
    // size in it.
    connect(comScreAudi, &QComboBox::activated, w,
            [this](int index) { w->fScreAudiSet(comScreAudi->itemData(index).toString()); });

    separator(p, 10, 110, 665, 1)->setObjectName(QStringLiteral("labSettLin2"));

    const auto checkBox = [this, p](const char *name, int y) {
        const QString key = QLatin1String(name);
        auto *c = new QCheckBox(plainButtonText(w->fL(key)), p);
        c->setObjectName(key);
        c->setProperty(kLangKey, key);
        c->setProperty(kFitText, true);
        c->setMinimumWidth(200);
        c->move(10, y);
        c->adjustSize();
        return c;
    };
    chkSecoText = checkBox("chkSecoText", 120);
    // stateChanged, unlike clicked, is also emitted by setChecked; connected one line earlier,
    // this would run the command during building.
    chkSecoText->setChecked(w->gSecoText);
    connect(chkSecoText, &QCheckBox::stateChanged, w, &winMain::fRowsSeco);
    chkSecoItal = checkBox("chkSecoItal", 140);
    chkSecoItal->setChecked(w->gSecoItal);
    connect(chkSecoItal, &QCheckBox::stateChanged, w, &winMain::fRowsItal);

    spiJumpBase = new butDspi(p, 10, 165, 0.1, 1.0, 0.1, w->gJumpBase, 1);
    spiJumpBase->setObjectName(QStringLiteral("spiJumpBase"));
    spiJumpBase->setSuffix(QStringLiteral("s"));
    spiJumpBase->setFixedSize(46, 20);
    connect(spiJumpBase, &QDoubleSpinBox::valueChanged, w, &winMain::fJumpBase);
    // The box ends at x 56 (10 + 46), and the label starts 4 pixels after it. Both are shown and
    // hidden together, here and in fAdapt.
    labJumpBase = caption(p, QStringLiteral("labJumpBase"), 60, 167, 140);
    // Shown while a SubRip file is open.
    labJumpBase->setVisible(w->gSrtx);
    spiJumpBase->setVisible(w->gSrtx);

    // Cueing and show control, in a column of their own.
    const auto optionBox = [&](const char *name, int x, int y, bool on,
                               void (winMain::*slot)(int)) {
        // checkBox places the box at x 10 in the left column; the move below takes it to its own
        // column.
        QCheckBox *c = checkBox(name, y);
        c->move(x, y);
        c->setChecked(on);
        connect(c, &QCheckBox::stateChanged, w, slot);
        return c;
    };
    chkCueBlind = optionBox("chkCueBlind", 500, 30, w->gCueBlind, &winMain::fCueBlindSet);
    chkBlankStep = optionBox("chkBlankStep", 500, 50, w->gBlankStep, &winMain::fBlankStepSet);
    chkRemoteKeys = optionBox("chkRemoteKeys", 500, 70, w->gRemoteKeys, &winMain::fRemoteKeysSet);
    // Made without optionBox because fOscConf takes no argument, while optionBox expects a command
    // that receives the check state.
    chkOscOn = checkBox("chkOscOn", 120);
    chkOscOn->move(450, 120);
    chkOscOn->setChecked(w->gOscOn);
    connect(chkOscOn, &QCheckBox::stateChanged, w, &winMain::fOscConf);
    // 65535 is the highest port number there is, and ports below 1024 are reserved for system
    // services on many platforms.
    spiOscPort = new butSpin(p, 450, 142, 1024, 65535, 1, w->gOscPort);
    spiOscPort->setObjectName(QStringLiteral("spiOscPort"));
    spiOscPort->setFixedSize(60, 20);
    // The command waits for Enter or the loss of focus. With valueChanged, typing 10240 would
    // already have set port 1024 on the way.
    connect(spiOscPort, &QSpinBox::editingFinished, w, &winMain::fOscConf);
    caption(p, QStringLiteral("labOscPort"), 515, 144, 60);
    // Addresses only: one line, never longer than a settings value may be.
    const auto field = [&](const char *name, const char *label, int y, const QString &text) {
        // The three fields, the port and the check box all run the same command, which is not told
        // which of them changed.
        auto *e = new QLineEdit(text, p);
        e->setObjectName(QLatin1String(name));
        e->setMaxLength(256);
        e->setStyleSheet(QStringLiteral(
            "QLineEdit {background-color:#ffffff;color:#000000;border:1px solid #202020;}"));
        e->setGeometry(450, y, 110, 18);
        connect(e, &QLineEdit::editingFinished, w, &winMain::fOscConf);
        caption(p, QLatin1String(label), 565, y + 1, 60);
        return e;
    };
    ediOscListen = field("ediOscListen", "labOscListen", 164, w->gOscListen);
    ediOscAllow = field("ediOscAllow", "labOscAllow", 184, w->gOscAllow);
    ediOscFeedback = field("ediOscFeedback", "labOscFeedback", 204, w->gOscFeedback);
    // The live feed below the second-line options: its address and the code a phone reads.
    caption(p, QStringLiteral("labFeedAddr"), 10, 170, 120);
    // Not made by caption, because this text is sometimes an address and sometimes a table text;
    // fFeedShow sets the language key to match.
    labFeedLink = new QLabel(p);
    labFeedLink->setObjectName(QStringLiteral("labFeedLink"));
    labFeedLink->setTextFormat(Qt::PlainText);
    labFeedLink->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The label ends at x 290, clear of the code at 300. With the width fixed, adjustSize in
    // fFeedShow can change only the height.
    labFeedLink->setFixedWidth(280);
    labFeedLink->move(10, 190);
    labFeedCode = new QLabel(p);
    labFeedCode->setObjectName(QStringLiteral("labFeedCode"));
    labFeedCode->move(300, 166);
    fFeedShow();
}

void diaSettSkin::fFeedShow()
{
    if (!labFeedLink || !labFeedCode)
        return;
    // An empty address means that the feed is off.
    const QString address = w->fFeedAddress();
    // Off, the text is the language table's and follows a change of language.
    labFeedLink->setProperty(kLangKey, address.isEmpty() ? QVariant(QStringLiteral("labFeedOffx"))
                                                         : QVariant());
    // For an address the key was removed just above; otherwise fWorkLang would replace the address
    // with a table text at the next change of language.
    labFeedLink->setText(address.isEmpty() ? w->fL(QStringLiteral("labFeedOffx")) : address);
    labFeedLink->adjustSize();
    const QImage code = qrCodeImage(makeQrCode(address.toUtf8()), 2);
    labFeedCode->setPixmap(QPixmap::fromImage(code));
    labFeedCode->adjustSize();
    // When no image could be made the label is hidden, so no old code stays on view.
    labFeedCode->setVisible(!code.isNull());
}

void diaSettSkin::fScreList()
{
    // fReadOut calls this too, and before the General tab is built there is no box to fill.
    if (!comScreAudi)
        return;
    const QSignalBlocker block(comScreAudi);
    comScreAudi->clear();
    // "Automatic" is always entry 0, so selected == 0 after the loop means that none of the
    // present screens is the chosen one.
    comScreAudi->addItem(w->fL(QStringLiteral("ScreAuto")), automaticScreen());
    const QString choice = w->fScreChoice();
    int selected = 0;
    // The identity is the item's data and the size is only in its text, so a choice survives a
    // change of resolution. A screen of 1920 by 1080 reads as its identity followed by
    // "(1920x1080)". The three values go into one arg call, so a percent sign with a digit inside
    // an identity is not taken for a place to fill.
    for (const ScreenInfo &s : currentScreens()) {
        const QString identity = screenIdentity(s);
        comScreAudi->addItem(QStringLiteral("%1 (%2x%3)")
                                 .arg(identity, QString::number(s.geometry.width()),
                                      QString::number(s.geometry.height())),
                             identity);
        // The loop runs on after a match, so of two screens with the same identity the later one
        // is selected.
        if (identity == choice)
            selected = comScreAudi->count() - 1;
    }
    // A chosen screen that is not there stays chosen, and says so by its name.
    if (selected == 0 && choice != automaticScreen()) {
        // The entry has no size, as there is no screen to ask, but it carries the same data, so
        // picking it again sets the same choice.
        comScreAudi->addItem(choice, choice);
        selected = comScreAudi->count() - 1;
    }
    comScreAudi->setCurrentIndex(selected);
}

void diaSettSkin::fCreaSave()
{
    QWidget *p = tabSave;
    // Rows are 25 pixels apart, at y 5, 30 and 55: two of them fit the upper group of 70, and the
    // third makes the lower one 25 higher.
    auto *save = new grpSkin(p, 297, 70, 10, 10);
    separator(p, 10, 110, 665, 1)->setObjectName(QStringLiteral("labSettLin4"));
    auto *load = new grpSkin(p, 297, 95, 10, 120);

    const QString usable =
        QStringLiteral("background-color:transparent;color:#ffffff;border:none;");
    const auto button = [&](QWidget *g, const char *name, const char *file, int y,
                            void (winMain::*slot)()) {
        const QString key = QLatin1String(name);
        QPushButton *b = pushButton(g, key, key, QLatin1String(file), 3, y);
        // The buttons come out equally wide unless a text needs more than 280 pixels. The later
        // adjustSize in fWorkLang keeps to this minimum as well.
        b->setMinimumWidth(280);
        b->setStyleSheet(usable);
        b->adjustSize();
        connect(b, &QPushButton::clicked, w, slot);
        return b;
    };
    butSettSavG = button(save, "butSettSavG", "Kivra_sett_save.png", 5, &winMain::fSettSaveGene);
    butSettSavF = button(save, "butSettSavF", "Kivra_sett_save.png", 30, &winMain::fSettSaveFile);
    butSettLoaG = button(load, "butSettLoaG", "Kivra_sett_load.png", 5, &winMain::fSettGeneDial);
    butSettLoaF = button(load, "butSettLoaF", "Kivra_sett_load.png", 30, &winMain::fSettFileDial);
    butSettLoaB = button(load, "butSettLoaB", "Kivra_base.png", 55, &winMain::fSettBaseDial);
    // Must come last: it greys the load and per-file save buttons just made, replacing the style
    // sheet they were given above. butSettSavG and butSettLoaB are not touched by it and stay
    // enabled.
    fAdapt();
}
