#pragma once

#include <QByteArray>
#include <QString>

// The texts the feed's page shows, in the interface language.
struct FeedPageTexts
{
    QString lang; // BCP 47 tag of the interface language, e.g. "en", "fr"
    QString title; // the browser tab's name
    QString lost; // said when the connection is lost (the page reconnects by itself)
    QString full; // said when the feed has no room for one more device
    QString smaller; // the text size buttons
    QString larger;
};

// The page from its template: each @LANG@, @TITLE@, @LOST@, @FULL@, @SMALLER@ and
// @LARGER@ replaced by its text escaped for HTML, so that no text can become markup.
QByteArray feedPageHtml(const QByteArray &pageTemplate, const FeedPageTexts &texts);
