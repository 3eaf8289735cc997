#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

#include <vector>

// Everything that decides the picture of one display line.
struct TitleLineStyle
{
    QString text; // the stored title line, tags included
    QFont font;
    QColor colB; // background
    QColor colF; // text
    QColor colO; // outline
    int hori = 0; // -1 left, 0 centre, 1 right
    int vert = 0; // 1 top, 0 centre, -1 bottom
    int outl = 0; // outline pen width, px; 0 draws no outline
    double rota = 0.0; // degrees, clockwise on the screen
    int width = 0;
    int height = 0;

    bool operator==(const TitleLineStyle &other) const;
    bool operator!=(const TitleLineStyle &other) const { return !(*this == other); }
};

// The rich-text source of a line: the paragraph style taken from the line's font and
// colour, then the text with only <b>, <i>, <u> left as markup. The drawing never parses
// it (the parser takes quadratic time in the depth of nested tags); it builds the same
// document from the line's styled runs. The source stays as the toolkit's reading that
// the drawing must match.
QString titleLineDocumentSource(const TitleLineStyle &style);

// The most characters of one line's shown text that are laid out: no screen shows more on
// one display line, and a line of megabytes would otherwise take minutes to lay out. The
// grid and the saved file keep the whole line.
constexpr qsizetype kMaxDrawnCharacters = 4096;

// Draws one line from scratch: background, then the outline (when outl is set) under the
// plain text, shifted for the vertical alignment, turned about the centre of the picture
// and clipped to it. The text is one line, never wrapped: one wider or taller than the
// picture is shrunk proportionally until all its ink, outline included, lies inside, on its
// own baseline at its aligned side. The text is laid out in time linear in its length,
// whatever it holds. A picture without area is a null image.
QImage renderTitleLine(const TitleLineStyle &style);

// The last pictures drawn, so that a title step shows pictures prepared while the display
// waited. An entry is found only by an equal style (text, font, colours, alignment,
// outline, rotation, size and the application font the document falls back on), so a
// changed style is always drawn afresh. Holds at most `capacity` pictures; the one used
// longest ago goes first.
class TitleLineCache
{
public:
    explicit TitleLineCache(int capacity = 16);

    // The picture for this style, from the cache or drawn now and kept.
    QImage image(const TitleLineStyle &style);
    // Draws the picture into the cache if it is not there yet; returns true if it drew.
    bool prepare(const TitleLineStyle &style);
    bool contains(const TitleLineStyle &style) const;

    int size() const { return int(entries.size()); }
    int capacity() const { return maxEntries; }
    void clear();

private:
    struct Entry
    {
        TitleLineStyle style;
        QFont appFont;
        quint64 generation = 0; // the glyph contours the picture was drawn with
        QImage image;
        quint64 used = 0;
    };

    int find(const TitleLineStyle &style) const;
    void insert(const TitleLineStyle &style, const QImage &image);

    std::vector<Entry> entries;
    int maxEntries;
    quint64 clock = 0;
};
