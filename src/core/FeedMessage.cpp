/*
 * Turns what the audience sees into one compact JSON message for the feed. feedMessageJson()
 * builds the lines first, because only they show whether a live row has anything to display; that
 * result then decides the state, the title and the lines sent. feedStateName() gives the words
 * used for the state.
 */
#include "FeedMessage.h"

#include "StyleTags.h"
#include "TitleLineRenderer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

QString feedStateName(AudienceState state)
{
    // Without a default label the compiler can warn when a state is added; Logo is sent as hidden.
    switch (state) {
    case AudienceState::Live:
        return QStringLiteral("live");
    case AudienceState::Blank:
        return QStringLiteral("blank");
    case AudienceState::Hidden:
    case AudienceState::Logo:
        break;
    }
    return QStringLiteral("hidden");
}

QByteArray feedMessageJson(const FeedShown &shown)
{
    bool live = shown.state == AudienceState::Live && shown.title >= 0;
    QJsonArray lines;
    if (live) {
        bool anyText = false;
        for (const FeedLine &line : shown.lines) {
            const bool italic = line.font.italic();
            // Weights between normal and bold, such as Medium, count as bold.
            const bool bold = line.font.weight() > QFont::Normal;
            const bool underline = line.font.underline();
            QJsonArray runs;
            // The display lays out no more than this of a line; the feed sends what it shows.
            for (const StyledRun &run : displayRuns(line.text, kMaxDrawnCharacters)) {
                QJsonObject r;
                r.insert(QStringLiteral("text"), run.text);
                r.insert(QStringLiteral("i"), run.italic || italic);
                r.insert(QStringLiteral("b"), run.bold || bold);
                r.insert(QStringLiteral("u"), run.underline || underline);
                runs.append(r);
                anyText = true;
            }
            QJsonObject l;
            l.insert(QStringLiteral("family"), line.font.family());
            // An invalid colour is sent as an empty string.
            l.insert(QStringLiteral("colour"),
                     line.colour.isValid() ? line.colour.name() : QString());
            l.insert(QStringLiteral("runs"), runs);
            // A line without runs is added too, so the lines keep their places.
            lines.append(l);
        }
        // A row that shows nothing (the empty start row) looks blank to the audience.
        if (!anyText) {
            live = false;
            lines = QJsonArray();
        }
    }
    QJsonObject message;
    // A live state without a row or without any run goes out as blank with a null title; hidden
    // and logo are not changed by this.
    message.insert(QStringLiteral("state"),
                   live ? feedStateName(AudienceState::Live)
                        : feedStateName(shown.state == AudienceState::Live ? AudienceState::Blank
                                                                           : shown.state));
    message.insert(QStringLiteral("title"), live ? QJsonValue(shown.title) : QJsonValue());
    message.insert(QStringLiteral("background"),
                   shown.background.isValid() ? shown.background.name() : QString());
    message.insert(QStringLiteral("lines"), lines);
    return QJsonDocument(message).toJson(QJsonDocument::Compact);
}
