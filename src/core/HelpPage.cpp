/*
 * Chooses the help page to show and refuses markup whose layout would pass fixed bounds. choose()
 * reads the page in the other language, decodes it and asks layoutRefusal(), which parses the
 * markup with PageShape, checks its numbers and then measures nesting, lists and tables; a page
 * refused there gives way to the built-in one. PageShape keeps a flat list of nodes in document
 * order, and measure() must run before its counts are read. HelpDocument limits pictures to
 * built-in resources and gives each one an explicit, bounded size.
 */
#include "HelpPage.h"

#include "OutsideFile.h"

#include <QFileInfo>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>

#include <algorithm>
#include <iterator>
#include <vector>

namespace HelpPage {

// Drops one UTF-8 byte-order mark; QString::fromUtf8 turns invalid bytes into U+FFFD, so decoding
// itself reports no failure.
QString decode(const QByteArray &bytes)
{
    QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);
    return QString::fromUtf8(view);
}

namespace {

// Whether a number may start at i: not inside a name ("image20000"), a colour ("#1e3")
// or another number.
bool numberStarts(const QString &html, qsizetype i)
{
    const QChar c = html.at(i);
    const bool digit =
        c.isDigit() || (c == u'.' && i + 1 < html.size() && html.at(i + 1).isDigit());
    if (!digit || c.unicode() > 127)
        return false;
    if (i == 0)
        return true;
    // A minus sign before the digits does not stop the match, so "-20000" is judged as 20000.
    const QChar before = html.at(i - 1);
    return !before.isLetterOrNumber() && before != u'_' && before != u'#' && before != u'.';
}

// The number at i and where it ends: digits with a decimal point and an exponent.
qsizetype numberEnd(const QString &html, qsizetype i)
{
    const qsizetype n = html.size();
    while (i < n && (html.at(i).isDigit() || html.at(i) == u'.') && html.at(i).unicode() < 128)
        ++i;
    // The e belongs to the number only when a digit follows, after an optional sign: "1e3" is read
    // whole, while "2em" ends after the 2.
    if (i + 1 < n && (html.at(i) == u'e' || html.at(i) == u'E')) {
        qsizetype j = i + 1;
        if (j < n && (html.at(j) == u'+' || html.at(j) == u'-'))
            ++j;
        if (j < n && html.at(j).isDigit()) {
            while (j < n && html.at(j).isDigit() && html.at(j).unicode() < 128)
                ++j;
            i = j;
        }
    }
    return i;
}

// The page as the toolkit's HTML reader builds it: the same tags, with blanks, line ends,
// case and entities read as it reads them, the same tree of elements (implied tables and rows,
// elements that close others) and the same table grid, so that what is counted here is what the
// layout will be given.
class PageShape
{
public:
    // Parses at once, so tooLargeNumber is ready after construction. txt is a reference to html,
    // which must outlive the object.
    explicit PageShape(const QString &html) : txt(html), len(html.size())
    {
        nodes.push_back(Node());
        parse();
    }

    // The first number in a tag's value or a style sheet above MaxMarkupNumber, or empty.
    QString tooLargeNumber;
    // These counts stay 0 until measure() runs.
    int elementDepth = 0;
    qint64 nestingSum = 0; // the depths of all elements added up
    int tableDepth = 0;
    int listDepth = 0;
    // Cells of the laid-out tables, a nested table's counted twice for every table around it.
    qint64 layoutCells = 0;
    // Characters in tables, counted as their cells are.
    qint64 textInTables = 0;

    // Call it once: it adds to the counts above rather than starting them anew.
    void measure();

private:
    // Other stands for elements that have no rule by kind. A Childless element takes neither
    // children nor text: parseTag() opens a text node after it.
    enum class Kind : quint8 {
        Other,
        Table,
        Row,
        Cell,
        HeaderCell,
        RowGroup,
        Caption,
        Paragraph,
        ListItem,
        List,
        DefinitionList,
        DefinitionTerm,
        DefinitionData,
        Body,
        Head,
        Style,
        Childless
    };
    // Inline and Block steer where a paragraph goes and which blanks are dropped. None passes down
    // to descendants (resolveNode) and keeps them out of the table and text counts, though not out
    // of the depths.
    enum class Display : quint8 { Inline, Block, Table, None };
    // An element or, with an empty tag, the text after a closed or childless one. Text right after
    // an opening tag is kept on the element's own node.
    struct Node
    {
        QString tag;
        QString text;
        // Indices into nodes, filled where resolveParent() places an element; tableGrid() finds
        // rows and cells by them.
        QList<int> children;
        int parent = 0;
        int colSpan = 1;
        int rowSpan = 1;
        Kind kind = Kind::Other;
        Display display = Display::Inline;
    };
    struct Element
    {
        const char *name;
        Kind kind;
        Display display;
    };

    const QString &txt;
    const qsizetype len;
    // Can end one past len when a tag lacks its '>', so the readers test pos < len rather than pos
    // != len.
    qsizetype pos = 0;
    // Index 0 is the root, and a climb through the parents that reaches it has found nothing. A
    // parent has a lower index than its children. References into the vector do not survive
    // newNode() or an insertion.
    std::vector<Node> nodes;

    static const Element *lookup(const QString &tag);
    int last() const { return int(nodes.size()) - 1; }
    bool hasPrefix(QChar c, int lookahead = 0) const
    {
        return pos + lookahead < len && txt.at(pos + lookahead) == c;
    }
    void eatSpace()
    {
        while (pos < len && txt.at(pos).isSpace() && txt.at(pos) != QChar::ParagraphSeparator)
            ++pos;
    }
    void parse();
    void parseTag();
    void parseCloseTag();
    void parseExclamationTag();
    QString parseEntity();
    QString parseWord();
    QStringList parseAttributes();
    Node &newNode(int parent);
    void resolveParent();
    void resolveNode();
    void applyAttributes(const QStringList &attributes);
    void checkNumbers(const QString &text);
    static bool allowedInContext(Kind kind, Kind parentKind);
    // cells is rows times columns of the grid, holes included, while cellElements counts the cell
    // elements themselves. When tableGrid() stops early, cells is above MaxLayoutCells and
    // cellElements covers just the part counted so far.
    struct Grid
    {
        qint64 cells = 0;
        qint64 rows = 0;
        qint64 cellElements = 0;
    };
    Grid tableGrid(int table) const;
};

// Sorted by name, as the reader looks them up; "qt" is read as a body.
const PageShape::Element *PageShape::lookup(const QString &tag)
{
    // Additions must keep ASCII order ("h6" before "head"), or the binary search misses them. The
    // tag has to come in lower case; an unknown one gives null, and parseTag() then treats it as
    // Other.
    static const Element elements[] = {
        {"a", Kind::Other, Display::Inline},
        {"address", Kind::Other, Display::Inline},
        {"b", Kind::Other, Display::Inline},
        {"big", Kind::Other, Display::Inline},
        {"blockquote", Kind::Other, Display::Block},
        {"body", Kind::Body, Display::Block},
        {"br", Kind::Childless, Display::Inline},
        {"caption", Kind::Caption, Display::Block},
        {"center", Kind::Other, Display::Block},
        {"cite", Kind::Other, Display::Inline},
        {"code", Kind::Other, Display::Inline},
        {"dd", Kind::DefinitionData, Display::Block},
        {"dfn", Kind::Other, Display::Inline},
        {"div", Kind::Other, Display::Block},
        {"dl", Kind::DefinitionList, Display::Block},
        {"dt", Kind::DefinitionTerm, Display::Block},
        {"em", Kind::Other, Display::Inline},
        {"font", Kind::Other, Display::Inline},
        {"h1", Kind::Other, Display::Block},
        {"h2", Kind::Other, Display::Block},
        {"h3", Kind::Other, Display::Block},
        {"h4", Kind::Other, Display::Block},
        {"h5", Kind::Other, Display::Block},
        {"h6", Kind::Other, Display::Block},
        {"head", Kind::Head, Display::None},
        {"hr", Kind::Childless, Display::Block},
        {"html", Kind::Other, Display::Inline},
        {"i", Kind::Other, Display::Inline},
        {"img", Kind::Childless, Display::Inline},
        {"kbd", Kind::Other, Display::Inline},
        {"li", Kind::ListItem, Display::Block},
        {"link", Kind::Other, Display::None},
        {"meta", Kind::Childless, Display::None},
        {"nobr", Kind::Other, Display::Inline},
        {"ol", Kind::List, Display::Block},
        {"p", Kind::Paragraph, Display::Block},
        {"pre", Kind::Other, Display::Block},
        {"qt", Kind::Body, Display::Block},
        {"s", Kind::Other, Display::Inline},
        {"samp", Kind::Other, Display::Inline},
        {"script", Kind::Other, Display::None},
        {"small", Kind::Other, Display::Inline},
        {"span", Kind::Other, Display::Inline},
        {"strong", Kind::Other, Display::Inline},
        {"style", Kind::Style, Display::None},
        {"sub", Kind::Other, Display::Inline},
        {"sup", Kind::Other, Display::Inline},
        {"table", Kind::Table, Display::Table},
        {"tbody", Kind::RowGroup, Display::Table},
        {"td", Kind::Cell, Display::Block},
        {"tfoot", Kind::RowGroup, Display::Table},
        {"th", Kind::HeaderCell, Display::Block},
        {"thead", Kind::RowGroup, Display::Table},
        {"title", Kind::Other, Display::None},
        {"tr", Kind::Row, Display::Table},
        {"tt", Kind::Other, Display::Inline},
        {"u", Kind::Other, Display::Inline},
        {"ul", Kind::List, Display::Block},
        {"var", Kind::Other, Display::Inline},
    };
    const auto end = std::end(elements);
    const auto it =
        std::lower_bound(std::begin(elements), end, tag, [](const Element &e, const QString &name) {
            return QLatin1String(e.name) < name;
        });
    return it != end && tag == QLatin1String(it->name) ? it : nullptr;
}

void PageShape::parse()
{
    // Text goes to the newest node; parseTag() and parseCloseTag() put a fresh node there, so the
    // text lands under the right parent.
    while (pos < len) {
        const QChar c = txt.at(pos++);
        if (c == u'<')
            parseTag();
        else if (c == u'&')
            nodes.back().text += parseEntity();
        else
            nodes.back().text += c;
    }
    // Style sheets are checked at the end, when the text of each style element has been gathered.
    for (const Node &node : nodes) {
        if (node.kind == Kind::Style)
            checkNumbers(node.text);
    }
}

void PageShape::parseTag()
{
    eatSpace();
    if (hasPrefix(u'!')) {
        parseExclamationTag();
        eatSpace();
        return;
    }
    if (hasPrefix(u'/')) {
        parseCloseTag();
        return;
    }
    // Climbs from text nodes to the nearest open element, the parent this tag would have before
    // resolveParent() corrects it.
    int p = last();
    while (p && nodes[p].tag.isEmpty())
        p = nodes[p].parent;
    {
        // The block ends this reference before resolveParent(), whose insertions may move the
        // nodes.
        Node &node = newNode(p);
        node.tag = parseWord().toLower();
        if (const Element *element = lookup(node.tag)) {
            node.kind = element->kind;
            node.display = element->display;
        } else {
            node.kind = Kind::Other;
        }
    }
    QStringList attributes;
    // Attributes only follow a blank after the name.
    if (pos < len && txt.at(pos).isSpace())
        attributes = parseAttributes();
    // The parent must be final before resolveNode() takes over its display.
    resolveParent();
    resolveNode();
    applyAttributes(attributes);

    bool tagClosed = false;
    while (pos < len && txt.at(pos) != u'>') {
        if (txt.at(pos) == u'/')
            tagClosed = true;
        ++pos;
    }
    ++pos;
    // Nothing may nest in this element, so the text after it gets a node beside it: text behind a
    // br belongs to the br's parent.
    if (nodes.back().kind == Kind::Childless || tagClosed) {
        newNode(nodes.back().parent);
        resolveNode();
    }
}

void PageShape::parseCloseTag()
{
    ++pos;
    const QString tag = parseWord().toLower().trimmed();
    while (pos < len) {
        if (txt.at(pos++) == u'>')
            break;
    }
    // Behind a br the newest node is the text node that follows it, so for a closing br tag the
    // element itself is one place back.
    int p = last();
    if (p > 0 && nodes[p - 1].tag == tag && nodes[p - 1].kind == Kind::Childless)
        --p;
    // The nearest open element of that name is closed together with everything still open inside
    // it. A closing tag that matches nothing is ignored.
    while (p && nodes[p].tag != tag)
        p = nodes[p].parent;
    if (!p)
        return;
    newNode(nodes[p].parent);
    resolveNode();
}

void PageShape::parseExclamationTag()
{
    ++pos;
    if (hasPrefix(u'-') && hasPrefix(u'-', 1)) {
        pos += 2;
        const qsizetype end = txt.indexOf(QLatin1String("-->"), pos);
        pos = end >= 0 ? end + 3 : len;
    } else {
        while (pos < len) {
            if (txt.at(pos++) == u'>')
                break;
        }
    }
}

// A named entity stands for a character that is never a letter or a digit, so its
// character does not matter here, only that its name is read; a numeric one is decoded.
QString PageShape::parseEntity()
{
    const qsizetype recover = pos;
    qsizetype entityLen = 0;
    bool broken = false;
    while (pos < len) {
        const QChar c = txt.at(pos++);
        // The tenth character ends the attempt, so a name has at most eight characters before its
        // semicolon. The end of the text also ends a name: "&amp" as the page's last characters is
        // an entity.
        if (c.isSpace() || pos - recover > 9) {
            broken = true;
            break;
        }
        if (c == u';')
            break;
        ++entityLen;
    }
    if (!broken && entityLen > 0) {
        QStringView entity = QStringView(txt).mid(recover, entityLen);
        bool named = true;
        for (const QChar c : entity)
            named = named && c.unicode() < 128 && c.isLetterOrNumber();
        if (named)
            return QString(QChar::ReplacementCharacter);
        // "&#50;0000" becomes "20000": decoding here lets checkNumbers() see the number that the
        // layout would get.
        if (entity.size() > 1 && entity.at(0) == u'#') {
            entity = entity.mid(1);
            int base = 10;
            if (entity.at(0).toLower() == u'x') {
                entity = entity.mid(1);
                base = 16;
            }
            bool ok = false;
            const uint uc = entity.toUInt(&ok, base);
            // Codes 128 to 159 are read as windows-1252, which has no ASCII there.
            if (ok && uc >= 0x80 && uc < 0xA0)
                return QString(QChar::ReplacementCharacter);
            if (ok)
                return QStringView(QChar::fromUcs4(char32_t(uc))).toString();
        }
    }
    // No entity after all: the ampersand becomes plain text, and what follows it is read again.
    pos = recover;
    return QStringLiteral("&");
}

QString PageShape::parseWord()
{
    QString word;
    // Entities are decoded in double-quoted and unquoted words but not in single-quoted ones. A
    // quote left open runs to the end of the text.
    if (hasPrefix(u'"')) {
        ++pos;
        while (pos < len) {
            const QChar c = txt.at(pos++);
            if (c == u'"')
                break;
            if (c == u'&')
                word += parseEntity();
            else
                word += c;
        }
    } else if (hasPrefix(u'\'')) {
        ++pos;
        while (pos < len) {
            const QChar c = txt.at(pos++);
            // An escaped quote is part of the word.
            if (c == u'\'' && txt.size() > 1 && txt.at(pos - 2) != u'\\')
                break;
            word += c;
        }
    } else {
        while (pos < len) {
            const QChar c = txt.at(pos++);
            // The ending character is handed back, since the callers look at it next. A slash ends
            // the word only right before '>', so "a/b" stays whole.
            if (c == u'>' || (c == u'/' && hasPrefix(u'>')) || c == u'<' || c == u'='
                || c.isSpace()) {
                --pos;
                break;
            }
            if (c == u'&')
                word += parseEntity();
            else
                word += c;
        }
    }
    return word;
}

QStringList PageShape::parseAttributes()
{
    QStringList attributes;
    while (pos < len) {
        eatSpace();
        if (hasPrefix(u'>') || hasPrefix(u'/'))
            break;
        const QString key = parseWord().toLower();
        // With an empty key parseWord() may not have moved, for instance at a stray '='; going on
        // could loop for ever.
        if (key.isEmpty())
            break;
        // Keys and values alternate in the list. A key without '=' gets "1", and one with an empty
        // value is left out.
        QString value = QStringLiteral("1");
        eatSpace();
        if (hasPrefix(u'=')) {
            ++pos;
            eatSpace();
            value = parseWord();
        }
        if (value.isEmpty())
            continue;
        attributes << key << value;
    }
    return attributes;
}

// A text node left empty, or holding one blank after a block, takes the next element, still
// listed among its old parent's children.
PageShape::Node &PageShape::newNode(int parent)
{
    const Node &lastNode = nodes.back();
    bool reuse = false;
    if (nodes.size() > 1 && lastNode.tag.isEmpty()) {
        if (lastNode.text.isEmpty()) {
            reuse = true;
        } else if (lastNode.text.size() == 1 && lastNode.text.at(0).isSpace()) {
            // Looks for the element before the blank: from the previous node up to a sibling of
            // this one, or sooner to one that is not inline. After a closed paragraph the blank is
            // dropped; after closed bold text it stays.
            int sibling = last() - 1;
            while (sibling && nodes[sibling].parent != lastNode.parent
                   && nodes[sibling].display == Display::Inline)
                sibling = nodes[sibling].parent;
            reuse = nodes[sibling].display != Display::Inline;
        }
    }
    if (reuse) {
        Node &node = nodes.back();
        node.tag.clear();
        node.text.clear();
        node.kind = Kind::Other;
    } else {
        nodes.push_back(Node());
    }
    nodes.back().parent = parent;
    return nodes.back();
}

bool PageShape::allowedInContext(Kind kind, Kind parentKind)
{
    switch (kind) {
    case Kind::DefinitionData:
        return parentKind == Kind::DefinitionTerm || parentKind == Kind::DefinitionList;
    case Kind::DefinitionTerm:
        return parentKind == Kind::DefinitionList;
    case Kind::Row:
        return parentKind == Kind::Table || parentKind == Kind::RowGroup;
    case Kind::Cell:
    case Kind::HeaderCell:
        return parentKind == Kind::Row;
    case Kind::RowGroup:
    case Kind::Caption:
        return parentKind == Kind::Table;
    case Kind::Body:
        return parentKind != Kind::Head;
    default:
        return true;
    }
}

void PageShape::resolveParent()
{
    int p = nodes.back().parent;
    // Puts a made-up element just before the newest node and returns its index. Only the newest
    // node moves up by one, so the indices held for earlier nodes stay right.
    auto insertBeforeLast = [this](Kind kind, const char *tag, int parent) {
        Node inserted;
        inserted.kind = kind;
        inserted.tag = QLatin1String(tag);
        inserted.parent = parent;
        nodes.insert(nodes.end() - 1, std::move(inserted));
        return last() - 1;
    };
    // A cell outside any row, or a row outside any table, gets them made up around it.
    if (nodes.back().kind == Kind::Cell) {
        int n = p;
        while (n && nodes[n].kind != Kind::Row)
            n = nodes[n].parent;
        if (!n) {
            const int table = insertBeforeLast(Kind::Table, "table", p);
            const int row = insertBeforeLast(Kind::Row, "tr", table);
            // tableGrid() walks children, so the made-up row has to be listed; the cell joins it
            // at the end of this method. A td in a div thus ends up as div, table, tr, td.
            nodes[table].children.append(row);
            p = row;
        }
    }
    if (nodes.back().kind == Kind::Row) {
        int n = p;
        while (n && nodes[n].kind != Kind::Table)
            n = nodes[n].parent;
        if (!n)
            p = insertBeforeLast(Kind::Table, "table", p);
    }
    const Kind kind = nodes.back().kind;
    // A paragraph closes the inline elements of a paragraph around it.
    if (kind == Kind::Paragraph) {
        const int own = p;
        while (p && nodes[p].display != Display::Block)
            p = nodes[p].parent;
        if (!p || nodes[p].kind != Kind::Paragraph)
            p = own;
    }
    // A paragraph or list item directly inside its own kind becomes its sibling. For p, b, p
    // without closing tags, the climb above goes from the b to the first p, and this step to that
    // p's parent.
    if ((kind == Kind::Paragraph || kind == Kind::ListItem) && nodes[p].kind == kind)
        p = nodes[p].parent;
    // Climbing closes what lies between: a td met inside another td goes up to the tr. The root
    // ends the climb, whatever the kind.
    while ((p && !allowedInContext(kind, nodes[p].kind)) || nodes[p].kind == Kind::Childless)
        p = nodes[p].parent;
    nodes.back().parent = p;
    nodes[p].children.append(last());
}

void PageShape::resolveNode()
{
    // Nodes resolve after their parent, so None reaches the whole subtree of a hidden element.
    if (nodes[nodes.back().parent].display == Display::None)
        nodes.back().display = Display::None;
}

void PageShape::applyAttributes(const QStringList &attributes)
{
    Node &node = nodes.back();
    for (qsizetype i = 0; i + 1 < attributes.size(); i += 2) {
        const QString &key = attributes.at(i);
        const QString &value = attributes.at(i + 1);
        checkNumbers(value);
        if (node.kind != Kind::Cell && node.kind != Kind::HeaderCell)
            continue;
        bool ok = false;
        // A span below 1 counts as 1, and one that is no whole number leaves the default of 1.
        const int span = value.toInt(&ok);
        if (ok && key == u"rowspan")
            node.rowSpan = qMax(1, span);
        else if (ok && key == u"colspan")
            node.colSpan = qMax(1, span);
    }
}

void PageShape::checkNumbers(const QString &text)
{
    if (!tooLargeNumber.isEmpty())
        return;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!numberStarts(text, i))
            continue;
        const qsizetype end = numberEnd(text, i);
        const QString token = text.mid(i, end - i);
        bool ok = false;
        double value = token.toDouble(&ok);
        // For "1.2.3" the cut falls before the second point and leaves 1.2. "1e999" has no second
        // point, so it is converted whole again and its infinity fails the test below.
        if (!ok) // "1.2.3": the browser reads what it can, so do we
            value = token.left(token.indexOf(u'.', token.indexOf(u'.') + 1)).toDouble();
        if (!(value <= MaxMarkupNumber)) { // NaN and infinity included
            tooLargeNumber = token.left(24);
            return;
        }
        i = end - 1;
    }
}

// The grid the table is laid out as: a row for every row element, and as many columns as
// the widest row spans, cells spanning rows from above pushing the later ones right. Counting
// stops once it passes what may be laid out.
PageShape::Grid PageShape::tableGrid(int table) const
{
    QList<int> rows;
    for (const int child : nodes[table].children) {
        if (nodes[child].kind == Kind::Row) {
            rows.append(child);
        } else if (nodes[child].kind == Kind::RowGroup) {
            for (const int row : nodes[child].children) {
                if (nodes[row].kind == Kind::Row)
                    rows.append(row);
            }
        }
    }
    struct Span
    {
        qint64 row = 0;
        qint64 rowSpan = 0;
        qint64 colSpan = 0;
    };
    std::vector<Span> spanForColumn;
    qint64 columns = 0;
    qint64 rowCount = 0;
    qint64 cellElements = 0;
    for (const int row : std::as_const(rows)) {
        qint64 inRow = 0;
        for (const int cell : nodes[row].children) {
            const Node &c = nodes[cell];
            if (c.kind != Kind::Cell && c.kind != Kind::HeaderCell)
                continue;
            // Columns still held by a cell from an earlier row are skipped. Take row 0 with A
            // (rowspan 2) and B, and row 1 with C and D: C skips column 0 and takes 1, D takes 2,
            // so the grid is 2 rows by 3 columns, 6 cells for 4 cell elements.
            while (inRow < qint64(spanForColumn.size())) {
                const Span &above = spanForColumn[size_t(inRow)];
                if (above.row + above.rowSpan <= rowCount)
                    break;
                inRow += above.colSpan;
            }
            ++cellElements;
            const qint64 first = inRow;
            inRow += c.colSpan;
            // Tested before the resize, so that a huge colspan never reaches the allocation.
            if (inRow > MaxLayoutCells)
                return {inRow * (rowCount + 1), qint64(rows.size()), cellElements};
            if (qint64(spanForColumn.size()) < inRow)
                spanForColumn.resize(size_t(inRow));
            for (qint64 i = first; i < inRow; ++i)
                spanForColumn[size_t(i)] = {rowCount, c.rowSpan, c.colSpan};
        }
        columns = qMax(columns, inRow);
        // Rows are counted by their elements; a rowspan reaching below the last row adds none.
        ++rowCount;
        if (rowCount * columns > MaxLayoutCells)
            return {rowCount * columns, qint64(rows.size()), cellElements};
    }
    return {rowCount * columns, rowCount, cellElements};
}

// Follows the toolkit's import of the tree: tables are framed in the order they come, each
// where the import's cursor stands. A table closing hands the cursor back to the cell of the
// table around it, but not when that one has no cells or has passed its last cell: then the
// cursor stays inside the closed table, and what follows nests in it.
void PageShape::measure()
{
    const size_t n = nodes.size();
    std::vector<int> treeDepth(n, 0);
    std::vector<int> lists(n, 0);
    // A table the walk is inside of. The rows and cells closed so far, set against the grid's
    // totals, tell whether the import has passed its last cell.
    struct Open
    {
        Grid grid;
        int depth = 0; // how deep its frame nests; 0 when it has none
        qint64 rowsClosed = 0;
        qint64 cellsClosed = 0;
        bool atEnd() const
        {
            return depth == 0 || rowsClosed >= grid.rows || cellsClosed >= grid.cellElements;
        }
    };
    std::vector<Open> open;
    int cursor = 0; // how many table frames the cursor stands in
    for (size_t i = 1; i < n; ++i) {
        const Node &node = nodes[i];
        treeDepth[i] = treeDepth[size_t(node.parent)] + 1;
        elementDepth = qMax(elementDepth, treeDepth[i]);
        // Text nodes count as well. A div holding two paragraphs gives 1 + 2 + 2, plus 1 for the
        // empty node left behind the closed div: 6.
        nestingSum += treeDepth[i];
        lists[i] = lists[size_t(node.parent)] + (node.kind == Kind::List ? 1 : 0);
        listDepth = qMax(listDepth, lists[i]);
        if (node.parent != int(i) - 1) {
            // The elements closed between the previous node and this one.
            int closed = int(i) - 1;
            // Goes from the previous node up to the sibling level of this one. From depth 5 to a
            // node at depth 3 it closes three nodes, at depths 5, 4 and 3. Innermost come first,
            // so a cell is counted before its row, and its table goes last.
            for (int depth = treeDepth[size_t(closed)]; depth > treeDepth[i] - 1; --depth) {
                const Kind kind = nodes[size_t(closed)].kind;
                if (!open.empty() && kind == Kind::Row) {
                    ++open.back().rowsClosed;
                } else if (!open.empty() && (kind == Kind::Cell || kind == Kind::HeaderCell)) {
                    ++open.back().cellsClosed;
                } else if (!open.empty() && kind == Kind::Table) {
                    open.pop_back();
                    if (open.empty())
                        cursor = 0;
                    else if (!open.back().atEnd())
                        cursor = open.back().depth;
                }
                closed = nodes[size_t(closed)].parent;
            }
        }
        // Hidden nodes have been counted for depth above, but add no table or text.
        if (node.display == Display::None)
            continue;
        if (node.kind == Kind::Table) {
            Open table;
            table.grid = tableGrid(int(i));
            // A table without cells gets no frame, yet is pushed with depth 0, so that its closing
            // pops itself and not the table around it.
            if (table.grid.cells > 0) {
                table.depth = cursor + 1;
                cursor = table.depth;
                // Each level doubles the weight: 10 cells in a table at depth 3 count as 40.
                // Weight and total are capped at 2^40 and 2^50.
                const qint64 weight = qint64(1) << qMin(table.depth - 1, 40);
                layoutCells = qMin(layoutCells + table.grid.cells * weight, qint64(1) << 50);
            }
            open.push_back(table);
        } else if ((node.kind == Kind::Cell || node.kind == Kind::HeaderCell) && !open.empty()
                   && !open.back().atEnd()) {
            cursor = open.back().depth;
        }
        tableDepth = qMax(tableDepth, cursor);
        if (cursor > 0) {
            const qint64 weight = qint64(1) << qMin(cursor - 1, 40);
            textInTables = qMin(textInTables + node.text.size() * weight, qint64(1) << 50);
        }
    }
}

} // namespace

LayoutSize layoutSize(const QString &html)
{
    PageShape page(html);
    page.measure();
    // Filled by position, so the order must match the members of LayoutSize.
    return {page.elementDepth, page.nestingSum,  page.tableDepth,
            page.listDepth,    page.layoutCells, page.textInTables};
}

QString layoutRefusal(const QString &html)
{
    // The limits are tried one by one and the first one passed gives the message; an empty string
    // means that none was. Numbers come first, since they are known without measure().
    PageShape page(html);
    if (!page.tooLargeNumber.isEmpty())
        return QStringLiteral("The page asks for a size of %1 (at most %2)")
            .arg(page.tooLargeNumber)
            .arg(MaxMarkupNumber);
    page.measure();
    if (page.elementDepth > MaxElementDepth)
        return QStringLiteral("The page nests elements %1 deep (at most %2)")
            .arg(page.elementDepth)
            .arg(MaxElementDepth);
    if (page.nestingSum > MaxNestingSum)
        return QStringLiteral("The page holds too many elements nested too deep to lay out "
                              "(their depths add up to %1, at most %2)")
            .arg(page.nestingSum)
            .arg(MaxNestingSum);
    if (page.listDepth > MaxListDepth)
        return QStringLiteral("The page nests lists %1 deep (at most %2)")
            .arg(page.listDepth)
            .arg(MaxListDepth);
    if (page.tableDepth > MaxTableDepth)
        return QStringLiteral("The page nests tables %1 deep (at most %2)")
            .arg(page.tableDepth)
            .arg(MaxTableDepth);
    // Cells and text share one limit. Text is turned into cells, rounded up: with 50 characters
    // per cell, 101 characters would add 3.
    if (page.layoutCells + (page.textInTables + CharactersPerCell - 1) / CharactersPerCell
        > MaxLayoutCells)
        return QStringLiteral("The page's tables are too large to lay out (at most %1 cells; a "
                              "nested table counts double, %2 characters in a table count as a "
                              "cell)")
            .arg(MaxLayoutCells)
            .arg(CharactersPerCell);
    return QString();
}

Choice choose(bool otherLanguage, const QString &otherPath, const QString &builtInPath)
{
    // The page at otherPath is tried first. A read error or a layout refusal there is kept in
    // refusal while the built-in page is returned, so a caller can show the one and tell of the
    // other. error is set only when the built-in page cannot be read.
    Choice choice;
    const QString what = QStringLiteral("help page");
    // A path that names nothing at all (not even a dangling link) is the quiet case.
    if (otherLanguage && !otherPath.isEmpty()
        && (QFileInfo::exists(otherPath) || QFileInfo(otherPath).isSymLink())) {
        const OutsideFileBytes page = readOutsideFile(otherPath, MaxFileBytes, what);
        if (page.error.isEmpty()) {
            const QString html = decode(page.bytes);
            choice.refusal = layoutRefusal(html);
            if (choice.refusal.isEmpty()) {
                choice.html = html;
                choice.path = otherPath;
                return choice;
            }
        } else {
            choice.refusal = page.error;
        }
    }
    const OutsideFileBytes page = readOutsideFile(builtInPath, MaxFileBytes, what);
    choice.path = builtInPath;
    if (!page.error.isEmpty()) {
        choice.error = page.error;
        return choice;
    }
    choice.html = decode(page.bytes);
    return choice;
}

} // namespace HelpPage

bool HelpDocument::isBuiltInResource(const QUrl &name)
{
    if (name.scheme() == QLatin1String("qrc"))
        return true;
    // ":/Imag/x.png" parses as a relative URL whose path keeps the colon.
    return name.scheme().isEmpty() && name.path().startsWith(QLatin1String(":/"));
}

QVariant HelpDocument::loadResource(int type, const QUrl &name)
{
    if (isBuiltInResource(name))
        return QTextDocument::loadResource(type, name);
    // An image the document cannot fetch would be loaded from the file it names after
    // all, so it gets an empty picture instead.
    if (type == QTextDocument::ImageResource) {
        QImage blank(1, 1, QImage::Format_ARGB32);
        blank.fill(Qt::transparent);
        return blank;
    }
    return QVariant();
}

void HelpDocument::setPage(const QString &html)
{
    setHtml(html);

    // Changes are gathered first and made afterwards: a new character format can split or join
    // fragments under the block iterator. They alter no text, so the positions noted stay valid.
    struct Fix
    {
        int from;
        int length;
        QTextImageFormat format;
    };
    QList<Fix> fixes;
    for (QTextBlock block = begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || !fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat format = fragment.charFormat().toImageFormat();
            // resource() falls back on loadResource(), so an outside picture comes as the 1 by 1
            // blank and is sized from that unless the page gives sizes.
            const QImage image =
                qvariant_cast<QImage>(resource(ImageResource, QUrl(format.name())));
            // A picture that cannot be shown is drawn as the toolkit's 16 by 16 sign.
            const QSizeF own = image.isNull() ? QSizeF(16, 16) : QSizeF(image.size());
            const bool hasWidth = format.hasProperty(QTextFormat::ImageWidth);
            const bool hasHeight = format.hasProperty(QTextFormat::ImageHeight);
            double width = hasWidth ? format.width() : own.width();
            double height = hasHeight ? format.height() : own.height();
            // One given side scales the other: a 400 by 200 picture with width 100 gets height 50.
            // With both given, the page's proportions stand.
            if (hasWidth && !hasHeight && own.width() > 0)
                height = width * own.height() / own.width();
            else if (hasHeight && !hasWidth && own.height() > 0)
                width = height * own.width() / own.height();
            // The scaled side needs the bound too: width 1000 on a picture of 1 by 5000 asks for a
            // height of 5000000. Zero, negative and NaN sides become 1.
            auto bounded = [](double side) {
                return side >= 1 ? qMin(side, HelpPage::MaxMarkupNumber) : 1.0;
            };
            format.setWidth(bounded(width));
            format.setHeight(bounded(height));
            // Equal pictures side by side can form one fragment, hence its length rather than 1.
            fixes.append({fragment.position(), fragment.length(), format});
        }
    }
    QTextCursor cursor(this);
    for (const Fix &fix : std::as_const(fixes)) {
        cursor.setPosition(fix.from);
        cursor.setPosition(fix.from + fix.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(fix.format);
    }
}
