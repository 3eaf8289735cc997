/*
 * Fills the feed page's template in a single forward walk from one '@' to the next, copying the
 * text between and swapping known placeholders for escaped texts.
 */
#include "FeedPage.h"

#include <utility>

QByteArray feedPageHtml(const QByteArray &pageTemplate, const FeedPageTexts &texts)
{
    const std::pair<const char *, const QString *> fields[] = {
        {"@LANG@", &texts.lang}, {"@TITLE@", &texts.title},     {"@LOST@", &texts.lost},
        {"@FULL@", &texts.full}, {"@SMALLER@", &texts.smaller}, {"@LARGER@", &texts.larger},
    };
    // One pass over the template, so that a text holding a placeholder stays as it is.
    QByteArray page;
    page.reserve(pageTemplate.size() + 256);
    qsizetype at = 0;
    while (at < pageTemplate.size()) {
        const qsizetype mark = pageTemplate.indexOf('@', at);
        if (mark < 0)
            break;
        bool replaced = false;
        for (const auto &f : fields) {
            const QByteArray name(f.first);
            if (pageTemplate.mid(mark, name.size()) == name) {
                page += pageTemplate.mid(at, mark - at);
                // toHtmlEscaped() leaves the apostrophe alone; replacing it lets a text stand in a
                // single-quoted attribute too.
                page += f.second->toHtmlEscaped().replace(u'\'', QStringLiteral("&#39;")).toUtf8();
                at = mark + name.size();
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            // An '@' that starts no placeholder is copied, and the search goes on right behind it.
            page += pageTemplate.mid(at, mark + 1 - at);
            at = mark + 1;
        }
    }
    page += pageTemplate.mid(at);
    return page;
}
