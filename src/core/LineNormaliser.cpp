#include "LineNormaliser.h"

namespace {

// Completes one tag pair on the line; returns true when the line was changed.
bool completeTag(QString &line, QStringView open, QStringView close, bool &passage)
{
    bool completed = false;
    if (line.contains(open) && !line.contains(close)) {
        line.append(close);
        passage = true;
        completed = true;
    }
    if (line.contains(close) && !line.contains(open)) {
        line.prepend(open);
        passage = false;
        completed = true;
    }
    return completed;
}

void wrap(QString &line, QStringView open, QStringView close)
{
    line.prepend(open);
    line.append(close);
}

} // namespace

QString LineNormaliser::form(const QString &input)
{
    QString line = input.trimmed();
    line.replace(u'\t', u' ');
    // Each replacement is one left-to-right pass: four blanks become two.
    line.replace(QStringLiteral("  "), QStringLiteral(" "));
    line.replace(QStringLiteral("( "), QStringLiteral("("));
    line.replace(QStringLiteral(" )"), QStringLiteral(")"));
    line.replace(QStringLiteral("[ "), QStringLiteral("["));
    line.replace(QStringLiteral(" ]"), QStringLiteral("]"));
    line.replace(QStringLiteral("{ "), QStringLiteral("{"));
    line.replace(QStringLiteral(" }"), QStringLiteral("}"));
    line.replace(QStringLiteral("<<"), QStringLiteral("<"));
    line.replace(QStringLiteral(">>"), QStringLiteral(">"));

    bool completed = false;
    completed |= completeTag(line, u"<b>", u"</b>", bB);
    completed |= completeTag(line, u"<i>", u"</i>", bI);
    completed |= completeTag(line, u"<u>", u"</u>", bU);
    if (!completed) {
        if (bB)
            wrap(line, u"<b>", u"</b>");
        if (bI)
            wrap(line, u"<i>", u"</i>");
        if (bU)
            wrap(line, u"<u>", u"</u>");
    }
    return line;
}
