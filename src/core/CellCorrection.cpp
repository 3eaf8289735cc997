#include "CellCorrection.h"

#include "LineNormaliser.h"
#include "TimeCode.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

struct StyleTag
{
    QStringView open;
    QStringView close;
};

constexpr std::array<StyleTag, 3> styleTags {
    {{u"<b>", u"</b>"}, {u"<i>", u"</i>"}, {u"<u>", u"</u>"}}};

// A line break would end the title's line in the file: the writer puts a blank in its place
// (CR LF counting as one), and so does the correction.
QString onOneLine(const QString &text)
{
    if (!text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    out.replace(u'\r', u' ');
    out.replace(u'\n', u' ');
    return out;
}

// The tags still open at the end of the line, outermost first. Open means either of two
// things, and both would put the style on the following titles or on text typed later: the
// reader carries a tag whose opening stands on the line without its closing to the lines
// after it; and as the display reads the line, a closing tag ends the nearest open passage
// of its kind and every passage opened inside it, so "<b><i>x</b>" leaves no passage open
// on screen but carries <i> in the file, and "<i>a</i> <i>b" carries nothing but ends in
// italic.
std::vector<int> openTagsAtEnd(const QString &line)
{
    std::vector<int> passages; // indexes into styleTags, in the order opened
    std::array<bool, styleTags.size()> hasOpen {};
    std::array<bool, styleTags.size()> hasClose {};
    const QStringView view(line);
    for (qsizetype at = line.indexOf(u'<'); at >= 0; at = line.indexOf(u'<', at + 1)) {
        const QStringView rest = view.mid(at);
        for (int k = 0; k < int(styleTags.size()); ++k) {
            if (rest.startsWith(styleTags[k].open)) {
                hasOpen[k] = true;
                passages.push_back(k);
            } else if (rest.startsWith(styleTags[k].close)) {
                hasClose[k] = true;
                for (std::size_t p = passages.size(); p-- > 0;) {
                    if (passages[p] == k) {
                        passages.resize(p);
                        break;
                    }
                }
            }
        }
    }
    std::vector<int> open;
    for (int k = 0; k < int(styleTags.size()); ++k) {
        const bool carried = hasOpen[k] && !hasClose[k];
        bool onScreen = false;
        for (const int p : passages)
            onScreen |= p == k;
        if (carried || onScreen)
            open.push_back(k);
    }
    // Outermost first: in the order the passages still open were opened, the carried ones
    // (closed on screen by an outer closing tag) where their opening tag first stands.
    std::stable_sort(open.begin(), open.end(), [&](int a, int b) {
        return line.indexOf(styleTags[a].open) < line.indexOf(styleTags[b].open);
    });
    return open;
}

// The line as the reader stores it when it reads the line back from the file. The reader's
// steps are applied until nothing changes, since a saved file is read, corrected and saved
// again: one pass turns four blanks into two, and an opening tag the reader puts before a
// lone closing tag can meet a ">" that the next pass collapses.
QString readBack(const QString &line)
{
    QString text = onOneLine(line);
    // Every pass that changes the line shortens it or adds an opening tag, at most once a
    // kind; a blank run halves at each pass, so the longest a field holds settles in about
    // fifteen. The bound only guards the show against a rule changed in the reader.
    for (int pass = 0; pass < 64; ++pass) {
        LineNormaliser normaliser; // the line stands alone: no passage runs into it
        QString formed = normaliser.form(text);
        if (formed == text)
            break;
        text = std::move(formed);
    }
    return text;
}

} // namespace

CellCorrection correctCell(const QString &typed, CorrectedCellKind kind)
{
    CellCorrection result;
    if (kind == CorrectedCellKind::TimeCode) {
        // The reader trims the time code line; a blank inside it would make the line too long.
        result.text = typed.trimmed();
        if (!isWellFormedTimeCode(result.text))
            result.refusal = CellRefusal::TimeCode;
        return result;
    }
    if (kind == CorrectedCellKind::TextFileLine && typed.contains(u'\\')) {
        result.text = typed;
        result.refusal = CellRefusal::Backslash;
        return result;
    }
    const std::vector<int> open = openTagsAtEnd(LineNormaliser::blanks(onOneLine(typed)));
    if (!open.empty()) {
        result.text = typed;
        result.refusal = CellRefusal::OpenTag;
        for (auto k = open.cbegin(); k != open.cend(); ++k)
            result.openTags += styleTags[std::size_t(*k)].open;
        for (auto k = open.crbegin(); k != open.crend(); ++k)
            result.closingTags += styleTags[std::size_t(*k)].close;
        return result;
    }
    result.text = readBack(typed);
    return result;
}
