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
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>

#include <cmath>

bool TitleLineStyle::operator==(const TitleLineStyle &other) const
{
    return width == other.width && height == other.height && hori == other.hori
           && vert == other.vert && outl == other.outl && rota == other.rota
           && colB.rgba() == other.colB.rgba() && colF.rgba() == other.colF.rgba()
           && colO.rgba() == other.colO.rgba() && text == other.text && font == other.font;
}

namespace {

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

// The paragraph of one line, built from its styled runs with the formats the rich-text
// parser gives the source of titleLineDocumentSource, so that it lays out and draws exactly
// as that document: the paragraph style as the base character format, each style tag on
// top of it, and the paragraph's alignment. (The parser's paragraph margins change nothing
// in a document of one paragraph.)
void setUpDocument(QTextDocument &doc, const TitleLineStyle &style,
                   const std::vector<StyledRun> &runs)
{
    doc.setDocumentMargin(0);
    doc.setPageSize(QSizeF(style.width, style.height));
    doc.setTextWidth(style.width);
    // A display line is one line: one too wide for its picture is shrunk, never wrapped.
    QTextOption option = doc.defaultTextOption();
    option.setWrapMode(QTextOption::NoWrap);
    doc.setDefaultTextOption(option);

    QTextCharFormat base;
    base.setForeground(QBrush(style.colF));
    base.setFontFamilies(QStringList {style.font.family()});
    base.setProperty(QTextFormat::FontPixelSize, style.font.pointSize()); // points read as pixels
    if (style.font.weight() > QFont::Normal)
        base.setFontWeight(QFont::Bold);
    if (style.font.italic())
        base.setFontItalic(true);
    if (style.font.underline())
        base.setFontUnderline(true);

    QTextBlockFormat paragraph;
    paragraph.setAlignment(style.hori < 0    ? Qt::AlignLeft
                           : style.hori == 0 ? Qt::AlignHCenter
                                             : Qt::AlignRight);

    QTextCursor cursor(&doc);
    cursor.setBlockFormat(paragraph);
    cursor.setBlockCharFormat(base);
    for (const StyledRun &run : runs) {
        QTextCharFormat format = base;
        if (run.bold)
            format.setFontWeight(QFont::Bold);
        if (run.italic)
            format.setFontItalic(true);
        if (run.underline)
            format.setFontUnderline(true);
        cursor.insertText(run.text, format);
    }
}

// Glyph contours, taken once per font and glyph. The font engine's own contours shift by
// fractions of a pixel with whatever its hinter ran last (other sizes, other widgets), so a
// title drawn twice would differ; kept here, the same title always gives the same pixels.
// Beside them the pictures of each glyph's fill and outline stroke, at a quarter-pixel
// offset, turned and coloured: stroking the contours of a whole line costs tens of
// milliseconds, putting the kept glyph pictures together a fraction of that.
class GlyphShapes
{
public:
    struct Picture
    {
        QImage image;
        QPoint offset; // of the picture's top left from the glyph's whole-pixel position
    };

    const QPainterPath &path(const QRawFont &font, quint32 glyph)
    {
        const PathKey key {font, glyph};
        auto it = paths.constFind(key);
        if (it != paths.constEnd())
            return *it;
        if (paths.size() >= maxPaths)
            clear();
        return *paths.insert(key, font.pathForGlyph(glyph));
    }

    // The glyph filled (pen width 0) or stroked with a pen of penWidth, turned by the linear
    // part of `turn`, shifted by quarterX / 4 and quarterY / 4 of a pixel.
    const Picture &picture(const QRawFont &font, quint32 glyph, int penWidth, QRgb colour,
                           const QTransform &turn, int quarterX, int quarterY)
    {
        const PictureKey key {font,       glyph,      penWidth,   colour,   turn.m11(),
                              turn.m12(), turn.m21(), turn.m22(), quarterX, quarterY};
        dropRetired(4);
        auto it = pictures.constFind(key);
        if (it != pictures.constEnd())
            return *it;
        auto old = retired.constFind(key);
        if (old != retired.constEnd()) {
            // Still in use: it comes back among the kept pictures, sharing its image.
            const Picture pic = *old;
            pictureBytes += pic.image.sizeInBytes() + qsizetype(sizeof(Picture));
            return *pictures.insert(key, pic);
        }
        const QPainterPath contour = path(font, glyph);
        if (pictureBytes > maxPictureBytes) {
            // The kept pictures retire whole and are freed a few at each later call:
            // freeing some twenty thousand images at once held the display for over
            // 100 ms.
            dropRetired(retired.size());
            retired = std::move(pictures);
            pictures = QHash<PictureKey, Picture>();
            retiredNext = retired.begin();
            pictureBytes = 0;
        }

        const QTransform place = QTransform(turn.m11(), turn.m12(), turn.m21(), turn.m22(),
                                            quarterX / 4.0, quarterY / 4.0);
        const QPainterPath shape = place.map(contour);
        Picture pic;
        if (!shape.isEmpty()) {
            const qreal margin = penWidth / 2.0 + 2.0;
            const QRect box =
                shape.boundingRect().adjusted(-margin, -margin, margin, margin).toAlignedRect();
            pic.offset = box.topLeft();
            pic.image = QImage(box.size(), QImage::Format_ARGB32_Premultiplied);
            pic.image.fill(Qt::transparent);
            QPainter p(&pic.image);
            p.setRenderHint(QPainter::Antialiasing);
            p.translate(-box.topLeft());
            if (penWidth > 0) {
                p.setPen(QPen(QBrush(QColor::fromRgba(colour)), penWidth, Qt::SolidLine));
                p.setBrush(Qt::NoBrush);
            } else {
                p.setPen(Qt::NoPen);
                p.setBrush(QColor::fromRgba(colour));
            }
            p.drawPath(shape);
        }
        pictureBytes += pic.image.sizeInBytes() + qsizetype(sizeof(Picture));
        return *pictures.insert(key, pic);
    }

    void clear()
    {
        paths.clear();
        pictures.clear();
        retired.clear();
        retiredNext = retired.begin();
        pictureBytes = 0;
        ++generation;
    }

    quint64 generation = 0;

private:
    struct PathKey
    {
        QRawFont font;
        quint32 glyph;
        bool operator==(const PathKey &other) const
        {
            return glyph == other.glyph && font == other.font;
        }
    };
    friend size_t qHash(const PathKey &key, size_t seed)
    {
        return qHashMulti(seed, key.font, key.glyph);
    }

    struct PictureKey
    {
        QRawFont font;
        quint32 glyph;
        int penWidth;
        QRgb colour;
        qreal m11, m12, m21, m22;
        int quarterX, quarterY;
        bool operator==(const PictureKey &o) const
        {
            return glyph == o.glyph && penWidth == o.penWidth && colour == o.colour
                   && quarterX == o.quarterX && quarterY == o.quarterY && m11 == o.m11
                   && m12 == o.m12 && m21 == o.m21 && m22 == o.m22 && font == o.font;
        }
    };
    friend size_t qHash(const PictureKey &k, size_t seed)
    {
        return qHashMulti(seed, k.font, k.glyph, k.penWidth, k.colour, k.m12, k.quarterX,
                          k.quarterY);
    }

    // Frees up to n retired pictures. Only this erases from `retired`, so its iterator
    // stays valid.
    void dropRetired(qsizetype n)
    {
        while (n-- > 0 && retiredNext != retired.end())
            retiredNext = retired.erase(retiredNext);
    }

    static constexpr qsizetype maxPaths = 20000;
    // Kept and retired pictures together stay under twice this.
    static constexpr qsizetype maxPictureBytes = 16 * 1024 * 1024;
    qsizetype pictureBytes = 0;
    QHash<PathKey, QPainterPath> paths;
    QHash<PictureKey, Picture> pictures;
    QHash<PictureKey, Picture> retired; // pictures past the budget, being freed
    QHash<PictureKey, Picture>::iterator retiredNext = retired.begin();
};

GlyphShapes &glyphShapes()
{
    static GlyphShapes shapes;
    // The kept fonts must go while the application's font machinery still exists.
    static const bool registered = [] {
        qAddPostRoutine([] { glyphShapes().clear(); });
        return true;
    }();
    Q_UNUSED(registered);
    return shapes;
}

// The glyph runs of each laid-out line with where its layout stands, taken once: both the
// fitting and the outline pass read them.
struct LineRuns
{
    QPointF origin;
    QTextLine line;
    QList<QGlyphRun> runs;
};

std::vector<LineRuns> laidOutRuns(const QTextDocument &doc)
{
    std::vector<LineRuns> lines;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        if (!layout)
            continue;
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            lines.push_back(LineRuns {layout->position(), line, line.glyphRuns()});
        }
    }
    return lines;
}

// The outline pass: every glyph run filled with the text colour, then stroked with the
// outline pen along its contours (underline included), as a text outline format draws it.
// Lines wholly outside `clip` (document coordinates) are passed over.
void drawOutline(QPainter &painter, const std::vector<LineRuns> &lines, const QPen &pen,
                 const QBrush &fill, const QRectF &clip)
{
    GlyphShapes &shapes = glyphShapes();
    const QTransform toDevice = painter.transform();
    const QTransform turn(toDevice.m11(), toDevice.m12(), toDevice.m21(), toDevice.m22(), 0, 0);
    // A line shrunk to fit its picture has its outline shrunk with it.
    const qreal scale = std::sqrt(std::abs(turn.determinant()));
    const int penWidth = qMax(1, scale == 1.0 ? int(pen.widthF()) : qRound(pen.widthF() * scale));
    const QRgb penColour = pen.color().rgba();
    const QRgb fillColour = fill.color().rgba();

    painter.save();
    for (const LineRuns &laidOut : lines) {
        const QPointF origin = laidOut.origin;
        {
            const QTextLine &line = laidOut.line;
            // Glyphs and the pen may reach a line height beyond the line's own box.
            const qreal reach = line.height() + pen.widthF();
            if (!clip.intersects(
                    line.rect().translated(origin).adjusted(-reach, -reach, reach, reach)))
                continue;
            for (const QGlyphRun &run : laidOut.runs) {
                const QRawFont font = run.rawFont();
                const QList<quint32> glyphs = run.glyphIndexes();
                const QList<QPointF> positions = run.positions();
                const qsizetype count = qMin(glyphs.size(), positions.size());
                QList<QPoint> whole(count);
                QList<QPoint> quarter(count);
                for (qsizetype k = 0; k < count; ++k) {
                    const QPointF d = toDevice.map(origin + positions[k]);
                    const int qx = qRound(d.x() * 4.0);
                    const int qy = qRound(d.y() * 4.0);
                    whole[k] = QPoint(qx >> 2, qy >> 2);
                    quarter[k] = QPoint(qx & 3, qy & 3);
                }
                painter.resetTransform();
                for (int pass = 0; pass < 2; ++pass) {
                    for (qsizetype k = 0; k < count; ++k) {
                        const GlyphShapes::Picture &pic =
                            shapes.picture(font, glyphs[k], pass == 0 ? 0 : penWidth,
                                           pass == 0 ? fillColour : penColour, turn, quarter[k].x(),
                                           quarter[k].y());
                        if (!pic.image.isNull())
                            painter.drawImage(whole[k] + pic.offset, pic.image);
                    }
                }
                if (run.underline() && count > 0) {
                    const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs);
                    const qreal x0 = positions.first().x();
                    const qreal x1 = positions.last().x() + advances.last().x();
                    const qreal y = positions.first().y() + font.underlinePosition();
                    painter.setTransform(toDevice);
                    painter.setRenderHint(QPainter::Antialiasing);
                    painter.setPen(pen);
                    painter.setBrush(fill);
                    painter.drawRect(
                        QRectF(origin.x() + x0, origin.y() + y, x1 - x0, font.lineThickness()));
                }
            }
        }
    }
    painter.restore();
}

// Where the text of the laid-out line lies, in document coordinates: its advance box and
// the ink of every glyph, widened by half the outline pen that runs along the contours.
QRectF textExtent(const std::vector<LineRuns> &lines, int outline)
{
    QRectF extent;
    const qreal pen = outline != 0 ? outline / 2.0 + 1.0 : 0.0;
    for (const LineRuns &laidOut : lines) {
        extent |= laidOut.line.naturalTextRect().translated(laidOut.origin);
        for (const QGlyphRun &run : laidOut.runs) {
            const QRawFont font = run.rawFont();
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            const qsizetype count = qMin(glyphs.size(), positions.size());
            for (qsizetype k = 0; k < count; ++k) {
                const QRectF ink = font.boundingRect(glyphs[k]);
                if (!ink.isEmpty())
                    extent |= ink.translated(laidOut.origin + positions[k])
                                  .adjusted(-pen, -pen, pen, pen);
            }
        }
    }
    return extent;
}

// The change of document coordinates that brings the whole text into a picture of w x h
// whose document is shifted down by `shift`: none when it lies inside already; otherwise
// the text shrinks proportionally about the point its alignment holds on its baseline,
// just enough to fit the width and the height, and then moves the least way inside.
QTransform fitIntoPicture(const std::vector<LineRuns> &lines, const TitleLineStyle &style,
                          qreal shift)
{
    if (lines.empty())
        return QTransform();
    const qreal w = style.width;
    const qreal h = style.height;
    const QRectF extent = textExtent(lines, style.outl).translated(0, shift);
    if (extent.isEmpty()
        || (extent.left() >= 0 && extent.right() <= w && extent.top() >= 0 && extent.bottom() <= h))
        return QTransform();

    const qreal scale = qMin(1.0, qMin(w / extent.width(), h / extent.height()));
    const QTextLine &first = lines.front().line;
    const qreal anchorX = style.hori < 0 ? 0.0 : style.hori == 0 ? w / 2.0 : w;
    const qreal baseline = lines.front().origin.y() + first.y() + first.ascent();
    const qreal anchorY = baseline + shift;
    const QRectF shrunk(anchorX + (extent.left() - anchorX) * scale,
                        anchorY + (extent.top() - anchorY) * scale, extent.width() * scale,
                        extent.height() * scale);
    qreal dx = 0.0;
    if (shrunk.left() < 0)
        dx = -shrunk.left();
    else if (shrunk.right() > w)
        dx = w - shrunk.right();
    qreal dy = 0.0;
    if (shrunk.top() < 0)
        dy = -shrunk.top();
    else if (shrunk.bottom() > h)
        dy = h - shrunk.bottom();

    QTransform fit;
    fit.translate(anchorX + dx, baseline + dy);
    fit.scale(scale, scale);
    fit.translate(-anchorX, -baseline);
    return fit;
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
    const std::vector<StyledRun> runs = displayRuns(style.text, kMaxDrawnCharacters);
    if (runs.empty())
        return picture;

    QPainter painter(&picture);
    QTextDocument doc;
    setUpDocument(doc, style, runs);

    const qreal docHeight = doc.size().height();
    qreal shift = 0.0;
    if (style.vert == 0)
        shift = (h / 2) - docHeight / 2;
    else if (style.vert < 0)
        shift = h - docHeight;
    painter.translate(0, shift);

    if (style.rota != 0.0) {
        painter.translate(w / 2, h / 2);
        painter.rotate(style.rota);
        painter.translate(-(w / 2), -(h / 2));
    }
    const std::vector<LineRuns> lines = laidOutRuns(doc);
    painter.setTransform(fitIntoPicture(lines, style, shift), true);

    // The text lies inside the picture now; only the corners of a turned line can reach
    // past its edges, and are cut there.
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = painter.transform().inverted().mapRect(QRectF(0, 0, w, h));
    if (style.outl != 0)
        drawOutline(painter, lines, QPen(QBrush(style.colO), style.outl, Qt::SolidLine),
                    QBrush(style.colF), context.clip);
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
    const quint64 generation = glyphShapes().generation;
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
        Entry {style, QGuiApplication::font(), glyphShapes().generation, image, ++clock});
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
