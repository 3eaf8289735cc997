// The help window's page as F1 shows it: read, refused or not, set into the help view's
// document at the view's width, laid out and its top painted. Prints the median and the
// slowest of a few runs for the built-in page and for the heaviest pages the refusal still
// lets through: the most table cells flat and nested, the deepest tables and lists, and the
// largest file of plain text, alone and with the most cells beside it. Every one should be
// ready in well under 100 ms.
#include "HelpPage.h"
#include "Kivra_resources.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRuns = 7;

// What a refused page shows instead.
QString builtInPage;

QString grid(int rows, int columns)
{
    return QString(QStringLiteral("<table border=1 cellpadding=4>")
                   + QString(QStringLiteral("<tr>")
                             + QStringLiteral("<td>cell</td>").repeated(columns)
                             + QStringLiteral("</tr>"))
                         .repeated(rows)
                   + QStringLiteral("</table>"));
}

// Tables nested depth deep, each holding `cells` cells beside the next one.
QString nested(int depth, int cells)
{
    const QString side = QStringLiteral("<td>cell</td>").repeated(cells - 1);
    return QString(QString(QStringLiteral("<table border=1><tr>") + side + QStringLiteral("<td>"))
                       .repeated(depth)
                   + QStringLiteral("x") + QStringLiteral("</td></tr></table>").repeated(depth));
}

// Paragraphs of words up to `bytes` bytes, after `head`.
QString filled(const QString &head, qint64 bytes)
{
    const QString paragraph = QStringLiteral(
        "<p>The operator steps the titles with the space bar while the display shows them.</p>\n");
    QString html = head;
    while (html.toUtf8().size() + paragraph.size() <= bytes)
        html += paragraph;
    return html;
}

double layOut(const QString &html)
{
    QElapsedTimer timer;
    timer.start();
    const QString refusal = HelpPage::layoutRefusal(html);
    HelpDocument document;
    document.setDocumentMargin(0);
    document.setDefaultFont(QFont(QStringLiteral("Sans"), 22));
    document.setPage(refusal.isEmpty() ? html : builtInPage);
    document.setTextWidth(734);
    (void)document.documentLayout()->documentSize();
    QImage view(734, 1019, QImage::Format_ARGB32_Premultiplied);
    view.fill(Qt::black);
    QPainter painter(&view);
    document.drawContents(&painter, QRectF(0, 0, 734, 1019));
    return timer.nsecsElapsed() / 1e6;
}

void report(const char *name, const QString &html)
{
    const QString refusal = HelpPage::layoutRefusal(html);
    const HelpPage::LayoutSize size = HelpPage::layoutSize(html);
    std::vector<double> ms;
    for (int i = 0; i < kRuns; ++i)
        ms.push_back(layOut(html));
    std::sort(ms.begin(), ms.end());
    std::printf("%-54s %5lld KB  cells %5lld  depth %2d  median %7.1f ms  slowest %7.1f ms%s\n",
                name, static_cast<long long>(html.toUtf8().size() / 1024),
                static_cast<long long>(size.tableCells), size.tableDepth, ms[ms.size() / 2],
                ms.back(), refusal.isEmpty() ? "" : "  (refused: the built-in page instead)");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    kivraInitResources();
    QFile builtIn(QString::fromLatin1(HelpPage::BuiltInPath));
    if (!builtIn.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "the built-in page cannot be read\n");
        return 1;
    }
    const qint64 limit = HelpPage::MaxFileBytes;
    builtInPage = HelpPage::decode(builtIn.readAll());
    report("built-in page", builtInPage);
    report("tables: 28 by 50 cells", grid(28, 50));
    report("tables: 1 by 1400 cells", grid(1, 1400));
    report("tables: 10 nested, 1 cell each", nested(10, 1));
    report("tables: 9 nested, 2 cells each", nested(9, 2));
    report("tables: 6 nested, 23 cells each", nested(6, 23));
    report("lists: 50 nested", QString(QStringLiteral("<ul><li>item").repeated(50)
                                       + QStringLiteral("</li></ul>").repeated(50)));
    report("elements: 500 nested",
           QString(QStringLiteral("<span>").repeated(499) + QStringLiteral("x")
                   + QStringLiteral("</span> <span>").repeated(499)));
    report("elements: 500 nested, then 3600 more as deep",
           QString(QStringLiteral("<span>").repeated(499)
                   + QStringLiteral("x</span> <span>").repeated(1800)));
    report("refused: 500 nested, then as deep up to the file limit",
           QString(QStringLiteral("<span>").repeated(499)
                   + QStringLiteral("x</span> <span>").repeated(int(limit / 15) - 400)));
    report("text: paragraphs up to the file limit", filled(QString(), limit));
    report("text up to the file limit, 28 by 50 cells", filled(grid(28, 50), limit));
    report("text up to the file limit, 6 nested tables", filled(nested(6, 23), limit));
    auto textIn = [](int depth, qint64 bytes) {
        return nested(depth, 1).replace(QStringLiteral("x"), filled(QString(), bytes));
    };
    report("text up to the file limit in a table", textIn(1, limit - 1024));
    report("text: 90 KB in 2 nested tables", textIn(2, 90 * 1024));
    report("text: 22 KB in 4 nested tables", textIn(4, 22 * 1024));
    report("refused: text up to the file limit in 10 nested tables", textIn(10, limit - 1024));
    report("refused: 31 by 50 cells", grid(31, 50));
    return 0;
}
