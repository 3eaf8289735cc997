#pragma once

#include "Kivra_diaSkin.h"

#include <QStringList>

class QComboBox;
class QCheckBox;
class QLineEdit;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class butDspi;
class butSpin;
class butToolX;
class winMain;

// The settings window: a skinned frame with the tabs Display, Advanced, General and
// Save / Load. Each control calls a command of the controller, which changes the state and
// redraws; the controller then calls fReadOut, which writes the state back into the
// controls with their signals blocked. The window holds no state of its own.
class diaSettSkin : public diaSkin
{
    Q_OBJECT

public:
    explicit diaSettSkin(winMain *main);

    // Properties of the controls whose texts follow the language: the key the text comes
    // from, and whether the control is as wide as its text in any language.
    static constexpr const char *kLangKey = "langKey";
    static constexpr const char *kFitText = "langFit";

    // The state into the controls, without running their commands.
    void fReadOut();
    // The twelve statistics labels; an empty list empties them.
    void fStatShow(const QStringList &texts);
    // The load buttons with the flags of the settings files, the per-file save with the
    // title file, the jump step row with its kind, the "Other" language with its file.
    void fAdapt();
    // Every text of the window again from the controller's language table.
    void fWorkLang();

    QTabWidget *tabSett = nullptr;
    QWidget *tabRows = nullptr;
    QWidget *tabShed = nullptr;
    QWidget *tabGene = nullptr;
    QWidget *tabSave = nullptr;

    // Display tab.
    butSpin *spiRowsDimH = nullptr;
    butSpin *spiRowsDimV = nullptr;
    butSpin *spiRowsSpac = nullptr;
    butSpin *spiRowsOutl = nullptr;
    butDspi *spiRowsRota = nullptr;

    // Advanced tab; index 0 is the all-lines column, 1..4 the lines.
    QRadioButton *radShedSho[5] = {}; // no toggle for all lines
    butSpin *spiShedHei[5] = {};
    butSpin *spiShedSpa[4] = {}; // line 4 has no bottom spacing
    butDspi *spiShedRot[5] = {};
    butSpin *spiShedOut[5] = {};
    QLabel *labStat[12] = {};
    QRadioButton *radShedStat = nullptr;

    // General tab.
    QRadioButton *radGridDark = nullptr;
    QRadioButton *radGridWhit = nullptr;
    QRadioButton *radLangEngl = nullptr;
    QRadioButton *radLangOthe = nullptr;
    QRadioButton *radTaskShow = nullptr;
    QRadioButton *radTaskHide = nullptr;
    QCheckBox *chkSecoText = nullptr;
    QCheckBox *chkSecoItal = nullptr;
    butDspi *spiJumpBase = nullptr;
    QLabel *labJumpBase = nullptr;
    QCheckBox *chkCueBlind = nullptr;
    QCheckBox *chkBlankStep = nullptr;
    QCheckBox *chkRemoteKeys = nullptr;
    QCheckBox *chkOscOn = nullptr;
    butSpin *spiOscPort = nullptr;
    QLineEdit *ediOscListen = nullptr;
    QLineEdit *ediOscAllow = nullptr;
    QLineEdit *ediOscFeedback = nullptr;
    QLabel *labFeedLink = nullptr; // the address devices open, or that the feed is off
    QLabel *labFeedCode = nullptr; // its QR code, for a phone's camera
    // Shows the live feed's address and code as they are now.
    void fFeedShow();
    // The audience screen: "automatic", then every screen there is by identity and size.
    QComboBox *comScreAudi = nullptr;
    // Fills the list from the screens there are now, the choice in force selected.
    void fScreList();

    // Save / Load tab.
    QPushButton *butSettSavG = nullptr;
    QPushButton *butSettSavF = nullptr;
    QPushButton *butSettLoaG = nullptr;
    QPushButton *butSettLoaF = nullptr;
    QPushButton *butSettLoaB = nullptr;

    // The texts a control takes from the language table are under its "langKey" property;
    // these make the controls and set that key.
    QLabel *caption(QWidget *parent, const QString &key, int x, int y, int minWidth = 70);
    QPushButton *pushButton(QWidget *parent, const QString &name, const QString &key,
                            const QString &icon, int x, int y, bool withText = true);
    butToolX *toolButton(QWidget *parent, const QString &name, const QString &key,
                         const QString &icon, int x, int y);
    QRadioButton *radioButton(QWidget *parent, const QString &key, int x, int y);
    QLabel *separator(QWidget *parent, int x, int y, int w, int h);

private:
    void fCreaRows();
    void fCreaShed();
    void fCreaGene();
    void fCreaSave();

    winMain *w;
    QString sOtherName; // the name of the other language, once its file was read
};
