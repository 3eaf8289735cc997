// One title step draws four display lines. Prints the time of a step, median and 99th
// percentile, for lines drawn afresh and for lines served from the picture cache, with and
// without outline and rotation, next to the plain text outline format of the toolkit.
// Then the time of drawing one line that no show holds but a damaged or hostile file can:
// thousands of style tags, 60 KB and 10 MB of text. `bench_core_render long` runs only
// those.
#include "BenchSupport.h"
#include "TitleLineRenderer.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdio>
#include <vector>

namespace {

constexpr int kSteps = 200;

TitleLineStyle lineStyle(int step, int line, int outline, double rotation)
{
    TitleLineStyle s;
    s.text = stepTitleLine(step, line);
    s.font = QFont(QGuiApplication::font().family(), 22);
    s.colB = QColor(QStringLiteral("#000000"));
    s.colF = QColor(QStringLiteral("#ffffff"));
    s.colO = QColor(QStringLiteral("#ffff00"));
    s.outl = outline;
    s.rota = rotation;
    s.width = 1918;
    s.height = 33;
    return s;
}

// The drawing as the toolkit's own text outline format does it: a second document whose
// whole text carries an outline pen, drawn under the plain one.
QImage toolkitOutlineDraw(const TitleLineStyle &s)
{
    QImage picture(s.width, s.height, QImage::Format_ARGB32_Premultiplied);
    picture.fill(s.colB);
    QPainter p(&picture);
    const QString source = titleLineDocumentSource(s);
    auto setUp = [&](QTextDocument &d) {
        d.setDocumentMargin(0);
        d.setPageSize(QSizeF(s.width, s.height));
        d.setTextWidth(s.width);
        d.setHtml(source);
    };
    QTextDocument doc;
    setUp(doc);
    p.translate(0, s.height / 2 - doc.size().height() / 2);
    if (s.rota != 0.0) {
        p.translate(s.width / 2, s.height / 2);
        p.rotate(s.rota);
        p.translate(-(s.width / 2), -(s.height / 2));
    }
    const QRectF clip(0, 0, s.width, s.height);
    if (s.outl != 0) {
        QTextDocument outline;
        setUp(outline);
        QTextCharFormat f;
        f.setTextOutline(QPen(QBrush(s.colO), s.outl, Qt::SolidLine));
        QTextCursor c(&outline);
        c.select(QTextCursor::Document);
        c.mergeCharFormat(f);
        outline.drawContents(&p, clip);
    }
    doc.drawContents(&p, clip);
    return picture;
}

enum class Mode { Toolkit, Fresh, Cached };

Spread run(Mode mode, int outline, double rotation)
{
    TitleLineCache cache(24);
    std::vector<double> ms;
    ms.reserve(kSteps);
    QElapsedTimer t;
    for (int step = 0; step < kSteps; ++step) {
        TitleLineStyle styles[4];
        for (int line = 0; line < 4; ++line)
            styles[line] = lineStyle(step, line, outline, rotation);
        if (mode == Mode::Cached) {
            // Drawn ahead while the display waits, as the program does after each step.
            for (const TitleLineStyle &s : styles)
                cache.prepare(s);
        }
        t.start();
        qint64 sink = 0;
        for (const TitleLineStyle &s : styles) {
            const QImage img = mode == Mode::Toolkit ? toolkitOutlineDraw(s)
                               : mode == Mode::Fresh ? renderTitleLine(s)
                                                     : cache.image(s);
            sink += img.width();
        }
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
        if (sink == 0)
            std::puts("");
    }
    return spread(ms);
}

// A line as a damaged file can hold it: `tags` bold tags opened one inside the other, then
// a few words, closed once as the reader balances it. Each tag is three characters.
QString taggedLine(int tags)
{
    QString s;
    s.reserve(qsizetype(tags) * 3 + 32);
    for (int k = 0; k < tags; ++k)
        s += QStringLiteral("<b>");
    return s + QStringLiteral("Where were you?</b>");
}

// Words and blanks up to `chars` characters, one word in ten in italics.
QString wordLine(qsizetype chars)
{
    static const char *const words[] = {"where",  "were", "you", "<i>when</i>", "the",
                                        "lights", "went", "out", "again",       "tonight"};
    QString s;
    s.reserve(chars + 16);
    for (int k = 0; s.size() < chars; ++k) {
        s += QLatin1String(words[k % 10]);
        s += QLatin1Char(' ');
    }
    s.truncate(chars);
    return s;
}

// The fewest of a few fresh draws of one line, in ms; a draw above 2 s is not repeated.
double drawOnce(const QString &text, int outline, int width)
{
    TitleLineStyle s = lineStyle(0, 0, outline, 0.0);
    s.text = text;
    s.width = width;
    double best = -1;
    QElapsedTimer t;
    for (int k = 0; k < 3; ++k) {
        t.start();
        const QImage img = renderTitleLine(s);
        const double ms = double(t.nsecsElapsed()) / 1e6;
        if (img.isNull())
            std::puts("");
        best = best < 0 ? ms : qMin(best, ms);
        if (ms > 2000)
            break;
    }
    return best;
}

void longLines()
{
    std::printf("\none long line drawn afresh, 22 pt, 1918 x 33 px (and the narrowest display)\n");
    std::printf("%-34s %10s %10s %10s\n", "", "plain ms", "outline ms", "100 px ms");
    const struct
    {
        const char *name;
        QString text;
    } cases[] = {{"4,000 tags (12 KB)", taggedLine(4000)},
                 {"16,000 tags (48 KB)", taggedLine(16000)},
                 {"60 KB of tags", taggedLine(20480)},
                 {"60 KB of words", wordLine(60 * 1024)},
                 {"10 MB of words", wordLine(10 * 1024 * 1024)}};
    for (const auto &c : cases) {
        const double plain = drawOnce(c.text, 0, 1918);
        const double outlined = drawOnce(c.text, 4, 1918);
        const double narrow = drawOnce(c.text, 0, 100);
        std::printf("%-34s %10.1f %10.1f %10.1f\n", c.name, plain, outlined, narrow);
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "long") == 0) {
        longLines();
        return 0;
    }
    std::printf("one step = four lines of about 40 characters, 22 pt, 1918 x 33 px; %d steps\n",
                kSteps);
    std::printf("%-34s %10s %10s\n", "", "median ms", "p99 ms");
    const struct
    {
        const char *name;
        int outline;
        double rotation;
    } cases[] = {{"plain", 0, 0.0},
                 {"rotation 2.5", 0, 2.5},
                 {"outline 4", 4, 0.0},
                 {"outline 4, rotation 2.5", 4, 2.5}};
    for (const auto &c : cases) {
        const Spread toolkit = run(Mode::Toolkit, c.outline, c.rotation);
        const Spread fresh = run(Mode::Fresh, c.outline, c.rotation);
        const Spread cached = run(Mode::Cached, c.outline, c.rotation);
        std::printf("%-24s toolkit   %10.2f %10.2f\n", c.name, toolkit.median, toolkit.p99);
        std::printf("%-24s fresh     %10.2f %10.2f\n", c.name, fresh.median, fresh.p99);
        std::printf("%-24s cached    %10.2f %10.2f\n", c.name, cached.median, cached.p99);
    }
    longLines();
    return 0;
}
