#pragma once

#include "SettingsKeys.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

// The settings file format: lines of key=value and a comment, read into plain values and
// written from them, by the key table of SettingsKeys.h. No widgets: the controller copies
// its state into SettingsValues, reads or writes, and copies the values back.

// The stored part of one display line (the controller's objRows record).
struct SettingsLine
{
    QColor back; // colB
    QColor text; // colF
    QColor outline; // colO
    QFont font; // family, point size, weight and italic are stored
    bool shown = true; // show
    int height = 0; // heig (and savH, which a read sets alike)
    int spacing = 0; // spac (and savS); line 4 has none
    int horizontal = 0; // hori: -1 left, 0 centre, 1 right
    int vertical = 0; // vert: 1 top, 0 centre, -1 bottom
    int outlineWidth = 0; // outl
    int width = 0; // widt
    int x = 0;
    int y = 0;
    double rotation = 0.0; // rota, degrees
};

// Position and size of a frame on the screen (the frames' iX, iY, iW, iH).
struct SettingsFrame
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Everything a settings file holds. A read changes only what its keys name.
struct SettingsValues
{
    int centreX = -1; // gRowsHcen: written only, never read
    int centreY = -1; // gRowsVcen
    SettingsFrame grid; // diaGrid
    QFont gridFont; // gGridFont: family and point size are stored
    double jumpStep = 0.2; // gJumpBase, seconds
    int language = 0; // gLang: 0 English, 1 the language file
    bool menuLink = true; // diaGrid's bLink
    SettingsFrame menu; // fraMenu
    std::array<SettingsLine, 5> lines; // objRow0 (all lines) .. objRow4
    int linesHeight = 30; // objRowsHeig.valu
    int linesCount = 4; // objRowsNumb.valu
    int linesSpacing = 0; // objRowsSpac.valu
    SettingsFrame display; // fraRows
    bool secondLineItalic = false; // gSecoItal
    bool secondLineText = false; // gSecoText
    QColor screen; // gWindBack
    bool cueBlind = false; // gCueBlind
    bool blankBetween = true; // gBlankStep
    bool remoteKeys = false; // gRemoteKeys
    bool oscOn = false; // gOscOn
    int oscPort = 53535; // gOscPort
    QString oscListen = QStringLiteral("127.0.0.1"); // gOscListen
    QString oscAllow; // gOscAllow
    QString oscFeedback; // gOscFeedback
    bool feedOn = false; // gFeedOn
    int feedPort = 8080; // gFeedPort
    QString feedAddress = QStringLiteral("127.0.0.1"); // gFeedAddr
    int feedMaxDevices = 2000; // gFeedMaxi
    QString brokerHost; // gMqttHost: empty, no broker
    int brokerPort = 1883; // gMqttPort
    QString brokerPrefix = QStringLiteral("kivra"); // gMqttPrfx
    QString brokerUser; // gMqttUser
    QString audienceScreen = QStringLiteral("automatic"); // gScreAudi
    bool operatorView = true; // gViewShow
};

// What a read needs besides the file: the screen the values must fit, what "?" as a font
// family stands for, and the colours a line takes when its colour text is no colour.
struct SettingsReadContext
{
    ScreenBounds screen;
    // With two screens, the control bar and the grid stand on the operator's screen and are
    // bounded by it; width 0 means the one screen above.
    ScreenBounds operatorScreen;
    QString systemFamily; // gSystFontFami
    QColor currentBack; // gRowsBack
    QColor currentText; // gRowsColo
    QColor currentOutline; // gOutlColo
};

struct SettingsProblem
{
    enum class Kind {
        NoEquals, // a line without "=": skipped
        UnknownKey, // a key the table lacks (keys are case-sensitive): skipped
        RepeatedKey, // a key read before: this later value counts
        ValueCorrected, // a value that was no value of its kind, or out of bounds
        ValueTooLong, // a value longer than maxValueLength: refused, the key keeps its value
    };

    Kind kind = Kind::NoEquals;
    int line = 0; // from 1
    QString key;
    QString value; // as read
    QString used; // ValueCorrected: the value now in force, as the writer writes it
};

// The problem as one English line, e.g. "Line 12: Row1Heig=101 cannot be used; 30 is taken".
// What it quotes of the file is cut to its first characters, so that the line stays short.
QString settingsProblemText(const SettingsProblem &problem);

struct SettingsReadOutcome;

// Every problem of a read as one line each, in the order of the file; past maxProblems, one
// more line from restText, whose %1 is the number of problems left out, %2 and %3 the
// first and the last line of the file they stand on.
QStringList settingsProblemLines(const SettingsReadOutcome &outcome, const QString &restText);

struct SettingsReadOutcome
{
    // A file with more problems than this is no settings file; the rest are counted, with
    // the lines they stand on, so that the list stays one a person can read.
    static constexpr int maxProblems = 1000;
    static constexpr qint64 maxFileSize = 1024 * 1024; // far above the 8 KB of a full file
    // The longest value taken: a font family name is far shorter, and a longer one would be
    // written back into a file the next start refuses.
    static constexpr int maxValueLength = 256;

    QString error; // why nothing could be read; empty when the text was read
    // The table index of every key line recognised, in the order of the file (Cent-H and
    // Cent-V too, though their values are never read).
    QList<int> keysRead;
    QList<SettingsProblem> problems; // the first maxProblems, in the order of the file
    int problemsLeftOut = 0;
    int firstLineLeftOut = 0; // the lines of the problems left out, from 1
    int lastLineLeftOut = 0;
};

// Reads settings text into values, key by key in the order of the file, so that a rule
// that uses another value (Grid-Y uses the control bar's height) sees the value current at
// that line. Keys the text lacks keep their values; at the end every frame is brought
// fully onto the screen, should a size read after its position push it off. The bytes are
// UTF-8, a byte-order mark is skipped, and CR LF, LF and a lone CR all end a line.
SettingsReadOutcome readSettings(const QByteArray &bytes, const SettingsReadContext &context,
                                 SettingsValues &values);

// The same for a file (the built-in ":/Help/Kivra_Default.cfg" included). A file that
// cannot be read, or is larger than maxFileSize, changes nothing and gives the reason.
SettingsReadOutcome readSettingsFile(const QString &path, const SettingsReadContext &context,
                                     SettingsValues &values);

enum class SettingApplied {
    Taken, // the value was used as it stands
    Corrected, // the value was replaced, brought into bounds or refused
    Ignored, // the key is never read
};

// Applies one key with its value (trimmed, without its comment) to the values.
SettingApplied applySetting(const SettingKey &key, const QString &value,
                            const SettingsReadContext &context, SettingsValues &values);

// The value of the key as the writer writes it: what the reader reads back as the same
// value. A font family loses what the reader would not take (line breaks and runs of blanks
// become one blank, an apostrophe starts the comment); none left is the system family "?".
QString settingValueText(const SettingKey &key, const SettingsValues &values);

// One line without its line end: key=value padded with blanks to 39 characters, so that
// the apostrophe stands in column 40, then "' " and the comment. A longer key=value is
// kept whole, with "' " right after it.
QString settingsLineText(const QString &keyValue, const QString &comment);

// The whole file: the 119 key lines in table order, UTF-8 without a byte-order mark,
// each ended by LF (the platform's line end is made when the file is written).
QByteArray settingsFileBytes(const SettingsValues &values);

// Why the values cannot be written as a file the reader takes whole (a value longer than
// maxValueLength, a file larger than maxFileSize); empty when they can.
QString settingsWriteRefusal(const SettingsValues &values);

// Writes the file through QSaveFile in text mode (CR LF on Windows, LF elsewhere), so a
// failed write leaves the old file whole. Values the reader would refuse are never written:
// the old file stays and the reason is returned. Returns an empty text on success, else
// the reason. The settings of a title file (`titleFile` given) are never written through a
// link nor onto the title file.
QString writeSettingsFile(const QString &path, const SettingsValues &values,
                          const QString &titleFile = QString());

// Whether a settings file stands at path that can be offered for reading: a regular file
// (or a link to one), never a folder, a device or a pipe.
bool settingsFileOffered(const QString &path);

// The values the built-in settings file gives: every key's default read in table order.
// The defaults are read twice, so that the placement of the grid and the control bar sees
// the default frame sizes, as at start-up where the frames are built with those sizes.
SettingsValues defaultSettingsValues(const ScreenBounds &screen, const QString &systemFamily);

// The settings and the log kept beside a title file. The title file's name loses its last
// four characters for ".cfg" (".log") only when it ends in "." and three characters that
// are no dot, and the result is not the title file itself (compared without regard to
// case); otherwise ".cfg" (".log") is appended to the whole path. No title file (an empty
// path) gives an empty path: nothing is to be written.
QString settingsPathFor(const QString &titleFile);
QString logPathFor(const QString &titleFile);

// Font weights on the 0-99 scale of the files (50 normal, 75 bold), converted to and from
// Qt's 1-1000 scale; each of 0..99 comes back unchanged. A weight outside 0-99 leaves the
// font as it is and returns false.
bool setFileFontWeight(QFont &font, int weight);
int fileFontWeight(const QFont &font);

// Whether the display draws the font bold: any weight heavier than normal.
bool drawsBold(const QFont &font);
