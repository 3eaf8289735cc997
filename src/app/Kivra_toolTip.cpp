/*
 * Builds strings only: style sheets that end in the tip rule, and texts escaped so that tips and
 * buttons show them literally.
 */
#include "Kivra_toolTip.h"

#include <QApplication>
#include <QTextDocument>

QString toolTipRule()
{
    return QStringLiteral("QToolTip {font:normal 11px ") + QApplication::font().family()
           + QStringLiteral(";background-color:#33ff33;color:#000000;border:1px outset #33ff33;"
                            "padding:0px;}");
}

QString withToolTipRule(const QString &sheet)
{
    // A brace means the sheet already has rules; without one, "color:red;" becomes "*
    // {color:red;}".
    if (sheet.contains(u'{'))
        return sheet + toolTipRule();
    return QStringLiteral("* {") + sheet + QStringLiteral("}") + toolTipRule();
}

QString plainToolTip(const QString &text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    return Qt::convertFromPlainText(text, Qt::WhiteSpacePre);
}

QString plainButtonText(const QString &text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return escaped;
}

QString shownButtonText(const QString &buttonText)
{
    QString shown = buttonText;
    // Pairs are replaced left to right, so "a&&&&b" gives "a&&b".
    shown.replace(QStringLiteral("&&"), QStringLiteral("&"));
    return shown;
}
