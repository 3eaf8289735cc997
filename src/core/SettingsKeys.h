#pragma once

#include <QList>
#include <QString>

// The 127 keys of a settings file as one table: name, kind, the rule that brings a value
// read into what the program can show, the built-in default, the comment the writer puts
// after it and the controller state it feeds. Reading, writing, the defaults and the tests
// all work from this table.

// The screen the values must fit: the width and height of the whole desktop.
struct ScreenBounds
{
    int width = 0;
    int height = 0;
};

enum class SettingKind {
    Integer, // decimal integer
    Decimal, // decimal number with "." as separator
    Boolean, // "true" or "false"
    Colour, // "#" and six hexadecimal digits
    FontFamily, // a family name; "?" stands for the system font family
    Address, // an IPv4 or IPv6 address in its usual text form
    Text, // a line of text taken as it stands
};

// What a key sets. The line targets address the line block of SettingKey::line (0 is the
// all-lines record, 1 to 4 the display lines).
enum class SettingTarget {
    DisplayCentreX,
    DisplayCentreY,
    GridHeight,
    GridWidth,
    GridLeft,
    GridTop,
    GridFontFamily,
    GridFontSize,
    JumpStep,
    Language,
    MenuLink,
    MenuHeight,
    MenuWidth,
    MenuLeft,
    MenuTop,
    LineBackColour,
    LineFontItalic,
    LineFontFamily,
    LineFontSize,
    LineFontWeight,
    LineHeight,
    LineHorizontal,
    LineOutline,
    LineOutlineColour,
    LineRotation,
    LineShown,
    LineSpacing,
    LineTextColour,
    LineVertical,
    LineWidth,
    LineLeft,
    LineTop,
    LinesHeight,
    LinesCount,
    LinesSpacing,
    DisplayHeight,
    DisplayWidth,
    DisplayLeft,
    DisplayTop,
    SecondLineItalic,
    SecondLineText,
    ScreenColour,
    // Cueing and show control, after the keys above so that older files still read.
    CueBlind,
    BlankBetween,
    RemoteKeys,
    OscOn,
    OscPort,
    OscListen,
    OscAllow,
    OscFeedback,
    // The live feed and the broker, after the keys above.
    FeedOn,
    FeedPort,
    FeedAddress,
    FeedMaxDevices,
    BrokerHost,
    BrokerPort,
    BrokerPrefix,
    BrokerUser,
    AudienceScreen,
    OperatorView,
};

// How a value read from a file is taken. Numbers are first read as their kind; text that
// is no number of that kind is "not a number" below.
enum class SettingRule {
    // Written from the state; a value read is ignored.
    NotRead,
    // Booleans: true only for "true". Colours: the colour, or the key's fallback when the
    // text is not "#" and six hexadecimal digits. Addresses: the address, or the key's
    // default when the text is none (an empty text stands for none where the default is
    // empty). Texts: as read. Families: the name, "?" or nothing
    // standing for the system family.
    AsRead,
    // A boolean whose text is neither "true" nor "false" leaves the state as it was, so
    // that a slip cannot hide a display line.
    TrueOrFalse,
    // Outside low..high, or not a number, the value becomes the start value (the bounds
    // records of the controller).
    StartValueOutside,
    // Brought to the nearer of low..high; not a number counts as 0 first.
    Clamped,
    // Outside low..high, or not a number, the state stays as it was (a font refuses the
    // size or weight).
    UnchangedOutside,
    // A frame's left or top, clamped so that the whole frame stays on the screen:
    // 0..(screen extent - the frame's size as it is when the key is read).
    FramePosition,
    // As FramePosition, but a negative value first places the frame: the left centres it
    // on the screen, the top puts the control bar at the bottom of the screen and the grid
    // right above it.
    PlacedIfNegative,
};

// A bound: a fixed number, or the screen's width or height plus an offset.
struct SettingLimit
{
    enum class Plus { Nothing, ScreenWidth, ScreenHeight };

    double offset = 0.0;
    Plus plus = Plus::Nothing;

    double on(const ScreenBounds &screen) const;
};

// Where a colour key turns when its text is no colour.
enum class ColourFallback {
    None, // not a colour key
    KeyDefault, // the key's built-in default
    CurrentBack, // the controller's current default line background (gRowsBack)
    CurrentText, // the current default text colour (gRowsColo)
    CurrentOutline, // the current default outline colour (gOutlColo)
};

struct SettingKey
{
    QString name; // compared exactly, case-sensitively
    SettingKind kind = SettingKind::Integer;
    SettingTarget target = SettingTarget::DisplayCentreX;
    int line = -1; // 0..4 for the line keys, -1 for the others
    SettingRule rule = SettingRule::NotRead;
    SettingLimit low; // the bounds of StartValueOutside, Clamped and UnchangedOutside
    SettingLimit high;
    SettingLimit start; // the start value of StartValueOutside
    ColourFallback fallback = ColourFallback::None;
    int decimals = -1; // Decimal keys: fixed decimals written and kept, or -1 for the
                       // shortest form with at most six significant digits
    QString defaultText; // the value as the built-in settings file holds it
    QString comment; // written after "' "
    QString feeds; // the controller state it sets, in the controller's names
};

// The keys in the order the writer puts them: the global keys by name, with the five line
// blocks Row0 .. Row4 between Menu-Y and RowsHone; Row4 has no spacing key. The live feed's
// keys come after them all, so that files written before them still read.
const QList<SettingKey> &settingsKeys();

constexpr int settingsKeyCount = 127;

// The sizes the control bar and the grid frame can show, which bound their keys. The bar
// holds one row of buttons 35 px high, 3 px below its top: lower cuts them, and a taller bar
// only covers the screen. Its width follows its content: 236 px with no title file, up to
// 778 px with a SubRip file. The grid frame shows 7 to 16 rows of 18 px under its title.
constexpr int barLeastHeight = 40;
constexpr int barMostHeight = 80;
constexpr int barLeastWidth = 236;
constexpr int barMostWidth = 778;
constexpr int gridLeastHeight = 7 * 18 + 34;
constexpr int gridMostHeight = 16 * 18 + 34;
constexpr int gridLeastWidth = 500;

// The table index of the key, or -1 when there is none of that exact name.
int settingsKeyIndex(const QString &name);
