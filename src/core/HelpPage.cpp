/*
 * Picks the help page to show and keeps its layout within fixed limits. The other-language page is
 * read, decoded and scanned for large numbers and deep nesting; if it fails, the built-in page
 * takes its place and the reason is kept. HelpDocument fetches nothing but built-in resources and,
 * once the HTML is parsed, gives every image an explicit bounded size. That second step is needed
 * because a picture's own size does not appear in the markup that the scan reads.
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

namespace HelpPage {

// Bytes that are not valid UTF-8 do not fail here: they become U+FFFD, so a page in another
// encoding still opens, with wrong letters.
QString decode(const QByteArray &bytes)
{
    QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);
    return QString::fromUtf8(view);
}

namespace {

// The character after the name must not continue it: "table" matches "<TABLE border" but not
// "<tablex". A name that ends the text matches too, and is tested first so that at() stays in
// range.
bool startsWithName(QStringView rest, QStringView name)
{
    if (!rest.startsWith(name, Qt::CaseInsensitive))
        return false;
    if (rest.size() == name.size())
        return true;
    const QChar after = rest.at(name.size());
    return !after.isLetterOrNumber() && after != u'-' && after != u'_';
}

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
    const QChar before = html.at(i - 1);
    // A minus sign may stand before a number, so "-5" is read as 5 and a negative size is judged
    // by its magnitude.
    return !before.isLetterOrNumber() && before != u'_' && before != u'#' && before != u'.';
}

// The number at i and where it ends: digits with a decimal point and an exponent.
qsizetype numberEnd(const QString &html, qsizetype i)
{
    const qsizetype n = html.size();
    while (i < n && (html.at(i).isDigit() || html.at(i) == u'.') && html.at(i).unicode() < 128)
        ++i;
    // An exponent counts only when a digit follows: "1e5" is taken whole as 100000, while in "2em"
    // the number ends after the 2.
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

} // namespace

// One pass over the text, with an empty result for an accepted page. Numbers are checked inside
// tags and style sheets, not in running text, where a large number sizes nothing. A number over
// the limit ends the scan at once; nesting is judged at the end by the deepest level reached.
QString layoutRefusal(const QString &html)
{
    int depth = 0;
    int deepest = 0;
    int lists = 0;
    int deepestList = 0;
    bool inTag = false;
    bool inStyle = false;
    const qsizetype n = html.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = html.at(i);
        if (c == u'<' && !inTag) {
            inTag = true;
            const QStringView rest = QStringView(html).mid(i + 1);
            if (startsWithName(rest, u"table")) {
                deepest = qMax(deepest, ++depth);
            } else if (startsWithName(rest, u"/table")) {
                // Stopping at 0 keeps stray closing tags from hiding later nesting:
                // "</table><table><table>" still counts as 2 deep.
                depth = qMax(0, depth - 1);
            } else if (startsWithName(rest, u"ul") || startsWithName(rest, u"ol")) {
                deepestList = qMax(deepestList, ++lists);
            } else if (startsWithName(rest, u"/ul") || startsWithName(rest, u"/ol")) {
                lists = qMax(0, lists - 1);
            } else if (startsWithName(rest, u"style")) {
                // The rules between the style tags lie outside any tag, so this flag is what
                // brings their numbers into the check.
                inStyle = true;
            } else if (startsWithName(rest, u"/style")) {
                inStyle = false;
            }
            continue;
        }
        if (c == u'>' && inTag) {
            inTag = false;
            continue;
        }
        if ((inTag || inStyle) && numberStarts(html, i)) {
            const qsizetype end = numberEnd(html, i);
            const QString token = html.mid(i, end - i);
            bool ok = false;
            double value = token.toDouble(&ok);
            // In "1.2.3" the second point is at 3, so left(3) gives "1.2". Overflow also lands
            // here: "1e999" has no second point, left(-1) keeps the whole token, and it converts
            // to infinity again, which the limit refuses.
            if (!ok) // "1.2.3": the browser reads what it can, so do we
                value = token.left(token.indexOf(u'.', token.indexOf(u'.') + 1)).toDouble();
            if (!(value <= MaxMarkupNumber)) // NaN and infinity included
                return QStringLiteral("The page asks for a size of %1 (at most %2)")
                    .arg(token.left(24))
                    .arg(MaxMarkupNumber);
            // The loop's own step then lands on the character after the number. That may be the
            // ">" of "width=50>", which must be seen to close the tag.
            i = end - 1;
        }
    }
    if (deepestList > MaxListDepth)
        return QStringLiteral("The page nests lists %1 deep (at most %2)")
            .arg(deepestList)
            .arg(MaxListDepth);
    if (deepest > MaxTableDepth)
        return QStringLiteral("The page nests tables %1 deep (at most %2)")
            .arg(deepest)
            .arg(MaxTableDepth);
    return QString();
}

// On return, html and path name the page to show. A filled refusal means the other page was there
// but was turned down and the built-in one stands in; a filled error means the built-in page could
// not be read either, and html is not set.
Choice choose(bool otherLanguage, const QString &otherPath, const QString &builtInPath)
{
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
    // Reached when the other page is not wanted, not there or refused. The built-in page does not
    // pass through layoutRefusal, so an edit that takes it over the limits is not reported here.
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

// The base class, which can read files, is asked for built-in names only. Other kinds of resource,
// such as style sheets, get an invalid value, which means not found.
QVariant HelpDocument::loadResource(int type, const QUrl &name)
{
    if (isBuiltInResource(name))
        return QTextDocument::loadResource(type, name);
    // An image the document cannot fetch would be loaded from the file it names after
    // all, so it gets an empty picture instead.
    if (type == QTextDocument::ImageResource) {
        // The blank is a valid image, so setPage takes its size as 1 by 1 and not as the 16 by 16
        // sign.
        QImage blank(1, 1, QImage::Format_ARGB32);
        blank.fill(Qt::transparent);
        return blank;
    }
    return QVariant();
}

// Works in two passes, collecting the new formats before applying them, since changing formats can
// split or join the fragments being walked. The stored positions stay right because a format
// change moves no text.
void HelpDocument::setPage(const QString &html)
{
    setHtml(html);

    struct Fix
    {
        // Position and length in document characters; neighbouring images with the same format can
        // share one fragment, so the length may exceed 1.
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
            const QImage image =
                qvariant_cast<QImage>(resource(ImageResource, QUrl(format.name())));
            // A picture that cannot be shown is drawn as the toolkit's 16 by 16 sign.
            const QSizeF own = image.isNull() ? QSizeF(16, 16) : QSizeF(image.size());
            const bool hasWidth = format.hasProperty(QTextFormat::ImageWidth);
            const bool hasHeight = format.hasProperty(QTextFormat::ImageHeight);
            double width = hasWidth ? format.width() : own.width();
            double height = hasHeight ? format.height() : own.height();
            // With one side given, the other follows the picture's proportions: a 400 by 200
            // picture with width 100 gets height 50.
            if (hasWidth && !hasHeight && own.width() > 0)
                height = width * own.height() / own.width();
            else if (hasHeight && !hasWidth && own.height() > 0)
                width = height * own.width() / own.height();
            // Applied after the proportions, because a derived side can be far larger than the
            // number in the markup: a 1 by 100 picture with width 500 comes to a height of 50000.
            // Zero, negative and NaN sides become 1.
            auto bounded = [](double side) {
                return side >= 1 ? qMin(side, HelpPage::MaxMarkupNumber) : 1.0;
            };
            format.setWidth(bounded(width));
            format.setHeight(bounded(height));
            fixes.append({fragment.position(), fragment.length(), format});
        }
    }
    QTextCursor cursor(this);
    // The format is set on a selection, so the anchor must stay at the start of the fragment. It
    // replaces the whole character format, which is why the stored one is a changed copy that
    // still holds the image's name.
    for (const Fix &fix : std::as_const(fixes)) {
        cursor.setPosition(fix.from);
        cursor.setPosition(fix.from + fix.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(fix.format);
    }
}
