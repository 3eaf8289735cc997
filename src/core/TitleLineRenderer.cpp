#include "TitleLineRenderer.h"

#include "StyleTags.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRawFont>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

bool TitleLineStyle::operator==(const TitleLineStyle &other) const
{
    return width == other.width && height == other.height && hori == other.hori
           && vert == other.vert && outl == other.outl && rota == other.rota
           && colB.rgba() == other.colB.rgba() && colF.rgba() == other.colF.rgba()
           && colO.rgba() == other.colO.rgba() && text == other.text && font == other.font;
}

namespace {

// True when the sanitised text holds nothing but style tags: such a line draws no glyph.
bool drawsNothing(const QString &richText)
{
    static const QString tags[] = {QStringLiteral("<b>"), QStringLiteral("</b>"),
                                   QStringLiteral("<i>"), QStringLiteral("</i>"),
                                   QStringLiteral("<u>"), QStringLiteral("</u>")};
    QString rest = richText;
    for (const QString &tag : tags)
        rest.remove(tag);
    return rest.isEmpty();
}

QString stylePrefix(const TitleLineStyle &style)
{
    QString s = QStringLiteral("<body bgcolor=transparent><style>p{");
    s += QStringLiteral("color:") + style.colF.name() + QLatin1Char(';');
    s += QStringLiteral("font-family:") + style.font.family() + QLatin1Char(';');
    s += QStringLiteral("font-size:") + QString::number(style.font.pointSize())
         + QStringLiteral("px;");
    if (style.font.weight() > QFont::Normal)
        s += QStringLiteral("font-weight:bold;");
    if (style.font.italic())
        s += QStringLiteral("font-style:italic;");
    if (style.font.underline())
        s += QStringLiteral("text-decoration:underline;");
    s += QStringLiteral("}</style>");
    if (style.hori < 0)
        s += QStringLiteral("<p align=left>");
    else if (style.hori == 0)
        s += QStringLiteral("<p align=center>");
    else
        s += QStringLiteral("<p align=right>");
    return s;
}

void setUpDocument(QTextDocument &doc, const QString &source, int w, int h)
{
    doc.setDocumentMargin(0);
    doc.setPageSize(QSizeF(w, h));
    doc.setTextWidth(w);
    doc.setHtml(source);
}

// Glyph contours, taken once per font and glyph. The font engine's own contours shift by
// fractions of a pixel with whatever its hinter ran last (other sizes, other widgets), so a
// title drawn twice would differ; kept here, the same title always gives the same pixels.
class GlyphContours
{
public:
    const QPainterPath &path(const QRawFont &font, quint32 glyph)
    {
        const Key key {font, glyph};
        auto it = paths.constFind(key);
        if (it != paths.constEnd())
            return *it;
        if (paths.size() >= maxPaths)
            clear();
        return *paths.insert(key, font.pathForGlyph(glyph));
    }

    void clear()
    {
        paths.clear();
        ++generation;
    }

    quint64 generation = 0;

private:
    struct Key
    {
        QRawFont font;
        quint32 glyph;
        bool operator==(const Key &other) const
        {
            return glyph == other.glyph && font == other.font;
        }
    };
    friend size_t qHash(const Key &key, size_t seed)
    {
        return qHashMulti(seed, key.font, key.glyph);
    }

    static constexpr qsizetype maxPaths = 20000;
    QHash<Key, QPainterPath> paths;
};

GlyphContours &glyphContours()
{
    static GlyphContours contours;
    // The kept fonts must go while the application's font machinery still exists.
    static const bool registered = [] {
        qAddPostRoutine([] { glyphContours().clear(); });
        return true;
    }();
    Q_UNUSED(registered);
    return contours;
}

// The outline pass: every glyph run filled with the text colour and stroked with the
// outline pen along its contours, underline included, as a text outline format draws it.
void drawOutline(QPainter &painter, const QTextDocument &doc, const QPen &pen, const QBrush &fill)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(pen);
    painter.setBrush(fill);
    GlyphContours &contours = glyphContours();
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        if (!layout)
            continue;
        const QPointF origin = layout->position();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QList<QGlyphRun> runs = layout->lineAt(i).glyphRuns();
            for (const QGlyphRun &run : runs) {
                const QRawFont font = run.rawFont();
                const QList<quint32> glyphs = run.glyphIndexes();
                const QList<QPointF> positions = run.positions();
                QPainterPath path;
                path.setFillRule(Qt::WindingFill);
                for (qsizetype k = 0; k < glyphs.size() && k < positions.size(); ++k)
                    path.addPath(contours.path(font, glyphs[k]).translated(origin + positions[k]));
                if (run.underline() && !positions.isEmpty()) {
                    const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs);
                    const qreal x0 = positions.first().x();
                    const qreal x1 = positions.last().x() + advances.last().x();
                    const qreal y = positions.first().y() + font.underlinePosition();
                    path.addRect(
                        QRectF(origin.x() + x0, origin.y() + y, x1 - x0, font.lineThickness()));
                }
                painter.drawPath(path);
            }
        }
    }
    painter.restore();
}

} // namespace

QString titleLineDocumentSource(const TitleLineStyle &style)
{
    return stylePrefix(style) + displayRichText(style.text) + QStringLiteral("</p>");
}

QImage renderTitleLine(const TitleLineStyle &style)
{
    const int w = style.width;
    const int h = style.height;
    if (w <= 0 || h <= 0)
        return QImage();

    QImage picture(w, h, QImage::Format_ARGB32_Premultiplied);
    picture.fill(style.colB);
    const QString body = displayRichText(style.text);
    if (drawsNothing(body))
        return picture;

    const QString source = stylePrefix(style) + body + QStringLiteral("</p>");
    QPainter painter(&picture);
    QTextDocument doc;
    setUpDocument(doc, source, w, h);

    const qreal docHeight = doc.size().height();
    if (style.vert == 0)
        painter.translate(0, (h / 2) - docHeight / 2);
    else if (style.vert < 0)
        painter.translate(0, h - docHeight);

    if (style.rota != 0.0) {
        painter.translate(w / 2, h / 2);
        painter.rotate(style.rota);
        painter.translate(-(w / 2), -(h / 2));
    }

    // The documents are cut by the picture's own edges: a text shifted up or turned keeps
    // every part that falls inside the picture.
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = painter.transform().inverted().mapRect(QRectF(0, 0, w, h));
    if (style.outl != 0)
        drawOutline(painter, doc, QPen(QBrush(style.colO), style.outl, Qt::SolidLine),
                    QBrush(style.colF));
    doc.documentLayout()->draw(&painter, context);
    painter.end();
    return picture;
}

TitleLineCache::TitleLineCache(int capacity) : maxEntries(capacity < 1 ? 1 : capacity)
{
    entries.reserve(size_t(maxEntries));
}

int TitleLineCache::find(const TitleLineStyle &style) const
{
    const QFont appFont = QGuiApplication::font();
    const quint64 generation = glyphContours().generation;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].generation == generation && entries[i].style == style
            && entries[i].appFont == appFont)
            return int(i);
    }
    return -1;
}

void TitleLineCache::insert(const TitleLineStyle &style, const QImage &image)
{
    if (int(entries.size()) >= maxEntries) {
        size_t oldest = 0;
        for (size_t i = 1; i < entries.size(); ++i) {
            if (entries[i].used < entries[oldest].used)
                oldest = i;
        }
        entries.erase(entries.begin() + qsizetype(oldest));
    }
    entries.push_back(
        Entry {style, QGuiApplication::font(), glyphContours().generation, image, ++clock});
}

QImage TitleLineCache::image(const TitleLineStyle &style)
{
    const int i = find(style);
    if (i >= 0) {
        entries[size_t(i)].used = ++clock;
        return entries[size_t(i)].image;
    }
    const QImage picture = renderTitleLine(style);
    insert(style, picture);
    return picture;
}

bool TitleLineCache::prepare(const TitleLineStyle &style)
{
    const int i = find(style);
    if (i >= 0) {
        entries[size_t(i)].used = ++clock;
        return false;
    }
    insert(style, renderTitleLine(style));
    return true;
}

bool TitleLineCache::contains(const TitleLineStyle &style) const
{
    return find(style) >= 0;
}

void TitleLineCache::clear()
{
    entries.clear();
}
