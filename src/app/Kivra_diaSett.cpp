// The settings window: its frame and tabs, the Display tab, and what every tab shares (the
// read-out of the state, the texts from the language table).
#include "Kivra_diaSett.h"

#include "Kivra_diaButt.h"
#include "Kivra_menuSkin.h"
#include "Kivra_rowSkin.h"
#include "Kivra_toolTip.h"
#include "Kivra_winMain.h"

#include "DataFolder.h"

#include <QCheckBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>

namespace {

// pushButton sets this property and fWorkLang reads it, to know whether a changed text belongs in
// the tool tip or on the button.
const char *const kTipOnly = "langTip"; // an icon button whose key gives its tool tip

// The name is a file name under the resource folder, so "Kivra_font.png" is read from
// ":/Imag/Kivra_font.png". A name that is not in the resources gives an empty pixmap, and the
// button then simply has no picture.
QIcon icon(const QString &name)
{
    return QIcon(QPixmap(QStringLiteral(":/Imag/") + name));
}

// Sets a box to the value without running its command, and only when it differs, so that
// a read-out during typing does not move the cursor.
template<typename Box, typename V>
void showValue(Box *box, V value)
{
    // A control that has not been made yet is null and is skipped, so a read-out needs no
    // knowledge of which tabs are built.
    if (!box || box->value() == value)
        return;
    // Without the block, setValue would emit valueChanged and run the controller's command for a
    // value that came from the controller itself. The blocker restores the signals when the
    // function returns.
    const QSignalBlocker block(box);
    box->setValue(value);
}

// The same for radio buttons and check boxes. Qt refuses to uncheck the checked button of an
// exclusive group, so for a pair it is the call with true that moves the choice, and the call with
// false changes nothing or finds nothing left to do.
template<typename Button>
void check(Button *b, bool on)
{
    if (!b || b->isChecked() == on)
        return;
    // setChecked emits stateChanged on a check box, and the option commands hang on that signal.
    const QSignalBlocker block(b);
    b->setChecked(on);
}

} // namespace

// The pages read the controller's state while they are built, so its window, menu frame, sizes,
// language table and settings must be there before this runs. The base class is built before w is
// set, which is why its arguments are taken from main.
diaSettSkin::diaSettSkin(winMain *main)
    : diaSkin(main->winWind, main->fraMenu, main->fL(QStringLiteral("diaSett")), main->gSettWidt,
              main->gSettHeig, -1, -1),
      w(main)
{
    setObjectName(QStringLiteral("diaSett"));
    // The title comes from the language table; as plain text, any markup characters in it are
    // shown as they are.
    labTitl->setTextFormat(Qt::PlainText);
    connect(this, &diaSkin::sClosed, main, &winMain::fSettClos);

    tabSett = new QTabWidget(this);
    tabSett->setObjectName(QStringLiteral("tabSett"));
    tabSett->setTabPosition(QTabWidget::North);
    // The tabs leave the frame's edge free: 3 pixels on the left, 1 on the right (3 + width - 4),
    // 32 at the top for the title and 2 at the bottom (32 + height - 34).
    tabSett->setGeometry(3, 32, w->gSettWidt - 4, w->gSettHeig - 34);
    tabSett->setCursor(Qt::ArrowCursor);
    // In Qt a tool tip takes over the style sheet of its widget, so each sheet set here goes
    // through withToolTipRule.
    tabSett->setStyleSheet(withToolTipRule(QStringLiteral("border:none;")));

    // A page starts without a parent. addTab makes it part of the tab widget, which then owns it,
    // and only from that point does findChildren on the window reach its controls.
    const auto page = [this](const char *name) {
        auto *p = new QWidget;
        p->setObjectName(QLatin1String(name));
        p->setStyleSheet(withToolTipRule(QStringLiteral("border:none;background-color:#151515;")));
        return p;
    };
    tabRows = page("tabRows");
    tabShed = page("tabShed");
    tabGene = page("tabGene");
    tabSave = page("tabSave");

    // The pages must exist before these calls, since the controls are made as their children.
    // fCreaSave comes after fCreaGene because it ends with fAdapt, which also sets the jump step
    // row and the "Other" language; made later, those would be null there and passed over.
    fCreaRows();
    fCreaShed();
    fCreaGene();
    fCreaSave();

    // The order fixes the titles: the page at index 0 takes the key "tabSett0", the one at index 3
    // "tabSett3". Another tab also needs the count of 4 raised, in the loop below and in
    // fWorkLang.
    tabSett->addTab(tabRows, QString());
    tabSett->addTab(tabShed, QString());
    tabSett->addTab(tabGene, QString());
    tabSett->addTab(tabSave, QString());
    for (int i = 0; i < 4; ++i)
        tabSett->setTabText(i,
                            plainButtonText(w->fL(QStringLiteral("tabSett") + QString::number(i))));

    // The buttons are for the mouse: with the keyboard focus a button would take the show's
    // keys (Space presses it, the arrows move the choice of a group), so the focus stays
    // with the window or a number box, which hand those keys on to the show.
    const QList<QAbstractButton *> buttons = findChildren<QAbstractButton *>();
    // This has to follow the filling of the pages and addTab; a button made later would keep Qt's
    // own focus policy.
    for (QAbstractButton *b : buttons)
        b->setFocusPolicy(Qt::NoFocus);
    // The tab bar is a widget of its own inside the tab widget and needs the same setting, or a
    // click on a tab would give it the focus and the arrows would change tabs.
    tabSett->setFocusPolicy(Qt::NoFocus);
    tabSett->tabBar()->setFocusPolicy(Qt::NoFocus);
    setFocusPolicy(Qt::StrongFocus);
    // Whatever control has the focus, the keypad, Space and the arrows step the show.
    forwardShowKeys(this, parWin);
    // An explicit hide also keeps the window from appearing together with a parent that is shown
    // later.
    hide();
}

// ------------------------------------------------------------------------ control makers

QLabel *diaSettSkin::caption(QWidget *parent, const QString &key, int x, int y, int minWidth)
{
    // The key serves three times: as the object name, as the property fWorkLang looks for, and to
    // fetch the first text.
    auto *l = new QLabel(parent);
    l->setObjectName(key);
    l->setProperty(kLangKey, key);
    l->setTextFormat(Qt::PlainText);
    l->setText(w->fL(key));
    // adjustSize does not go below the minimum: with 70, a text 50 pixels wide gives a label of
    // 70, and one of 120 pixels a label of 120. The label grows to the right, as its position
    // stays.
    l->setMinimumWidth(minWidth);
    l->move(x, y);
    l->adjustSize();
    // Tells fWorkLang to run adjustSize again after it has changed the text.
    l->setProperty(kFitText, true);
    return l;
}

// The object name and the language key are separate, so two buttons can share one text. The caller
// connects the returned button; the parent owns it.
QPushButton *diaSettSkin::pushButton(QWidget *parent, const QString &name, const QString &key,
                                     const QString &iconName, int x, int y, bool withText)
{
    auto *b = new QPushButton(icon(iconName), QString(), parent);
    b->setObjectName(name);
    b->setProperty(kLangKey, key);
    b->setIconSize(QSize(16, 16));
    if (withText) {
        // The leading space keeps the text off the icon. fWorkLang puts the same space in front,
        // so the two places must be changed together.
        b->setText(QStringLiteral(" ") + plainButtonText(w->fL(key)));
        b->move(x, y);
        b->adjustSize();
        b->setProperty(kFitText, true);
    } else {
        // An icon alone: the text names it in the tool tip.
        b->setProperty(kTipOnly, true);
        b->setToolTip(plainToolTip(w->fL(key)));
        // The size is fixed here and kFitText is left unset, so a change of language does not
        // resize the button.
        b->setGeometry(x, y, 40, 20);
        b->setStyleSheet(withToolTipRule(QStringLiteral("QPushButton {width:34px;}")));
    }
    return b;
}

// The command is connected by the caller, who also turns auto-repeat off where holding the button
// down must not run the command again.
butToolX *diaSettSkin::toolButton(QWidget *parent, const QString &name, const QString &key,
                                  const QString &iconName, int x, int y)
{
    auto *b = new butToolX(parent);
    b->setObjectName(name);
    b->setProperty(kLangKey, key);
    b->setIcon(icon(iconName));
    b->setText(plainButtonText(w->fL(key))); // shown as the tool tip
    b->move(x, y);
    return b;
}

// The key is also the object name. Which buttons exclude each other is decided by the caller
// through the parent or a button group.
QRadioButton *diaSettSkin::radioButton(QWidget *parent, const QString &key, int x, int y)
{
    auto *r = new QRadioButton(plainButtonText(w->fL(key)), parent);
    r->setObjectName(key);
    r->setProperty(kLangKey, key);
    r->move(x, y);
    r->adjustSize();
    r->setProperty(kFitText, true);
    return r;
}

// A line is an empty label with a background colour. It carries no language key, so fWorkLang
// passes over it.
QLabel *diaSettSkin::separator(QWidget *parent, int x, int y, int width, int height)
{
    auto *l = new QLabel(parent);
    l->setStyleSheet(QStringLiteral("background-color:#333333;"));
    l->setGeometry(x, y, width, height);
    return l;
}

// ------------------------------------------------------------------------ Display tab

void diaSettSkin::fCreaRows()
{
    // The tab has two bands, split by a line at y 110: captions at y 10 with their groups at y 30,
    // then captions at 120 with groups at 140. A group has the x of its caption, and the positions
    // of the controls in it count from the group's own corner.
    QWidget *p = tabRows;
    const auto group = [p](int width, int height, int x, int y) {
        return new grpSkin(p, width, height, x, y);
    };

    caption(p, QStringLiteral("texRowsFram"), 10, 10);
    caption(p, QStringLiteral("texRowsLoca"), 105, 10);
    caption(p, QStringLiteral("texRowsDime"), 205, 10);
    caption(p, QStringLiteral("texRowsSpac"), 305, 10);
    caption(p, QStringLiteral("texRowsBack"), 405, 10);
    caption(p, QStringLiteral("labWindBack"), 600, 10);

    grpSkin *loca = group(75, 70, 105, 30);
    // The name is both object name and language key. The connection keeps the slot pointer and not
    // this lambda, so the captured references are used only while the tab is being built.
    const auto move = [&](const char *name, const char *file, int x, int y,
                          void (winMain::*slot)()) {
        butToolX *b =
            toolButton(loca, QLatin1String(name), QLatin1String(name), QLatin1String(file), x, y);
        connect(b, &QToolButton::clicked, w, slot);
    };
    // The five buttons form a cross around the centre at 29, 27, with each arrow 20 pixels away
    // from it.
    move("butLocaUpup", "Kivra_xupx.png", 29, 7, &winMain::fRowsLocU);
    move("butLocaLeft", "Kivra_xlef.png", 9, 27, &winMain::fRowsLocL);
    move("butLocaCent", "Kivra_cent.png", 29, 27, &winMain::fRowsLocC);
    move("butLocaRigh", "Kivra_xrig.png", 49, 27, &winMain::fRowsLocR);
    move("butLocaDown", "Kivra_xdow.png", 29, 47, &winMain::fRowsLocD);
    // The centre mark stays until pressed again; repeating would make it blink.
    loca->findChild<butToolX *>(QStringLiteral("butLocaCent"))->setAutoRepeat(false);

    grpSkin *dime = group(75, 70, 205, 30);
    // These short marks have no language key and stay the same in every language.
    const auto fixedLabel = [](QWidget *parent, const QString &text, int x, int y) {
        auto *l = new QLabel(text, parent);
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        l->setGeometry(x, y, 20, 20); // as high as the box beside it
        l->setStyleSheet(QStringLiteral("background-color:transparent;"));
        return l;
    };
    // After the position come the lowest value, the highest, the step and the start value. The
    // width starts at its maximum; fReadOut replaces that with the actual width once fraRows
    // exists.
    spiRowsDimH =
        new butSpin(dime, 6, 7, w->objRowsWidt.mini, w->objRowsWidt.maxi, 2, w->objRowsWidt.maxi);
    spiRowsDimH->setObjectName(QStringLiteral("spiRowsDimH"));
    spiRowsDimH->setFixedSize(46, 20);
    // The start value goes in with the constructor, before the signal is connected, so building
    // the tab does not change the show.
    connect(spiRowsDimH, &QSpinBox::valueChanged, w, &winMain::fRowsDimH);
    fixedLabel(dime, QStringLiteral("H."), 54, 7);
    // Height, spacing, rotation and outline here belong to objRow0, the same values as column 0 of
    // the Advanced tab; fReadOut writes both places.
    spiRowsDimV =
        new butSpin(dime, 6, 32, w->objRowsHeig.mini, w->objRowsHeig.maxi, 1, w->objRowsHeig.val0);
    spiRowsDimV->setObjectName(QStringLiteral("spiRowsDimV"));
    spiRowsDimV->setFixedSize(46, 20);
    connect(spiRowsDimV, &QSpinBox::valueChanged, w, &winMain::fRowsDimV);
    fixedLabel(dime, QStringLiteral("V."), 54, 32);

    grpSkin *spac = group(75, 40, 305, 30);
    spiRowsSpac =
        new butSpin(spac, 6, 7, w->objRowsSpac.mini, w->objRowsSpac.maxi, 1, w->objRowsSpac.val0);
    spiRowsSpac->setObjectName(QStringLiteral("spiRowsSpac"));
    spiRowsSpac->setFixedSize(46, 20);
    connect(spiRowsSpac, &QSpinBox::valueChanged, w, &winMain::fRowsSpac);

    grpSkin *back = group(75, 40, 405, 30);
    connect(pushButton(back, QStringLiteral("butTextBack"), QStringLiteral("butTextBack"),
                       QStringLiteral("Kivra_colo.png"), 3, 3),
            &QPushButton::clicked, w, &winMain::fRowsBack);
    grpSkin *wind = group(75, 40, 600, 30);
    connect(pushButton(wind, QStringLiteral("butWindBack"), QStringLiteral("butWindBack"),
                       QStringLiteral("Kivra_colo.png"), 3, 3),
            &QPushButton::clicked, w, &winMain::fWindBackDial);

    separator(p, 10, 110, 665, 1)->setObjectName(QStringLiteral("labSettLin1"));

    caption(p, QStringLiteral("texRowsText"), 10, 120);
    caption(p, QStringLiteral("labTextFont"), 105, 120);
    caption(p, QStringLiteral("labRowsOutl"), 205, 120);
    caption(p, QStringLiteral("texRowsRota"), 305, 120);
    caption(p, QStringLiteral("labTextAliH"), 405, 120, 80);
    caption(p, QStringLiteral("labTextAliV"), 505, 120, 80);

    grpSkin *font = group(75, 70, 105, 140);
    connect(pushButton(font, QStringLiteral("butFont"), QStringLiteral("butFont"),
                       QStringLiteral("Kivra_font.png"), 3, 4),
            &QPushButton::clicked, w, &winMain::fRowsFont);
    connect(pushButton(font, QStringLiteral("butTextColo"), QStringLiteral("butTextColo"),
                       QStringLiteral("Kivra_colo.png"), 3, 28),
            &QPushButton::clicked, w, &winMain::fRowsColo);

    grpSkin *outl = group(75, 70, 205, 140);
    spiRowsOutl =
        new butSpin(outl, 6, 7, w->objRowsOutl.mini, w->objRowsOutl.maxi, 1, w->objRowsOutl.val0);
    spiRowsOutl->setObjectName(QStringLiteral("spiRowsOutl"));
    spiRowsOutl->setFixedSize(46, 20);
    connect(spiRowsOutl, &QSpinBox::valueChanged, w, &winMain::fRowsOutlThik);
    connect(pushButton(outl, QStringLiteral("butRowsOutl"), QStringLiteral("butRowsOutl"),
                       QStringLiteral("Kivra_colo.png"), 3, 28),
            &QPushButton::clicked, w, &winMain::fRowsOutl);

    grpSkin *rota = group(75, 40, 305, 140);
    spiRowsRota = new butDspi(rota, 6, 7, w->objRowsRota.dmin, w->objRowsRota.dmax,
                              w->objRowsRota.dstp, w->objRowsRota.dbas, 1);
    spiRowsRota->setObjectName(QStringLiteral("spiRowsRota"));
    // The suffix is only displayed: value() and valueChanged still carry the bare number.
    spiRowsRota->setSuffix(QStringLiteral("\u00b0"));
    spiRowsRota->setFixedSize(60, 20);
    connect(spiRowsRota, &QDoubleSpinBox::valueChanged, w, &winMain::fRowsRota);

    // The alignment buttons are plain commands without a checked state, so fReadOut has nothing to
    // write into them.
    const auto align = [&](QWidget *g, const char *name, const char *file, int x,
                           void (winMain::*slot)()) {
        butToolX *b =
            toolButton(g, QLatin1String(name), QLatin1String(name), QLatin1String(file), x, 7);
        b->setAutoRepeat(false); // one press sets the alignment once
        connect(b, &QToolButton::clicked, w, slot);
    };
    grpSkin *aliH = group(75, 40, 405, 140);
    align(aliH, "butHoriLeft", "Kivra_hori_left.png", 7, &winMain::fRowsHoriLef0);
    align(aliH, "butHoriCent", "Kivra_hori_cent.png", 29, &winMain::fRowsHoriCen0);
    align(aliH, "butHoriRigh", "Kivra_hori_righ.png", 51, &winMain::fRowsHoriRig0);
    grpSkin *aliV = group(75, 40, 505, 140);
    align(aliV, "butVertTopy", "Kivra_vert_topy.png", 7, &winMain::fRowsVertTop0);
    align(aliV, "butVertCent", "Kivra_vert_cent.png", 29, &winMain::fRowsVertCen0);
    align(aliV, "butVertBott", "Kivra_vert_bott.png", 51, &winMain::fRowsVertBot0);

    // The label has no language key, so the word and the number stay as they are when the language
    // changes.
    auto *vers = new QLabel(QStringLiteral("Version ") + w->gVers, p);
    vers->setObjectName(QStringLiteral("labVers"));
    vers->setTextFormat(Qt::PlainText);
    vers->setAlignment(Qt::AlignCenter);
    vers->setGeometry(600, 217, 75, 25);
    vers->setStyleSheet(QStringLiteral("color:#0055aa;border:1px solid #0055aa;"));
}

// ------------------------------------------------------------------------ read-out

void diaSettSkin::fReadOut()
{
    const winMain::objRows *rows[] = {&w->objRow0, &w->objRow1, &w->objRow2, &w->objRow3,
                                      &w->objRow4};
    // Before the text frame exists there is no width to show, and the box keeps its value.
    if (w->fraRows)
        showValue(spiRowsDimH, w->fraRows->iW);
    showValue(spiRowsDimV, rows[0]->heig);
    showValue(spiRowsSpac, rows[0]->spac);
    showValue(spiRowsRota, rows[0]->rota);
    showValue(spiRowsOutl, rows[0]->outl);
    // Row 0 holds the values for all lines, rows 1 to 4 those of the single lines. The two tests
    // follow the arrays: at n = 4 there is no spacing box, as spiShedSpa ends at index 3, and at n
    // = 0 there is no show button.
    for (int n = 0; n <= 4; ++n) {
        showValue(spiShedHei[n], rows[n]->heig);
        if (n <= 3)
            showValue(spiShedSpa[n], rows[n]->spac);
        showValue(spiShedRot[n], rows[n]->rota);
        showValue(spiShedOut[n], rows[n]->outl);
        if (n >= 1)
            check(radShedSho[n], rows[n]->show);
    }
    check(radShedStat, w->gShedStat);
    check(radGridDark, w->gGridColoDark);
    check(radGridWhit, !w->gGridColoDark);
    // Only 1 means the other language; any other value counts as English. Going from 0 to 1, the
    // first call is refused by the exclusive group and the second one moves the choice; going
    // back, the first call already does it.
    check(radLangEngl, w->gLang != 1);
    check(radLangOthe, w->gLang == 1);
    check(chkSecoText, w->gSecoText);
    check(chkSecoItal, w->gSecoItal);
    showValue(spiJumpBase, w->gJumpBase);
    check(chkCueBlind, w->gCueBlind);
    check(chkBlankStep, w->gBlankStep);
    check(chkRemoteKeys, w->gRemoteKeys);
    check(chkOscOn, w->gOscOn);
    showValue(spiOscPort, w->gOscPort);
    // A line edit has text() instead of value(), so showValue does not fit. setText would put the
    // cursor at the end, which is why a field that already holds the text is left alone.
    for (auto [edit, text] :
         {std::pair {ediOscListen, w->gOscListen}, std::pair {ediOscAllow, w->gOscAllow},
          std::pair {ediOscFeedback, w->gOscFeedback}}) {
        if (edit && edit->text() != text) {
            const QSignalBlocker block(edit);
            edit->setText(text);
        }
    }
    // The list is rebuilt at each read-out. That also brings its "automatic" entry into the
    // current language, since the box has no language key for fWorkLang to find.
    fScreList();
}

void diaSettSkin::fStatShow(const QStringList &texts)
{
    // The count matches the size of labStat. A list of 5 texts fills labels 0 to 4 and empties 5
    // to 11; texts beyond the twelfth are ignored.
    for (int i = 0; i < 12; ++i) {
        if (labStat[i])
            labStat[i]->setText(i < texts.size() ? texts.at(i) : QString());
    }
}

void diaSettSkin::fAdapt()
{
    // The colour in a widget's own style sheet holds for the disabled state too, so greying needs
    // a second sheet beside setEnabled.
    const auto loadButton = [](QPushButton *b, bool usable) {
        if (!b)
            return;
        b->setEnabled(usable);
        b->setStyleSheet(withToolTipRule(
            usable ? QStringLiteral("background-color:transparent;color:#ffffff;border:none;")
                   : QStringLiteral("background-color:transparent;color:#555555;border:none;")));
    };
    loadButton(butSettLoaG, w->gSettGene);
    loadButton(butSettLoaF, w->gSettFile);
    // Without a title file there is nowhere to save its settings: greyed, as in the exit
    // dialog, rather than a press that does nothing.
    loadButton(butSettSavF, !w->fConfPath(2).isEmpty());
    if (labJumpBase)
        labJumpBase->setVisible(w->gSrtx);
    if (spiJumpBase)
        spiJumpBase->setVisible(w->gSrtx);

    // The language file may be put beside the show after start-up; the language in use
    // stays selectable whatever happened to its file.
    if (radLangOthe) {
        // With gLang at 1 the file is not looked for at all; with English in use and no file the
        // button is disabled.
        const bool usable =
            w->gLang == 1 || otherLanguageFileExists(QStringLiteral("Kivra_Lang.txt"));
        radLangOthe->setEnabled(usable);
        // An empty sheet takes the greyed look off again, and the button falls back to the styles
        // of the widgets around it.
        radLangOthe->setStyleSheet(usable ? QString() : withToolTipRule(w->gExplDisa));
    }
}

// ------------------------------------------------------------------------ language

void diaSettSkin::fWorkLang()
{
    // The controller's table must already hold the new language when this runs. The title and the
    // tab names are set by hand because the loop below finds only widgets with a language key.
    labTitl->setText(w->fL(QStringLiteral("diaSett")));
    for (int i = 0; i < 4; ++i)
        tabSett->setTabText(i,
                            plainButtonText(w->fL(QStringLiteral("tabSett") + QString::number(i))));

    const QList<QWidget *> controls = findChildren<QWidget *>();
    for (QWidget *c : controls) {
        // A widget without the property gives an empty string and is left alone, as is the
        // "English" button, whose key was taken away.
        const QString key = c->property(kLangKey).toString();
        if (key.isEmpty())
            continue;
        const QString text = w->fL(key);
        // The order of the casts matters: butToolX and QPushButton are abstract buttons too, so
        // they must be tried before the general case, which is left with radio buttons and check
        // boxes.
        if (auto *b = qobject_cast<butToolX *>(c)) {
            b->setText(plainButtonText(text));
        } else if (auto *b = qobject_cast<QPushButton *>(c)) {
            if (b->property(kTipOnly).toBool())
                b->setToolTip(plainToolTip(text));
            else
                b->setText(QStringLiteral(" ") + plainButtonText(text));
        } else if (auto *b = qobject_cast<QAbstractButton *>(c)) {
            b->setText(plainButtonText(text));
        } else if (auto *l = qobject_cast<QLabel *>(c)) {
            l->setText(text);
        }
        // A longer text than the one it was built with is never cut off.
        if (c->property(kFitText).toBool())
            c->adjustSize();
    }
    // The other language is called by its own name once its file has been read, and keeps
    // that name when English is back.
    if (w->gLang == 1 && !w->gLangName.isEmpty())
        sOtherName = w->gLangName;
    // This must come after the loop, which has just given the button the table's text again.
    if (radLangOthe && !sOtherName.isEmpty()) {
        radLangOthe->setText(plainButtonText(sOtherName));
        radLangOthe->adjustSize();
    }
}
