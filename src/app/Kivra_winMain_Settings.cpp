// Settings files: the built-in defaults, the general settings in the home sub-folder and
// the settings beside a title file. The core reads and writes the files; here the state is
// copied into plain values, and what a file held is copied back and brought onto the
// screen. Also the choice of settings on opening a title file, and the Save / Load
// operations of the settings window with the reset that precedes a load.
#include "Kivra_diaButt.h"
#include "Kivra_diaGrid.h"
#include "Kivra_diaSett.h"
#include "Kivra_diaSkin.h"
#include "Kivra_menuSkin.h"
#include "Kivra_rowSkin.h"
#include "Kivra_toolTip.h"
#include "Kivra_winMain.h"

#include "SettingsFile.h"

#include <QDir>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <tuple>

namespace {

// A problem is shown on one line of a message box: a long value read from a file is cut
// there (never in the file), and a "|" would start a new line. The problem texts quote at
// most a few dozen characters of the file, so a whole problem fits.
constexpr int boxLineLength = 160;

QString boxLine(QString text)
{
    text.replace(QLatin1Char('|'), QChar(0x00A6));
    if (text.size() > boxLineLength)
        text = text.left(boxLineLength - 1) + QChar(0x2026);
    return text;
}

// A long path keeps its end, which names the file.
QString boxPath(QString path)
{
    path.replace(QLatin1Char('|'), QChar(0x00A6));
    if (path.size() > boxLineLength)
        path = QChar(0x2026) + path.right(boxLineLength - 1);
    return path;
}

SettingsFrame frameOf(int x, int y, int w, int h)
{
    SettingsFrame f;
    f.x = x;
    f.y = y;
    f.width = w;
    f.height = h;
    return f;
}

} // namespace

// ------------------------------------------------------------------------ files and values

QString winMain::fConfPath(int iConf) const
{
    switch (iConf) {
    case 0:
        return QStringLiteral(":/Help/Kivra_Default.cfg");
    case 1:
        return gHome + QStringLiteral("kivra.cfg");
    case 2:
        // Never the title file itself, and nothing while no title file is loaded.
        return settingsPathFor(gFile);
    default:
        return QString();
    }
}

SettingsValues winMain::fConfValues() const
{
    SettingsValues v;
    v.centreX = gRowsHcen;
    v.centreY = gRowsVcen;
    if (diaGrid) {
        {
            const QPoint at = fScreToFile(QPoint(diaGrid->iX, diaGrid->iY), false);
            v.grid = frameOf(at.x(), at.y(), diaGrid->iW, diaGrid->iH);
        }
        v.menuLink = diaGrid->bLink;
    }
    v.gridFont = gGridFont;
    v.jumpStep = gJumpBase;
    v.language = gLang;
    if (fraMenu) {
        const QPoint at = fScreToFile(QPoint(fraMenu->iX, fraMenu->iY), false);
        v.menu = frameOf(at.x(), at.y(), fraMenu->iW, fraMenu->iH);
    }
    const objRows *rows[] = {&objRow0, &objRow1, &objRow2, &objRow3, &objRow4};
    for (int n = 0; n <= 4; ++n) {
        const objRows &r = *rows[n];
        SettingsLine &l = v.lines[size_t(n)];
        l.back = r.colB;
        l.text = r.colF;
        l.outline = r.colO;
        l.font = r.font;
        l.shown = r.show;
        l.height = r.heig;
        l.spacing = r.spac;
        l.horizontal = r.hori;
        l.vertical = r.vert;
        l.outlineWidth = r.outl;
        l.width = r.widt;
        l.x = r.x;
        l.y = r.y;
        l.rotation = r.rota;
    }
    v.linesHeight = objRowsHeig.valu;
    v.linesCount = objRowsNumb.valu;
    v.linesSpacing = objRowsSpac.valu;
    if (fraRows) {
        const QPoint at = fScreToFile(QPoint(fraRows->iX, fraRows->iY), true);
        v.display = frameOf(at.x(), at.y(), fraRows->iW, fraRows->iH);
    }
    v.secondLineItalic = gSecoItal;
    v.secondLineText = gSecoText;
    v.screen = QColor(gWindBack);
    v.cueBlind = gCueBlind;
    v.blankBetween = gBlankStep;
    v.remoteKeys = gRemoteKeys;
    v.oscOn = gOscOn;
    v.oscPort = gOscPort;
    v.oscListen = gOscListen;
    v.oscAllow = gOscAllow;
    v.oscFeedback = gOscFeedback;
    v.feedOn = gFeedOn;
    v.feedPort = gFeedPort;
    v.feedAddress = gFeedAddr;
    v.feedMaxDevices = gFeedMaxi;
    v.brokerHost = gMqttHost;
    v.brokerPort = gMqttPort;
    v.brokerPrefix = gMqttPrfx;
    v.brokerUser = gMqttUser;
    v.audienceScreen = gScreAudi;
    v.operatorView = gViewShow;
    return v;
}

SettingsReadContext winMain::fConfContext() const
{
    SettingsReadContext c;
    c.screen.width = fScreAudiRect().width();
    c.screen.height = fScreAudiRect().height();
    if (gScrePlan.severalScreens()) {
        c.operatorScreen.width = fScreOperRect().width();
        c.operatorScreen.height = fScreOperRect().height();
    }
    c.systemFamily = gSystFontFami;
    c.currentBack = QColor(gRowsBack);
    c.currentText = QColor(gRowsColo);
    c.currentOutline = QColor(gOutlColo);
    return c;
}

// Only the keys the file held are taken, each into what it feeds: a key the file lacks
// leaves its state alone, including the heights a hidden line remembers.
void winMain::fConfTake(const SettingsValues &v, const QList<int> &keysRead)
{
    const QList<SettingKey> &keys = settingsKeys();
    QRadioButton *toggles[] = {nullptr, radShedSho1, radShedSho2, radShedSho3, radShedSho4};
    const QFont gridFontBefore = gGridFont;
    bool oscRead = false;
    const QStringList oscBefore = {QString::number(gOscOn), QString::number(gOscPort), gOscListen,
                                   gOscAllow, gOscFeedback};
    const auto feedBefore = std::make_tuple(gFeedOn, gFeedPort, gFeedAddr, gFeedMaxi);
    const auto brokerBefore = std::make_tuple(gMqttHost, gMqttPort, gMqttUser);

    for (int index : keysRead) {
        const SettingKey &key = keys.at(index);
        const int n = qBound(0, key.line, 4);
        objRows &r = fRowsLine(n);
        const SettingsLine &l = v.lines[size_t(n)];
        switch (key.target) {
        case SettingTarget::DisplayCentreX:
        case SettingTarget::DisplayCentreY:
            break; // recomputed from the display frame
        case SettingTarget::GridHeight:
            diaGrid->iH = v.grid.height;
            break;
        case SettingTarget::GridWidth:
            diaGrid->iW = v.grid.width;
            break;
        case SettingTarget::GridLeft:
            diaGrid->iX = v.grid.x;
            break;
        case SettingTarget::GridTop:
            diaGrid->iY = v.grid.y;
            break;
        case SettingTarget::GridFontFamily:
            gGridFont.setFamily(v.gridFont.family());
            break;
        case SettingTarget::GridFontSize:
            gGridFont.setPointSize(v.gridFont.pointSize());
            break;
        case SettingTarget::JumpStep:
            fJumpBase(v.jumpStep);
            break;
        case SettingTarget::Language:
            gLang = v.language;
            break;
        case SettingTarget::MenuLink:
            diaGrid->bLink = v.menuLink;
            diaGrid->fMenuLinkSync();
            if (butGridLink)
                butGridLink->setIcon(QPixmap(v.menuLink
                                                 ? QStringLiteral(":/Imag/Kivra_link_none.png")
                                                 : QStringLiteral(":/Imag/Kivra_link_done.png")));
            break;
        case SettingTarget::MenuHeight:
            fraMenu->iH = v.menu.height;
            break;
        case SettingTarget::MenuWidth:
            fraMenu->iW = v.menu.width;
            break;
        case SettingTarget::MenuLeft:
            fraMenu->iX = v.menu.x;
            break;
        case SettingTarget::MenuTop:
            fraMenu->iY = v.menu.y;
            break;
        case SettingTarget::LineBackColour:
            r.colB = l.back;
            break;
        case SettingTarget::LineFontItalic:
            r.font.setItalic(l.font.italic());
            break;
        case SettingTarget::LineFontFamily:
            r.font.setFamily(l.font.family());
            break;
        case SettingTarget::LineFontSize:
            r.font.setPointSize(l.font.pointSize());
            break;
        case SettingTarget::LineFontWeight:
            r.font.setWeight(l.font.weight()); // converted from the file's scale by the core
            break;
        case SettingTarget::LineHeight:
            r.heig = l.height;
            r.savH = l.height;
            break;
        case SettingTarget::LineHorizontal:
            r.hori = l.horizontal;
            break;
        case SettingTarget::LineOutline:
            r.outl = l.outlineWidth;
            break;
        case SettingTarget::LineOutlineColour:
            r.colO = l.outline;
            break;
        case SettingTarget::LineRotation:
            r.rota = l.rotation;
            break;
        case SettingTarget::LineShown:
            r.show = l.shown;
            if (QRadioButton *toggle = toggles[n]) {
                const QSignalBlocker block(toggle);
                toggle->setChecked(l.shown);
            }
            break;
        case SettingTarget::LineSpacing:
            r.spac = l.spacing;
            r.savS = l.spacing;
            break;
        case SettingTarget::LineTextColour:
            r.colF = l.text;
            break;
        case SettingTarget::LineVertical:
            r.vert = l.vertical;
            break;
        case SettingTarget::LineWidth:
            r.widt = l.width;
            break;
        case SettingTarget::LineLeft:
            r.x = l.x;
            break;
        case SettingTarget::LineTop:
            r.y = l.y;
            break;
        case SettingTarget::LinesHeight:
            objRowsHeig.valu = v.linesHeight;
            break;
        case SettingTarget::LinesCount:
            objRowsNumb.valu = v.linesCount;
            break;
        case SettingTarget::LinesSpacing:
            objRowsSpac.valu = v.linesSpacing;
            break;
        case SettingTarget::DisplayHeight:
            fraRows->iH = v.display.height;
            break;
        case SettingTarget::DisplayWidth:
            fraRows->iW = v.display.width;
            break;
        case SettingTarget::DisplayLeft:
            fraRows->iX = v.display.x;
            break;
        case SettingTarget::DisplayTop:
            fraRows->iY = v.display.y;
            break;
        case SettingTarget::SecondLineItalic:
            gSecoItal = v.secondLineItalic;
            break;
        case SettingTarget::SecondLineText:
            gSecoText = v.secondLineText;
            break;
        case SettingTarget::ScreenColour:
            gWindBack = v.screen.name(QColor::HexRgb);
            break;
        case SettingTarget::CueBlind:
            gCueBlind = v.cueBlind;
            fCueSync();
            break;
        case SettingTarget::BlankBetween:
            gBlankStep = v.blankBetween;
            break;
        case SettingTarget::RemoteKeys:
            gRemoteKeys = v.remoteKeys;
            break;
        case SettingTarget::OscOn:
            oscRead = true;
            gOscOn = v.oscOn;
            break;
        case SettingTarget::OscPort:
            oscRead = true;
            gOscPort = v.oscPort;
            break;
        case SettingTarget::OscListen:
            oscRead = true;
            gOscListen = v.oscListen;
            break;
        case SettingTarget::OscAllow:
            oscRead = true;
            gOscAllow = v.oscAllow;
            break;
        case SettingTarget::OscFeedback:
            oscRead = true;
            gOscFeedback = v.oscFeedback;
            break;
        case SettingTarget::FeedOn:
            gFeedOn = v.feedOn;
            break;
        case SettingTarget::FeedPort:
            gFeedPort = v.feedPort;
            break;
        case SettingTarget::FeedAddress:
            gFeedAddr = v.feedAddress;
            break;
        case SettingTarget::FeedMaxDevices:
            gFeedMaxi = v.feedMaxDevices;
            break;
        case SettingTarget::BrokerHost:
            gMqttHost = v.brokerHost;
            break;
        case SettingTarget::BrokerPort:
            gMqttPort = v.brokerPort;
            break;
        case SettingTarget::BrokerPrefix:
            gMqttPrfx = v.brokerPrefix;
            break;
        case SettingTarget::BrokerUser:
            gMqttUser = v.brokerUser;
            break;
        case SettingTarget::AudienceScreen:
            gScreAudi = v.audienceScreen;
            // Before the places below are put on their screens.
            fScreAdopt(fScrePlan());
            break;
        case SettingTarget::OperatorView:
            gViewShow = v.operatorView;
            break;
        }
    }

    // A frame whose size was read may have been moved back onto the screen by the reader,
    // though the file held no position for it: the place the reader gave is taken.
    bool sized[3] = {false, false, false}; // grid, bar, display
    for (int index : keysRead) {
        switch (keys.at(index).target) {
        case SettingTarget::GridHeight:
        case SettingTarget::GridWidth:
            sized[0] = true;
            break;
        case SettingTarget::MenuHeight:
        case SettingTarget::MenuWidth:
            sized[1] = true;
            break;
        case SettingTarget::DisplayHeight:
        case SettingTarget::DisplayWidth:
            sized[2] = true;
            break;
        default:
            break;
        }
    }
    if (sized[0]) {
        diaGrid->iX = v.grid.x;
        diaGrid->iY = v.grid.y;
    }
    if (sized[1]) {
        fraMenu->iX = v.menu.x;
        fraMenu->iY = v.menu.y;
    }
    if (sized[2]) {
        fraRows->iX = v.display.x;
        fraRows->iY = v.display.y;
    }
    // The file's places are on the frames' own screens (the same as the background's with
    // one screen).
    if (gScrePlan.severalScreens()) {
        for (int index : keysRead) {
            const SettingTarget t = keys.at(index).target;
            sized[0] = sized[0] || t == SettingTarget::GridLeft || t == SettingTarget::GridTop;
            sized[1] = sized[1] || t == SettingTarget::MenuLeft || t == SettingTarget::MenuTop;
            sized[2] =
                sized[2] || t == SettingTarget::DisplayLeft || t == SettingTarget::DisplayTop;
        }
        const auto shift = [this](int &x, int &y, bool display) {
            const QPoint p = fScreFromFile(QPoint(x, y), display);
            x = p.x();
            y = p.y();
        };
        if (sized[0])
            shift(diaGrid->iX, diaGrid->iY, false);
        if (sized[1])
            shift(fraMenu->iX, fraMenu->iY, false);
        if (sized[2])
            shift(fraRows->iX, fraRows->iY, true);
    }

    // The grid's row height follows its font, and loaded titles are measured again in it.
    if (gGridFont != gridFontBefore)
        fGridFontSize();
    // Show control listens anew only when its settings changed.
    if (oscRead
        && oscBefore
               != QStringList {QString::number(gOscOn), QString::number(gOscPort), gOscListen,
                               gOscAllow, gOscFeedback})
        fOscStart();
    // The feed follows its settings once it has been started.
    if (gFeedReady && feedBefore != std::make_tuple(gFeedOn, gFeedPort, gFeedAddr, gFeedMaxi))
        fFeedStart(0);
    if (gFeedReady && brokerBefore != std::make_tuple(gMqttHost, gMqttPort, gMqttUser))
        fFeedBroker(QString(), 0);
}

// ------------------------------------------------------------------------ reading

bool winMain::fConfRead()
{
    const QString path = fConfPath(gConf);
    if (path.isEmpty())
        return false; // per-file settings without a title file: there is no such file
    SettingsValues values = fConfValues();
    const SettingsReadOutcome outcome = readSettingsFile(path, fConfContext(), values);
    if (!outcome.error.isEmpty()) {
        messSkin box;
        box.fMess(this, fraMenu,
                  fL(QStringLiteral("FileProbWarnMess")) + QLatin1Char('|') + boxPath(path)
                      + QLatin1Char('|') + boxLine(outcome.error),
                  fL(QStringLiteral("butOkOk")), QString());
        return false;
    }
    fConfTake(values, outcome.keysRead);
    fConfSprd();
    fConfProb(path, outcome);
    return true;
}

// What a file held that could not be used is shown once it is read: the heading, the file
// and every problem on a line of its own. Past the reader's limit of problems, one last
// line counts the others and names the lines of the file they stand on.
void winMain::fConfProb(const QString &sPath, const SettingsReadOutcome &outcome)
{
    if (outcome.problems.isEmpty())
        return;
    QStringList lines {fL(QStringLiteral("msgConfReadProb")), boxPath(sPath)};
    const QStringList problems =
        settingsProblemLines(outcome, fL(QStringLiteral("msgConfProbRest")));
    for (const QString &line : problems)
        lines << boxLine(line);
    messSkin box;
    box.fMess(this, fraMenu, lines.join(QLatin1Char('|')), fL(QStringLiteral("butOkOk")),
              QString());
}

void winMain::fConfSprd()
{
    // The texts follow the language read, whichever way it changed: a load of the default
    // settings brings English back as well.
    if (diaSett)
        diaSett->fReadOut();
    if (gLang != gLangShow)
        fLAll();
    if (!gLogo)
        fWindBack();
    gRowsFont = objRow0.font;

    // A line a file hides takes no label on the screen.
    QLabel *labels[] = {texRow1, texRow2, texRow3, texRow4};
    for (int n = 1; n <= 4; ++n) {
        if (labels[n - 1])
            labels[n - 1]->setVisible(fRowsLine(n).show);
    }
    // The frame keeps the top and left the file gave it, at the size its lines take.
    fRowsBound();
    fRowsFramCent();
    fRowsAdapt();

    fraMenu->move(fraMenu->iX, fraMenu->iY);

    // The frame keeps its own limits; its fields say what it really is.
    diaGrid->iW = qBound(diaGrid->minimumWidth(), diaGrid->iW, diaGrid->maximumWidth());
    diaGrid->iH = qBound(diaGrid->minimumHeight(), diaGrid->iH, diaGrid->maximumHeight());
    diaGrid->setGeometry(diaGrid->iX, diaGrid->iY, diaGrid->iW, diaGrid->iH);
    diaGrid->fGridSizeBord();
}

void winMain::fConfSeen()
{
    // A folder, a device or a pipe of that name is never offered.
    gSettGene = settingsFileOffered(fConfPath(1));
    gSettFile = settingsFileOffered(fConfPath(2));
    fSettAdapt();
}

// ------------------------------------------------------------------------ writing

bool winMain::fConfWritFile(QString &sPath, QString &sReason)
{
    sPath = (gConf == 1 || gConf == 2) ? fConfPath(gConf) : QString();
    if (gConf == 1)
        QDir().mkpath(gHome); // the home sub-folder may have gone since start-up
    sReason = writeSettingsFile(sPath, fConfValues(), gConf == 2 ? gFile : QString());
    if (!sReason.isEmpty())
        return false;
    if (gConf == 1)
        gSettGene = true;
    else
        gSettFile = true;
    fSettAdapt();
    return true;
}

bool winMain::fConfWrit()
{
    QString path;
    QString reason;
    messSkin box;
    if (!fConfWritFile(path, reason)) {
        box.fMess(this, fraMenu,
                  fL(QStringLiteral("FileProbWritMess")) + QLatin1Char('|') + boxPath(path)
                      + QLatin1Char('|') + boxLine(reason),
                  fL(QStringLiteral("butOkOk")), QString());
        return false;
    }
    box.fMess(this, fraMenu, fL(QStringLiteral("msgConfWriteDone")), fL(QStringLiteral("butOkOk")),
              QString());
    return true;
}

// ------------------------------------------------------------------------ choice on opening

void winMain::fFileConf()
{
    if (gResumeConf.isEmpty()) {
        fConfDial();
        return;
    }
    // A resumed show takes the settings it had, without asking.
    SettingsValues values = fConfValues();
    const SettingsReadOutcome outcome = readSettings(gResumeConf, fConfContext(), values);
    fConfTake(values, outcome.keysRead);
    fConfSprd();
    fWindBack();
}

void winMain::fConfDial()
{
    fConfSeen();

    diaConf = new diaConfSkin(winWind, fraMenu, fL(QStringLiteral("diaConf")), 300, 170, -1, -1);
    diaConf->setAttribute(Qt::WA_DeleteOnClose);

    const QString usable =
        withToolTipRule(QStringLiteral("background-color:transparent;color:#ffffff;border:none;"));
    const QString greyed =
        withToolTipRule(QStringLiteral("background-color:transparent;color:#555555;border:none;"));
    auto radio = [&](const char *name, int y, bool enabled) {
        const QString key = QLatin1String(name);
        auto *r = new QRadioButton(plainButtonText(fL(key)), diaConf);
        r->setObjectName(key);
        r->setStyleSheet(enabled ? usable : greyed);
        r->setEnabled(enabled);
        r->move(10, y);
        r->adjustSize();
        return r;
    };
    radConfFile = radio("radConfFile", 40, gSettFile);
    radConfGene = radio("radConfGene", 60, gSettGene);
    radConfCurr = radio("radConfCurr", 80, true);
    radConfDefa = radio("radConfDefa", 100, true);
    if (gSettFile)
        radConfFile->setChecked(true);
    else if (gSettGene)
        radConfGene->setChecked(true);
    else
        radConfCurr->setChecked(true);

    butConfOkok = new QPushButton(QIcon(QPixmap(QStringLiteral(":/Imag/Kivra_okok.png"))),
                                  fL(QStringLiteral("butConfOkok")), diaConf);
    butConfOkok->setObjectName(QStringLiteral("butConfOkok"));
    butConfOkok->setIconSize(QSize(16, 16));
    butConfOkok->setGeometry(115, 130, 70, 20);
    butConfOkok->setDefault(true);
    connect(butConfOkok, &QPushButton::clicked, this, &winMain::fConfDialRepo);

    diaConf->show();
    butConfOkok->setFocus(); // Return confirms the choice shown
    diaConf->exec();

    radConfFile = nullptr;
    radConfGene = nullptr;
    radConfCurr = nullptr;
    radConfDefa = nullptr;
    butConfOkok = nullptr;
}

void winMain::fConfDialRepo()
{
    int choice = -1; // the current settings: nothing is read
    if (radConfDefa && radConfDefa->isChecked())
        choice = 0;
    else if (radConfGene && radConfGene->isChecked())
        choice = 1;
    else if (radConfFile && radConfFile->isChecked())
        choice = 2;
    // Closed first, so that a message about the file read stands alone.
    if (diaConf)
        diaConf->accept();
    if (choice >= 0) {
        gConf = choice;
        fConfRead();
    }
    fWindBack();
}

// ------------------------------------------------------------------------ Save / Load

void winMain::fSettSaveGene()
{
    gConf = 1;
    fConfWrit();
}

void winMain::fSettSaveFile()
{
    if (fConfPath(2).isEmpty())
        return; // no title file: nothing to save beside
    gConf = 2;
    fConfWrit();
}

void winMain::fSettGeneDial()
{
    fSettLoad(1, QStringLiteral("msgSettGeneMess"));
}

void winMain::fSettFileDial()
{
    fSettLoad(2, QStringLiteral("msgSettFileMess"));
}

void winMain::fSettBaseDial()
{
    fSettLoad(0, QStringLiteral("msgSettBaseMess"));
}

void winMain::fSettLoad(int iConf, const QString &sMessKey)
{
    const QString path = fConfPath(iConf);
    if (path.isEmpty())
        return; // per-file settings without a title file are never offered
    messSkin confirm;
    if (!confirm.fMess(this, fraMenu, fL(sMessKey), fL(QStringLiteral("butSettSavY")),
                       fL(QStringLiteral("butSettSavN"))))
        return;

    // The show's clock stops once the load is confirmed; a save of corrections is
    // refused while it runs.
    if (gAuto && gPlay) {
        gPlay = false;
        fAutoPaus();
    }

    // A file that cannot be read changes nothing: it is tried before anything is reset.
    {
        SettingsValues trial = fConfValues();
        const SettingsReadOutcome outcome = readSettingsFile(path, fConfContext(), trial);
        if (!outcome.error.isEmpty()) {
            messSkin box;
            box.fMess(this, fraMenu,
                      fL(QStringLiteral("FileProbWarnMess")) + QLatin1Char('|') + boxPath(path)
                          + QLatin1Char('|') + boxLine(outcome.error),
                      fL(QStringLiteral("butOkOk")), QString());
            return;
        }
    }

    // The title file is read again after the settings: corrections not yet saved would be
    // lost, so they are offered for saving first. No drops them; a save that did not
    // happen (it failed and said why, or its dialog was cancelled) stops the load.
    const bool reread = !gFile.isEmpty();
    if (reread && gGridSave) {
        messSkin ask;
        if (ask.fMess(this, fraMenu, fL(QStringLiteral("GridTextModiMess")),
                      fL(QStringLiteral("butYeYe")), fL(QStringLiteral("butNoNo")), true)) {
            fGridSave();
            if (gGridSave)
                return;
        }
    }

    // Reading the file again resets the grid: its flags and corrections go to the log first.
    if (reread && !fFileLogxRepl())
        return;
    fSettBase();
    gConf = iConf;
    fConfRead();
    if (reread) {
        if (gSrtx)
            fFileReadSrtx();
        else
            fFileRead();
    }
}

void winMain::fSettBase()
{
    // Playback stops before anything is reset, so that no tick runs on a half-reset state.
    fAutoPaus();

    gSettShow = false;
    if (diaSett)
        diaSett->hide();

    gLang = 0;
    gInit = false;
    gPlay = false;
    gAuto = false;
    gManu = false;
    gWork = false;
    fHelpDialShut();
    if (gInfoDial)
        fFileInfoClos(); // the window goes with its flag
    gExitDial = false;
    gPuls = 100;
    oShowClock.setAcce(0);
    oShowClock.cancelJump();
    fAutoSync();
    fJumpBase(0.2);
    objRowsSpac.valu = objRowsSpac.val0;
    objRowsRota.dval = 0.0;
    gSecoItal = false;
    gSecoText = false;
    gGridEdit = true;
    gGridSave = false;
    if (!gGridColoDark)
        fGridColo(); // back to the dark grid, its style sheets included
    objRowsOutl.valu = 0;

    if (labTime)
        labTime->setText(QStringLiteral("00:00:00"));
    if (labPuls)
        labPuls->clear();
    if (labJump)
        labJump->clear();

    objWind.basW = fScreBasW();
    gRowsFont.setFamily(gSystFontFami);

    // English again, the texts on the screen with it.
    if (gLangShow != 0) {
        if (diaSett)
            diaSett->fReadOut();
        fLAll();
    } else {
        fLangFileRead();
    }
    fWindClear();
    fWindStyle();

    gGridModi = 0;
    gGridRowsHeig = 18;
    gGridFont = QFont(gSystFontFami, 9, QFont::Normal, false);
    fGridEditEnab();
}
