#pragma once

#include <QByteArray>
#include <QString>
#include <QTextDocument>

// The user guide shown in the help window: the built-in English page, or with the "Other"
// interface language an outside page (a translation) when one is there.
namespace HelpPage {

inline constexpr char BuiltInPath[] = ":/Help/Kivra_Help_En.htm";
// The built-in page is some 20 KB; a page larger than this is refused unread, since the
// layout of its text alone would hold the show: some 35 ms at this size, 0.5 s at 2 MB.
inline constexpr qint64 MaxFileBytes = 128 * 1024;

struct Choice
{
    QString html; // the page to show
    QString path; // the file it was read from
    // Why the outside page exists but is not shown (a folder, a pipe, too large,
    // unreadable, markup that would freeze the layout); the built-in page is shown then. Empty when
    // nothing needs saying: the outside page was read, or there is none, or the language is
    // English.
    QString refusal;
    // Why not even the built-in page could be read; html is empty then.
    QString error;
};

// otherLanguage: the interface language is "Other"; otherPath: where its page is looked
// for. A missing outside page falls back to the built-in one without a word.
Choice choose(bool otherLanguage, const QString &otherPath,
              const QString &builtInPath = QLatin1String(BuiltInPath));

// The page's bytes as text: UTF-8, a byte-order mark dropped, bad sequences replaced.
QString decode(const QByteArray &bytes);

// The toolkit's rich-text layout takes time that grows steeply with the depth of nested
// tables and lists, and loops for ever on sizes near the integer limit, so an outside page that
// would freeze the program is refused by these bounds before it reaches the help view.
inline constexpr int MaxTableDepth = 10;
// Reading the page takes time that grows with the square of how deep its elements nest (even
// inline ones, "<b><b><b>..."): some 10 ms at this depth, 14 s at 40,000.
inline constexpr int MaxElementDepth = 500;
// Each element costs time as deep as it stands, so the depths of all elements added up are
// bounded too: some 45 ms at this sum (thousands of elements 500 deep).
inline constexpr qint64 MaxNestingSum = 2000000;
inline constexpr int MaxListDepth = 50;
inline constexpr double MaxMarkupNumber = 9999;
// Cells of all tables together, a nested table's counted twice over for every table around it
// (the layout lays it out again for each): laying out this many takes some 45 ms.
inline constexpr qint64 MaxLayoutCells = 1500;
// Text in a table is laid out again with it, as long for this many characters as for a cell.
inline constexpr qint64 CharactersPerCell = 128;

// Why the page's markup is not laid out, or an empty text: a number in a tag's value or a style
// sheet (a size, a padding, a span) larger than MaxMarkupNumber, elements nested deeper than
// MaxElementDepth (or deep ones, too many: MaxNestingSum), lists deeper than MaxListDepth, tables
// deeper than MaxTableDepth, or tables larger than MaxLayoutCells. The page is read as the toolkit
// reads it (blanks and line ends inside tags, case, entities, implied tables and rows). Text
// between the tags and colours ("#151515") are not looked at.
QString layoutRefusal(const QString &html);

// What the layout of the page is given, as layoutRefusal counts it. tableCells counts a table
// nested in n others 2^n times (and may stop short once past MaxLayoutCells); textInTables
// counts the characters in tables the same way.
struct LayoutSize
{
    int elementDepth = 0; // text between the tags counted as an element
    qint64 nestingSum = 0;
    int tableDepth = 0;
    int listDepth = 0;
    qint64 tableCells = 0;
    qint64 textInTables = 0;
};
LayoutSize layoutSize(const QString &html);

} // namespace HelpPage

// The document of the help view. It fetches images and style sheets only from the
// program's built-in resources (":/..." or "qrc:/..."), so an outside page can neither name
// a pipe or a device that would freeze the window nor a huge file; anything else stays
// empty (an image as a blank picture).
class HelpDocument : public QTextDocument
{
    Q_OBJECT

public:
    using QTextDocument::QTextDocument;

    // Whether a resource of the page may be fetched: built-in resources only.
    static bool isBuiltInResource(const QUrl &name);

    // Sets the page, then gives every picture both its width and its height: the
    // toolkit's layout can loop for ever on a picture sized by its width alone in some
    // pages (one in a table, then text and another), so the missing side is worked out
    // from the picture's own proportions. Sides are kept within 1..MaxMarkupNumber.
    void setPage(const QString &html);

protected:
    QVariant loadResource(int type, const QUrl &name) override;
};
