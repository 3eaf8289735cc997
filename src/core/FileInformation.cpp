/*
 * Flattens what is known of a title file into one list of labelled values, some with a grid cell
 * to go to. Facts come first, then the widest lines, then the problem entries cut out of a single
 * "|"-separated string. The digits that begin a problem entry become its target row, so the
 * wording of the entries decides where a click leads.
 */
#include "FileInformation.h"

#include <QFileInfo>

namespace {

// The grid column of the first title line: where a problem's title is shown.
constexpr int firstLineColumn = 3;

FileInfoRow fact(const char *key, const QString &value)
{
    FileInfoRow row;
    row.labelKey = QLatin1String(key);
    row.value = value;
    return row;
}

} // namespace

int problemTitle(const QString &entry)
{
    qsizetype digits = 0;
    // isDigit also accepts the digits of other scripts; the test below 128 keeps to 0-9.
    while (digits < entry.size() && entry.at(digits).isDigit() && entry.at(digits).unicode() < 128)
        ++digits;
    if (digits == 0)
        return 0;
    bool number = false;
    // toInt fails when the digits overflow an int, so "99999999999 ..." gives -1 while "12 - ..."
    // gives 12.
    const int title = entry.left(digits).toInt(&number);
    return number ? title : -1;
}

QList<FileInfoRow> fileInfoRows(const FileFacts &facts, int maxProblems)
{
    const QFileInfo info(facts.path);
    QList<FileInfoRow> rows;
    rows << fact("widInfoName", info.fileName());
    rows << fact("widInfoPath", info.absolutePath());
    rows << fact("widInfoModi", facts.modified.toString(QStringLiteral("yyyy-MM-dd, hh:mm")));
    rows << fact("widInfoEnco", facts.encoding);
    rows << fact("widInfoCols", QString::number(facts.linesPerTitle));
    rows << fact("widInfoRows", QString::number(facts.titles));
    // Eight characters drop the milliseconds: "01:02:03,456" shows as "01:02:03".
    if (facts.subRip)
        rows << fact("GridLastItem", facts.lastTimeOut.left(8));

    const WidestLines &w = facts.widest;
    for (int k = 0; k < WidestLines::Entries; ++k) {
        const size_t i = size_t(k);
        if (k > 0 && (w.line[i] <= 0 || w.line[i] == w.line[i - 1]))
            continue;
        FileInfoRow row;
        row.kind = FileInfoRow::Kind::Widest;
        if (k == 0)
            row.labelKey = QStringLiteral("widInfoLine");
        row.value = QStringLiteral("%1 - %2   (%3 pix)   (%4 c.)")
                        .arg(w.rows[i])
                        .arg(w.colo[i] - 2)
                        .arg(w.leng[i])
                        .arg(w.chars[i]);
        // The line number 1..4 is grid column 3..6; an empty entry leads to the start row.
        row.gotoRow = w.rows[i];
        row.gotoColumn = w.colo[i] >= 3 && w.colo[i] <= 6 ? w.colo[i] : firstLineColumn;
        rows << row;
    }

    if (!facts.problems.isEmpty()) {
        // Taken piece by piece: the pieces beyond the listed ones are only counted.
        const QStringView all(facts.problems);
        qsizetype bar = all.indexOf(QLatin1Char('|')); // the text before the first is empty
        int listed = 0;
        while (bar >= 0 && listed < maxProblems) {
            const qsizetype next = all.indexOf(QLatin1Char('|'), bar + 1);
            FileInfoRow row;
            row.kind = FileInfoRow::Kind::Problem;
            if (listed == 0)
                row.labelKey = QStringLiteral("widInfoProb");
            // For "|12 a|15 b" the bars are at 0 and 5, so mid(1, 4) gives "12 a"; the last entry
            // has no next bar and -1 takes the rest.
            row.value = all.mid(bar + 1, next < 0 ? -1 : next - bar - 1).toString();
            row.gotoRow = problemTitle(row.value);
            row.gotoColumn = firstLineColumn;
            rows << row;
            ++listed;
            bar = next;
        }
        // bar still stands on the first unlisted entry, so counting from it includes that one:
        // five entries with a maximum of two give 3.
        if (bar >= 0) {
            FileInfoRow more;
            more.kind = FileInfoRow::Kind::MoreProblems;
            more.value = QString::number(all.mid(bar).count(QLatin1Char('|')));
            rows << more;
        }
    }
    return rows;
}
