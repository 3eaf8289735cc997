// The colour, font and file choosers: the toolkit's dialogs embedded in skinned frames.
#include "Kivra_diaButt.h"
#include "Kivra_diaSkin.h"
#include "Kivra_diaSkinParts.h"
#include "Kivra_toolTip.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStringList>
#include <QToolButton>

#include <algorithm>
#include <cstdlib>
#include <limits>

using namespace skinParts;

// ====================================================================== chooser frames

namespace {

// Frame, title and close button of a chooser; the caller connects the close button. The
// frame is centred and placed on the centre side of the control bar.
struct ChooserChrome
{
    // Kept so that fitChooser can widen the title when the frame has to grow.
    QLabel *title;
    // Moved by fitChooser along with the right edge; the owner of the frame connects its click.
    QToolButton *close;
};

// The size passed in is a starting size. The position is worked out from it, so fitChooser has to
// place the frame again whenever it enlarges it.
ChooserChrome buildChooserFrame(QFrame *frame, QFrame *menu, const QString &title, int width,
                                int height, const QString &style)
{
    frame->setStyleSheet(withToolTipRule(style));
    fixGeometry(frame, fCalcPosX(width), fCalcPosY(height, menu), width, height);
    return {makeTitle(frame, title, width, fStylTitl()), makeCloseButton(frame, width)};
}

// The embedded dialog fills the frame below the title band. Where the toolkit's dialog needs
// more room than that, the frame grows to its minimum rather than cutting it off.
void fitChooser(QFrame *frame, QDialog *dialog, QFrame *menu, const ChooserChrome &chrome)
{
    // The style sheet sets fonts, heights and borders that count towards the minimum size.
    // Polishing applies them now, before the dialog has been shown; without it the size below
    // could be measured with the unstyled look.
    dialog->ensurePolished();
    // Drops the size hints the layout may have cached before the buttons were restyled and
    // renamed.
    if (dialog->layout())
        dialog->layout()->invalidate();
    const QSize need = dialog->minimumSizeHint();
    // The dialog sits at (1, 30), so it needs 1 pixel of border on each side (2) and the 30 pixel
    // title band plus 1 pixel below (31). With a 500 x 380 frame and a dialog that needs 520 x
    // 340, the width becomes 522 and the height stays 380, since 340 + 31 = 371 is less.
    const int width = std::max(frame->width(), need.width() + 2);
    const int height = std::max(frame->height(), need.height() + 31);
    // A larger frame is centred anew and placed against the bar again; growing it in place would
    // leave it off centre. The title and the close button do not follow by themselves.
    if (width != frame->width() || height != frame->height()) {
        fixGeometry(frame, fCalcPosX(width), fCalcPosY(height, menu), width, height);
        chrome.title->setMinimumSize(width, 30);
        chrome.close->move(width - 22, 7);
    }
    // Uses the final frame size, grown or not: 500 x 380 leaves 498 x 349 for the dialog.
    dialog->resize(width - 2, height - 31);
}

// The toolkit's font dialog picks the first style of the family when the font's style
// has no exact name there (plain "DejaVu Sans" came back as "Oblique"); name the style
// that matches the font's slant and weight so that confirming unchanged keeps the font.
QFont withMatchingStyleName(QFont font)
{
    // A font that already names its style is left exactly as it is.
    if (!font.styleName().isEmpty())
        return font;
    const QStringList styles = QFontDatabase::styles(font.family());
    // Nothing to choose from, or the font's own style string exists in the family and the dialog
    // will find it.
    if (styles.isEmpty() || styles.contains(QFontDatabase::styleString(font)))
        return font;
    QString best;
    // Starts at the largest value so that the first style with the right slant is taken.
    int bestScore = std::numeric_limits<int>::max();
    for (const QString &style : styles) {
        // The size of 12 has no effect on the choice: only slant and weight are compared.
        const QFont candidate = QFontDatabase::font(font.family(), style, 12);
        // A style of the other slant is never taken, however close its weight. italic() is true
        // for oblique faces too.
        if (candidate.italic() != font.italic())
            continue;
        // Same weight first; then the plainest name ("Book" before "Condensed").
        const int score = std::abs(candidate.weight() - font.weight()) * 1000 + int(style.size());
        // One step of weight costs 1000, more than the length of a style name adds. For a wanted
        // weight of 400, "Book" at 400 scores 4, "Condensed" at 400 scores 9 and "Bold" at 700
        // scores 300004, so "Book" wins. On a tie the style listed first stays.
        if (score < bestScore) {
            bestScore = score;
            best = style;
        }
    }
    // Where no style has the right slant, the font goes back unchanged.
    if (!best.isEmpty())
        font.setStyleName(best);
    return font;
}

// Embedded, not a window: drawn inside the frame, never the platform's own chooser.
void embedDialog(QDialog *dialog)
{
    // A QDialog is a top-level window by default even with a parent; this type makes it an
    // ordinary child of the frame. Changing the flags can hide a widget, so the constructors call
    // show() afterwards.
    dialog->setWindowFlags(Qt::SubWindow);
    dialog->setCursor(Qt::ArrowCursor);
    // One pixel in from the left border and below the 30 pixel title; the 2 and 31 in fitChooser
    // depend on this position.
    dialog->move(1, 30);
}

// Accepts a null button, because standardButton returns null when the dialog has no button of that
// kind.
void styleButton(QPushButton *button, const QString &text, const QString &icon,
                 const QString &style)
{
    if (!button)
        return;
    button->setText(text);
    // An empty icon path removes the icon the toolkit may have put there, and its size goes to
    // zero so that no room is kept for it.
    if (icon.isEmpty()) {
        button->setIcon(QIcon());
        button->setIconSize(QSize(0, 0));
    } else {
        button->setIcon(QIcon(icon));
        button->setIconSize(QSize(16, 16));
    }
    button->setStyleSheet(withToolTipRule(style));
}

// Looks a button up by its standard role in every button box of the dialog, so neither its caption
// nor the toolkit's language matters. The result can be null and callers must allow for that.
QPushButton *standardButton(QDialog *dialog, QDialogButtonBox::StandardButton which)
{
    const auto boxes = dialog->findChildren<QDialogButtonBox *>();
    for (QDialogButtonBox *box : boxes) {
        if (QPushButton *button = box->button(which))
            return button;
    }
    return nullptr;
}

// Texts from the language table: an "&" shows as written, never as a shortcut mark.
void setChooserText(QPushButton *button, const QString &text)
{
    // An empty text leaves the current caption, so a button never goes blank.
    if (button && !text.isEmpty())
        button->setText(plainButtonText(text));
}

const QString kOkIcon = QStringLiteral(":/Imag/Kivra_okok.png");
const QString kCancelIcon = QStringLiteral(":/Imag/Kivra_canc.png");

// Declarations without a selector: they are set on the button itself, not on the dialog.
QString styleS1()
{
    return QStringLiteral("height:20px;width:90px;background-color:#151515;color:#555555;"
                          "border:none;padding-left:2px;");
}

QString styleS2()
{
    return QStringLiteral("height:20px;width:70px;background-color:#151515;color:#ffffff;"
                          "border:1px solid #0055aa;border-radius:3px;text-align:left;"
                          "padding-left:2px;");
}

// Begins with a semicolon because it is appended to "font:normal 11px " and a family name; without
// it the family would run into the height rule.
QString styleS3()
{
    return QStringLiteral(";height:20px;width:70px;background-color:#151515;color:#ffffff;"
                          "border:1px solid #0055aa;border-radius:3px;text-align:left;"
                          "padding-left:2px;");
}

// These selectors carry a state and are therefore more specific than the plain QComboBox rule in
// the dialogs' sheets: where both set a colour or border, these win.
QString comboRules()
{
    return QStringLiteral(
        "QComboBox:editable {background-color:#aaaaaa;color:#000000;"
        "border:1px solid #555555;}"
        "QComboBox:!editable {background-color:#aaaaaa;color:#000000;border:none;}"
        "QComboBox QAbstractItemView {selection-background-color:#aaaaaa;color:#000000;"
        "border:none;}");
}

QString lineEditRule()
{
    return QStringLiteral("QLineEdit {background-color:#aaaaaa;color:#000000;border:none;"
                          "selection-background-color:#0055aa;selection-color:#000000;}");
}

} // namespace

// =========================================================================== diaColoSkin

int diaColoSkin::moveCounter = 0;

// Builds, fills and shows the chooser in one go; the outcome arrives later as a signal, sColorGet
// for a confirmed colour or sClosed otherwise. Captions and style sheets have to be in place
// before fitChooser measures the dialog.
diaColoSkin::diaColoSkin(QWidget *parent, QFrame *menu, QString pTitl, QString pColo)
    : QFrame(parent), parWin(parent), parMen(menu)
{
    // Fills the bounds that mouseMoveEvent later passes on when the frame is dragged.
    recordBounds(iPr, iPb, iPm);
    const ChooserChrome chrome = buildChooserFrame(this, menu, pTitl, 500, 380, fStylFram());
    connect(chrome.close, &QToolButton::clicked, this, &diaColoSkin::fGridClos);

    diaColo = new QColorDialog(this);
    // The search for child buttons below works only on the toolkit's own widgets; a native dialog
    // would not offer them.
    diaColo->setOption(QColorDialog::DontUseNativeDialog);
    embedDialog(diaColo);
    diaColo->setCurrentColor(QColor(pColo));
    connect(diaColo, &QColorDialog::colorSelected, this, &diaColoSkin::fColorGet);
    // Cancel and Escape inside the dialog end here, the same way as the close button of the frame.
    connect(diaColo, &QDialog::rejected, this, &diaColoSkin::fGridClos);

    // Buttons are found by their role: the toolkit's own button order and count vary.
    QPushButton *ok = standardButton(diaColo, QDialogButtonBox::Ok);
    QPushButton *cancel = standardButton(diaColo, QDialogButtonBox::Cancel);
    // Taken through the toolkit's own translation, so the comparison below also works when the
    // toolkit's texts are translated.
    const QString addText = QColorDialog::tr("&Add to Custom Colors");
    const auto buttons = diaColo->findChildren<QPushButton *>();
    for (QPushButton *button : buttons) {
        if (button == ok || button == cancel)
            continue;
        if (button->text() == addText) {
            styleButton(button, QStringLiteral("Add to custom"), QString(), styleS1());
            butAddc = button;
        } else {
            // Extra tool buttons of the toolkit (the screen colour picker) stay usable, in
            // the same quiet look as "Add to custom".
            button->setStyleSheet(
                withToolTipRule(QStringLiteral("height:20px;background-color:#151515;"
                                               "color:#555555;border:none;padding-left:2px;")));
        }
    }
    // English captions until fButtText replaces them.
    styleButton(ok, QStringLiteral("Confirm"), kOkIcon, styleS2());
    styleButton(cancel, QStringLiteral("Cancel"), kCancelIcon, styleS2());
    // Either pointer may be null; fButtText passes them to setChooserText, which checks.
    butConf = ok;
    butCanc = cancel;

    diaColo->setStyleSheet(withToolTipRule(
        QStringLiteral("QColorDialog {background-color:#151515;border:none;}"
                       "QWidget {border:none;}"
                       "QLabel {background-color:#151515;}"
                       "QSpinBox {height:24px;color:#ffffff;border:1px solid #777777;"
                       "background-color:#eeeeee;color:#000000;}"
                       "QFocusFrame {border:1px solid #eeeeee;}")));
    fitChooser(this, diaColo, menu, chrome);
    // Called once the dialog has its controls, so that the show's keys pressed in its fields go to
    // parWin instead of being typed there.
    forwardShowKeys(this, parWin);
    // The dialog is shown while the frame is still hidden, so both appear together.
    diaColo->show();
    show();
    // With the focus on the frame, Escape reaches keyPressEvent below and not a control of the
    // dialog.
    setFocus();
}

void diaColoSkin::fButtText(const QString &sConf, const QString &sCanc, const QString &sAddc)
{
    setChooserText(butConf, sConf);
    setChooserText(butCanc, sCanc);
    setChooserText(butAddc, sAddc);
}

// The common way out without a colour: the close button, a rejected dialog and Escape on the frame
// all lead here.
void diaColoSkin::fGridClos()
{
    // hide(), not close(): closing would reject the dialog and call this slot again.
    diaColo->hide();
    // Closing only hides the frame unless WA_DeleteOnClose is set, which this constructor does not
    // do.
    close();
    emit sClosed();
}

// The way out with a result. It emits sColorGet and not sClosed, so a receiver has to handle both
// signals to learn of every ending.
void diaColoSkin::fColorGet(QColor cColo)
{
    diaColo->hide();
    close();
    emit sColorGet(cColo);
}

void diaColoSkin::mousePressEvent(QMouseEvent *e)
{
    // iCx and iCy are passed to both drag helpers, so a press and the moves after it work on the
    // same two fields.
    pressToDrag(this, e, iCx, iCy);
}

void diaColoSkin::mouseMoveEvent(QMouseEvent *e)
{
    // moveCounter is static: the count is shared by all frames of this class.
    dragEverySecondMove(this, e, moveCounter, iCx, iCy, iPr, iPb);
}

void diaColoSkin::keyPressEvent(QKeyEvent *e)
{
    // parWin is also the parent widget. An ignored key would travel up to it in addition to the
    // copy sent below, and one press would count twice.
    e->accept();
    if (e->key() == Qt::Key_Escape)
        fGridClos();
    else
        forwardKeyPress(parWin, e);
}

// =========================================================================== diaFontSkin

int diaFontSkin::moveCounter = 0;

// Works like diaColoSkin: the constructor shows the chooser, and sFontGet or sClosed reports how
// it ended.
diaFontSkin::diaFontSkin(QWidget *parent, QFrame *menu, QString pTitl, QFont pFont)
    : QFrame(parent), parWin(parent), parMen(menu)
{
    recordBounds(iPr, iPb, iPm);
    const QString f = appFamily();
    const ChooserChrome chrome =
        buildChooserFrame(this, menu, pTitl, 505, 395,
                          QStringLiteral("background-color:#151515;color:#ffffff;"
                                         "border:1px solid #0055aa;border-radius:3px;"));
    connect(chrome.close, &QToolButton::clicked, this, &diaFontSkin::fGridClos);

    diaFont = new QFontDialog(this);
    diaFont->setOption(QFontDialog::DontUseNativeDialog);
    embedDialog(diaFont);
    diaFont->setCurrentFont(withMatchingStyleName(pFont));
    // The frame sets the size; a grip would let the dialog be resized apart from it.
    diaFont->setSizeGripEnabled(false);
    connect(diaFont, &QFontDialog::fontSelected, this, &diaFontSkin::fFontGet);
    connect(diaFont, &QDialog::rejected, this, &diaFontSkin::fGridClos);

    // Gives "font:normal 11px ", the family, then ";height:20px;..." from styleS3.
    const QString buttonStyle = QStringLiteral("font:normal 11px ") + f + styleS3();
    butConf = standardButton(diaFont, QDialogButtonBox::Ok);
    butCanc = standardButton(diaFont, QDialogButtonBox::Cancel);
    styleButton(butConf, QStringLiteral("Confirm"), kOkIcon, buttonStyle);
    styleButton(butCanc, QStringLiteral("Cancel"), kCancelIcon, buttonStyle);

    // Has no closing semicolon, so each piece appended after it in the sheet starts with one.
    const QString font11 = QStringLiteral("font:normal 11px ") + f;
    // Order matters: the QWidget rule removes borders from everything, and later rules of equal
    // weight, such as the one for QGroupBox, put some back. Moved to the end, it would remove
    // those again.
    diaFont->setStyleSheet(withToolTipRule(
        QStringLiteral("QFontDialog {background-color:#151515;border:none;}"
                       "QWidget {border:none;}"
                       "QLabel {")
        + font11
        + QStringLiteral(";background-color:#151515;}"
                         "QGroupBox {margin-top:7px;border:1px solid #555555;}"
                         "QGroupBox::title {")
        + font11
        + QStringLiteral(";subcontrol-origin:margin;subcontrol-position:top left;"
                         "border:none;}"
                         "QComboBox {")
        + font11 + QStringLiteral(";background-color:#cccccc;color:#000000;border:none;}")
        + comboRules() + QStringLiteral("QAbstractScrollArea {") + font11
        + QStringLiteral(";background-color:#cccccc;color:#000000;"
                         "border:1px solid #aaaaaa;}")
        + lineEditRule()));
    fitChooser(this, diaFont, menu, chrome);
    forwardShowKeys(this, parWin);
    diaFont->show();
    show();
    setFocus();
}

void diaFontSkin::fButtText(const QString &sConf, const QString &sCanc)
{
    setChooserText(butConf, sConf);
    setChooserText(butCanc, sCanc);
}

void diaFontSkin::fGridClos()
{
    // Hidden rather than closed, for the same reason as in diaColoSkin::fGridClos.
    diaFont->hide();
    close();
    emit sClosed();
}

// The font comes by value, so the signal passes on a copy that does not depend on the dialog.
void diaFontSkin::fFontGet(QFont cFont)
{
    diaFont->hide();
    close();
    emit sFontGet(cFont);
}

void diaFontSkin::mousePressEvent(QMouseEvent *e)
{
    pressToDrag(this, e, iCx, iCy);
}

void diaFontSkin::mouseMoveEvent(QMouseEvent *e)
{
    dragEverySecondMove(this, e, moveCounter, iCx, iCy, iPr, iPb);
}

void diaFontSkin::keyPressEvent(QKeyEvent *e)
{
    e->accept();
    if (e->key() == Qt::Key_Escape)
        fGridClos();
    else
        forwardKeyPress(parWin, e);
}

// =========================================================================== diaFileSkin

int diaFileSkin::moveCounter = 0;

// Unlike the colour and font choosers, this frame deletes itself after closing, so it serves one
// choice only. A pointer to it must not be used once sClosed or sFileGet has been handled and the
// event loop runs again.
diaFileSkin::diaFileSkin(QWidget *parent, QFrame *menu, QString pTitl, QString pFold, QString pFile,
                         QString pType)
    : QFrame(parent), parWin(parent), parMen(menu)
{
    setAttribute(Qt::WA_DeleteOnClose);
    recordBounds(iPr, iPb, iPm);
    const ChooserChrome chrome = buildChooserFrame(this, menu, pTitl, 642, 307, fStylFram());
    connect(chrome.close, &QToolButton::clicked, this, &diaFileSkin::fGridClos);

    diaFile = new QFileDialog(this, QString(), QString());
    // Set before the other properties: the captions, the buttons and the name field are later
    // looked up as child widgets, which a native dialog does not have.
    diaFile->setOption(QFileDialog::DontUseNativeDialog);
    embedDialog(diaFile);
    diaFile->setNameFilter(QStringLiteral("Supported (*.srt *.txt)"));
    // One file, and it must exist: a typed name that matches no file is not accepted.
    diaFile->setFileMode(QFileDialog::ExistingFile);
    diaFile->setViewMode(QFileDialog::Detail);
    // Also decides the role of the accept button: Open here, which is what the lookup below asks
    // for.
    diaFile->setAcceptMode(QFileDialog::AcceptOpen);
    diaFile->setLabelText(QFileDialog::LookIn, pFold);
    diaFile->setLabelText(QFileDialog::FileName, pFile);
    diaFile->setLabelText(QFileDialog::FileType, pType);
    // These two captions hold only until the buttons are styled; the texts registered below then
    // replace them.
    diaFile->setLabelText(QFileDialog::Accept, QStringLiteral("Ouvrir"));
    diaFile->setLabelText(QFileDialog::Reject, QStringLiteral("Abandon"));
    // The captions above come from the language table: shown as written.
    const auto captions = diaFile->findChildren<QLabel *>();
    for (QLabel *caption : captions)
        caption->setTextFormat(Qt::PlainText);
    diaFile->setSizeGripEnabled(false);
    // 307 of frame height less the 31 for title and border. If the starting height of the frame
    // changes, this has to change with it.
    diaFile->setFixedHeight(276);
    connect(diaFile, &QFileDialog::fileSelected, this, &diaFileSkin::fFileGet);
    connect(diaFile, &QDialog::rejected, this, &diaFileSkin::fGridClos);

    QPushButton *accept = standardButton(diaFile, QDialogButtonBox::Open);
    QPushButton *reject = standardButton(diaFile, QDialogButtonBox::Cancel);
    styleButton(accept, QStringLiteral("Confirm"), kOkIcon, styleS2());
    styleButton(reject, QStringLiteral("Cancel"), kCancelIcon, styleS2());
    butConf = accept;
    butCanc = reject;
    // The dialog rewrites its accept button from the label text whenever the selection
    // changes; register the final texts there too so "Confirm" stays.
    if (accept)
        diaFile->setLabelText(QFileDialog::Accept, accept->text());
    // The same for the other button. Each is registered only if it was found.
    if (reject)
        diaFile->setLabelText(QFileDialog::Reject, reject->text());

    diaFile->setStyleSheet(withToolTipRule(
        QStringLiteral("QFileDialog {background-color:#151515;border:none;}"
                       "QWidget {border:none;}"
                       "QLabel {background-color:#151515;border:none;}"
                       "QComboBox {background-color:#cccccc;color:#000000;border:none;}")
        + comboRules()
        + QStringLiteral("QHeaderView::section:horizontal {background-color:#aaaaaa;"
                         "color:#000000;border:none;}"
                         "QAbstractScrollArea {background-color:#cccccc;color:#000000;"
                         "border:1px solid #aaaaaa;}")
        + lineEditRule()));
    // Comes after the captions and the sheet, since both affect the room the dialog needs.
    fitChooser(this, diaFile, menu, chrome);
    forwardShowKeys(this, parWin);
    diaFile->show();
    show();
    // A name typed at once goes into the file-name field.
    if (QLineEdit *name = diaFile->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
        name->setFocus();
    else
        setFocus();
}

// Takes effect on the buttons first and then in the dialog's label texts, in that order, because
// the labels are read back from the buttons.
void diaFileSkin::fButtText(const QString &sConf, const QString &sCanc)
{
    setChooserText(butConf, sConf);
    setChooserText(butCanc, sCanc);
    // The dialog rewrites its buttons from its label texts when the selection changes.
    if (butConf)
        diaFile->setLabelText(QFileDialog::Accept, butConf->text());
    // After an empty sCanc the button still has its earlier caption, so registering it again
    // changes nothing.
    if (butCanc)
        diaFile->setLabelText(QFileDialog::Reject, butCanc->text());
}

void diaFileSkin::fGridClos()
{
    diaFile->hide();
    close(); // deletes the frame once control returns to the event loop
    emit sClosed();
}

// The path comes by value and the deletion waits for the event loop, so emitting after close()
// still works on a live object.
void diaFileSkin::fFileGet(QString cFile)
{
    diaFile->hide();
    close();
    emit sFileGet(cFile);
}

void diaFileSkin::mousePressEvent(QMouseEvent *e)
{
    pressToDrag(this, e, iCx, iCy);
}

void diaFileSkin::mouseMoveEvent(QMouseEvent *e)
{
    dragEverySecondMove(this, e, moveCounter, iCx, iCy, iPr, iPb);
}

void diaFileSkin::keyPressEvent(QKeyEvent *e)
{
    // Accepted for the same reason as in diaColoSkin: parWin is the parent and must get the key
    // once, as the forwarded copy.
    e->accept();
    if (e->key() == Qt::Key_Escape)
        fGridClos();
    else
        forwardKeyPress(parWin, e);
}
