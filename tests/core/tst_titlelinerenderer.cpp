/*
 * Checks the pictures that renderTitleLine draws for one title line, and the keeping of such
 * pictures by TitleLineCache, by looking at their pixels. Most checks start from the
 * white-on-black line of baseStyle, change a few fields and compare the result with a second
 * picture that must be equal, or measure where its ink lies. The helpers that find ink count
 * bright pixels, so they need a dark background. The test object holds no state between tests. The
 * application font is shared by the whole process, so a test that changes it has to put it back.
 */
#include "TitleLineRenderer.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QPainter>
#include <QTest>
#include <QTextDocument>

#include <cmath>
#include <vector>

// Qt Test runs the private slots as tests, and a slot whose name ends in _data fills the table for
// the slot named without that ending. QFETCH looks a column up by name and type, so a column
// renamed or retyped in one of the two must be changed in the other as well.
class tst_TitleLineRenderer : public QObject
{
    Q_OBJECT
private slots:
    void invisibleTextDrawsBackgroundOnly_data();
    void invisibleTextDrawsBackgroundOnly();
    void foreignMarkupIsHiddenNotInterpreted_data();
    void foreignMarkupIsHiddenNotInterpreted();
    void styleTagsStyleTheText_data();
    void styleTagsStyleTheText();
    void drawsAsTheRichTextDocumentOfTheLine_data();
    void drawsAsTheRichTextDocumentOfTheLine();
    void hugeLinesDrawWhatTheScreenCanShow_data();
    void hugeLinesDrawWhatTheScreenCanShow();
    void outlineRunsOutsideTheLetters();
    void rotationTurnsClockwiseAboutTheLabelCentre();
    void tallTextShrinksIntoItsLine_data();
    void tallTextShrinksIntoItsLine();
    void lineIsDrawnWholeWhateverItsLength_data();
    void lineIsDrawnWholeWhateverItsLength();
    void shrunkLineKeepsItsPlace_data();
    void shrunkLineKeepsItsPlace();
    void pictureWithoutAreaIsNull();
    void sameLineGivesSamePixelsWhateverCameBefore_data();
    void sameLineGivesSamePixelsWhateverCameBefore();
    void sameLineGivesSamePixelsWhileGlyphPicturesTurnOver();
    void cacheServesFreshPixels();
    void changedStyleIsNeverServedStale_data();
    void changedStyleIsNeverServedStale();
    void cacheStaysBoundedAndKeepsRecentEntries();
    void applicationFontChangeInvalidates();
};

namespace {

// Gives the line that the tests vary: 600 by 40, in the application's font family at 22 points.
// Outline, alignment and rotation are not set here and keep the defaults of TitleLineStyle.
TitleLineStyle baseStyle(const QString &text)
{
    TitleLineStyle s;
    s.text = text;
    s.font = QFont(QGuiApplication::font().family(), 22);
    // isInk depends on this black: against a bright background every pixel would count as ink. The
    // yellow outline colour below is what isYellow tells apart from white letters.
    s.colB = QColor(QStringLiteral("#000000"));
    s.colF = QColor(QStringLiteral("#ffffff"));
    s.colO = QColor(QStringLiteral("#ffff00"));
    s.width = 600;
    s.height = 40;
    return s;
}

// The comparison is exact, so one faintly blended pixel is enough for false. An image without
// pixels gives true, so a caller that cares has to check the size as well.
bool isBackgroundOnly(const QImage &image, const QColor &background)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != background.rgba())
                return false;
        }
    }
    return true;
}

// Full yellow (255, 255, 0) passes, while white fails on its blue of 255 and black on red and
// green. An edge pixel blended half with black, about (128, 128, 0), fails too, so counts made
// with this stay below the real extent of an outline.
bool isYellow(QRgb p)
{
    return qRed(p) > 180 && qGreen(p) > 180 && qBlue(p) < 90;
}

// One bright channel is enough, so white letters and a yellow outline both count. The faint rim of
// smoothed edges, at 100 or below in each channel, does not.
bool isInk(QRgb p)
{
    return qRed(p) > 100 || qGreen(p) > 100 || qBlue(p) > 100;
}

// Mean ink position of the columns [x0, x1).
QPointF inkCentre(const QImage &image, int x0, int x1)
{
    // Each ink pixel weighs the same however bright it is. The sums are divided by the number of
    // ink pixels, not by the area, so empty background does not pull the centre.
    double sx = 0;
    double sy = 0;
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = x0; x < x1; ++x) {
            if (isInk(image.pixel(x, y))) {
                sx += x;
                sy += y;
                ++n;
            }
        }
    }
    // Without ink there is nothing to divide by; (-1, -1) lies outside any picture and cannot be
    // mistaken for a real centre.
    return n ? QPointF(sx / n, sy / n) : QPointF(-1, -1);
}

// The smallest rectangle holding every pixel of ink.
QRect inkBox(const QImage &image)
{
    // Starts as a null rectangle, which leaves the first united pixel as it is. A picture without
    // ink therefore gives an empty rectangle, which wholeTextOf tests for.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (isInk(image.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// Sums of brightness per column (across) or per row of the image, over bands `band` pixels
// wide: the hinting of small glyphs moves ink by a pixel, a missing glyph empties a band.
std::vector<double> profile(const QImage &image, bool across, int band)
{
    // The number of bands is rounded up so that the rest gets a band of its own: a length of 10 in
    // bands of 4 gives (10 + 3) / 4 = 3 bands, the last one 2 pixels wide. Rounding down would
    // make the index of the last pixels run past the vector.
    const int length = across ? image.width() : image.height();
    std::vector<double> sums(size_t((length + band - 1) / band), 0.0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            sums[size_t((across ? x : y) / band)] += qGray(image.pixel(x, y));
    }
    return sums;
}

// Pearson correlation of two profiles: 1 when they rise and fall together, near 0 when they are
// unrelated. The means are taken out and the result is divided by the spread, so a picture that is
// evenly paler or brighter than the other still matches. If the lengths differ, the surplus of the
// longer one is ignored.
double correlation(const std::vector<double> &a, const std::vector<double> &b)
{
    const size_t n = qMin(a.size(), b.size());
    double ma = 0, mb = 0;
    for (size_t i = 0; i < n; ++i) {
        ma += a[i];
        mb += b[i];
    }
    ma /= double(n);
    mb /= double(n);
    double ab = 0, aa = 0, bb = 0;
    for (size_t i = 0; i < n; ++i) {
        ab += (a[i] - ma) * (b[i] - mb);
        aa += (a[i] - ma) * (a[i] - ma);
        bb += (b[i] - mb) * (b[i] - mb);
    }
    // A profile without any variation has a spread of 0 and would divide by zero. It gives 0.0,
    // which the callers' thresholds treat as no match; empty profiles end here as well.
    return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0.0;
}

// Why `drawn` does not show the whole text that `room` (a picture with room for all of it)
// shows, scaled by one factor in both directions; empty when it does. A wrapped, cut or
// squeezed line differs in its proportions or in where its ink lies.
QString wholeTextOf(const QImage &room, const QImage &drawn)
{
    // Both pictures are reduced to their ink first, so the place of the text, its alignment and
    // the size of the background play no part in the comparison.
    const QRect r = inkBox(room);
    const QRect d = inkBox(drawn);
    if (r.isEmpty() || d.isEmpty())
        return QStringLiteral("no ink");
    // The factor is taken from the widths, and the height then has to agree with it. With ink of
    // 1000 x 40 in the roomy picture and 500 wide in the drawn one, the factor is 0.5 and the
    // drawn ink must be 20 high, give or take 2.5. A factor of up to 1.02 is let through as
    // rounding of the glyphs.
    const double scale = double(d.width()) / r.width();
    if (scale > 1.02)
        return QStringLiteral("grown by %1").arg(scale);
    if (std::abs(r.height() * scale - d.height()) > 2.5)
        return QStringLiteral("ink %1 x %2 is not the text's %3 x %4 scaled by %5")
            .arg(d.width())
            .arg(d.height())
            .arg(r.width())
            .arg(r.height())
            .arg(scale);
    // The aspect ratio is ignored so that the result has exactly the drawn ink's size, which gives
    // both pictures the same number of bands. The small difference in proportions this hides has
    // already been limited by the height check.
    const QImage scaled =
        room.copy(r).scaled(d.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage shown = drawn.copy(d);
    // Ink 20 pixels high gives bands of 5 pixels. The lower bound of 1 matters for ink under 4
    // pixels high, where the division gives 0 and profile would divide by it.
    const int band = qMax(1, d.height() / 4); // about half a letter
    const double across = correlation(profile(scaled, true, band), profile(shown, true, band));
    const double down = correlation(profile(scaled, false, 1), profile(shown, false, 1));
    // The rows are compared only for ink more than 6 pixels high; below that there are too few
    // rows for a correlation to mean much. The columns are always compared, because a lost or
    // wrapped end of the line shows there.
    if (across < 0.9 || (d.height() > 6 && down < 0.8))
        return QStringLiteral("ink differs from the text's: correlation %1 across, %2 down")
            .arg(across)
            .arg(down);
    return QString();
}

// Words of a title, `characters` long.
QString sentence(int characters)
{
    // The phrase is 49 characters long and is repeated until there is enough to cut. Trimming
    // comes after the cut, so the result can be shorter than asked for: a length of 20 ends on the
    // blank after "when" and gives 19 characters.
    const QString words = QStringLiteral("Where were you when the lights went out, Agathe? ");
    QString text;
    while (text.size() < characters)
        text += words;
    text.truncate(characters);
    return text.trimmed();
}

// The line drawn as the toolkit draws the rich-text document of its source: the picture
// every title had before the document was built from the line's runs.
QImage richTextDrawing(const TitleLineStyle &s)
{
    // This picture serves as the reference for exact comparison, so its size, format and
    // background have to follow the style. It does not shrink anything, and so it only fits lines
    // that have room at their own size.
    QImage picture(s.width, s.height, QImage::Format_ARGB32_Premultiplied);
    picture.fill(s.colB);
    QPainter painter(&picture);
    QTextDocument doc;
    // A QTextDocument has a margin around its contents by default, which would move the text away
    // from the edges and narrow the space for it.
    doc.setDocumentMargin(0);
    doc.setPageSize(QSizeF(s.width, s.height));
    doc.setTextWidth(s.width);
    doc.setHtml(titleLineDocumentSource(s));
    const qreal docHeight = doc.size().height();
    // Zero centres the document, a negative value puts it at the bottom, and a positive one needs
    // no shift because the document starts at the top. For a height of 60 and a document 27 high,
    // centring moves it down by 30 - 13.5 = 16.5.
    if (s.vert == 0)
        painter.translate(0, (s.height / 2) - docHeight / 2);
    else if (s.vert < 0)
        painter.translate(0, s.height - docHeight);
    // The turn is set up after the vertical shift, so its pivot (width / 2, height / 2) is counted
    // from the shifted origin. Swapping the two steps would move the pivot and, with it, the
    // pixels that are compared.
    if (s.rota != 0.0) {
        painter.translate(s.width / 2, s.height / 2);
        painter.rotate(s.rota);
        painter.translate(-(s.width / 2), -(s.height / 2));
    }
    QAbstractTextDocumentLayout::PaintContext context;
    // The layout expects its clip in document coordinates, so the picture's rectangle is mapped
    // back through the shift and the turn. With a shift of 16.5 it starts at y = -16.5. For a
    // turned line mapRect gives the enclosing upright rectangle, which still covers the whole
    // picture.
    context.clip = painter.transform().inverted().mapRect(QRectF(0, 0, s.width, s.height));
    doc.documentLayout()->draw(&painter, context);
    return picture;
}

} // namespace

// The texts are empty or consist of nothing but hidden markup. Several rows add an outline or a
// rotation, since those steps must not leave a mark either when there are no letters.
void tst_TitleLineRenderer::invisibleTextDrawsBackgroundOnly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("outline");
    QTest::addColumn<double>("rotation");

    QTest::newRow("empty") << QString() << 0 << 0.0;
    QTest::newRow("empty with outline and rotation") << QString() << 4 << 2.5;
    QTest::newRow("lone angle bracket marks an empty line") << QStringLiteral("<") << 4 << 0.0;
    QTest::newRow("only style tags") << QStringLiteral("<i></i><b></b>") << 4 << 0.0;
    QTest::newRow("image tag") << QStringLiteral("<img src=\"x.png\" width=300 height=30>") << 0
                               << 0.0;
    QTest::newRow("bracketed stage direction") << QStringLiteral("<laughs>") << 4 << 0.0;
    QTest::newRow("horizontal rule") << QStringLiteral("<hr>") << 0 << 0.0;
    QTest::newRow("override block alone") << QStringLiteral("{\\an8}") << 4 << 0.0;
}

void tst_TitleLineRenderer::invisibleTextDrawsBackgroundOnly()
{
    QFETCH(QString, text);
    QFETCH(int, outline);
    QFETCH(double, rotation);
    TitleLineStyle s = baseStyle(text);
    // A background with three different channel values, unlike the black of the other tests, also
    // shows swapped channels or a fixed fill colour.
    s.colB = QColor(QStringLiteral("#123456"));
    s.outl = outline;
    s.rota = rotation;
    const QImage image = renderTitleLine(s);
    // The size comes first because isBackgroundOnly also accepts a picture without any pixels.
    QCOMPARE(image.size(), QSize(600, 40));
    QVERIFY(isBackgroundOnly(image, s.colB));
}

// Markup other than the three style tags draws exactly as its text would without it.
void tst_TitleLineRenderer::foreignMarkupIsHiddenNotInterpreted_data()
{
    // The second column is the text without its markup. Among the rows are tags that would change
    // colour, size or layout if they were interpreted, and near misses of the style tags: a
    // capital letter or an added attribute is enough to make a tag foreign.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("drawnAs");

    QTest::newRow("font colour") << QStringLiteral("<font color=red>Hello</font>")
                                 << QStringLiteral("Hello");
    QTest::newRow("font size") << QStringLiteral("<font size=7>Hello</font>")
                               << QStringLiteral("Hello");
    QTest::newRow("link") << QStringLiteral("<a href=\"http://example.org\">Hello</a>")
                          << QStringLiteral("Hello");
    QTest::newRow("image between words")
        << QStringLiteral("He<img src=\"x.png\">llo") << QStringLiteral("Hello");
    QTest::newRow("heading") << QStringLiteral("<h1>Hello</h1>") << QStringLiteral("Hello");
    QTest::newRow("table") << QStringLiteral("<table border=5><tr><td>Hello</td></tr></table>")
                           << QStringLiteral("Hello");
    QTest::newRow("span style") << QStringLiteral("<span style=\"font-size:80px\">Hello</span>")
                                << QStringLiteral("Hello");
    QTest::newRow("line break") << QStringLiteral("Hel<br>lo") << QStringLiteral("Hello");
    QTest::newRow("upper-case italic is not a style tag")
        << QStringLiteral("<I>Hello</I>") << QStringLiteral("Hello");
    QTest::newRow("style tag with attribute")
        << QStringLiteral("<b class=x>Hello</b>") << QStringLiteral("Hello");
    // Without a closing bracket the hidden part runs to the end of the text. The last row asks the
    // same of an opened brace.
    QTest::newRow("unclosed bracket hides the rest")
        << QStringLiteral("Hello<font color=red") << QStringLiteral("Hello");
    QTest::newRow("override blocks")
        << QStringLiteral("{\\an8}Hel{\\c&H0000FF&}lo") << QStringLiteral("Hello");
    QTest::newRow("unclosed override block hides the rest")
        << QStringLiteral("Hello{\\i1 world") << QStringLiteral("Hello");
}

void tst_TitleLineRenderer::foreignMarkupIsHiddenNotInterpreted()
{
    QFETCH(QString, text);
    QFETCH(QString, drawnAs);
    TitleLineStyle marked = baseStyle(text);
    const TitleLineStyle plain = baseStyle(drawnAs);
    const QImage a = renderTitleLine(marked);
    // Two blank pictures would be equal too, so the text has to be visible before the comparison
    // proves anything.
    QVERIFY(!isBackgroundOnly(a, marked.colB));
    QCOMPARE(a, renderTitleLine(plain));
    // White letters smoothed against black give pure greys, with all three channels equal. Any
    // other pixel means that a colour got in from somewhere other than the style.
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            QVERIFY2(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p), "a colour came from markup");
        }
    }
}

// A style tag gives the same picture as the line's font with that style.
void tst_TitleLineRenderer::styleTagsStyleTheText_data()
{
    QTest::addColumn<QString>("tag");

    QTest::newRow("italic") << QStringLiteral("i");
    QTest::newRow("bold") << QStringLiteral("b");
    QTest::newRow("underline") << QStringLiteral("u");
}

void tst_TitleLineRenderer::styleTagsStyleTheText()
{
    QFETCH(QString, tag);
    const TitleLineStyle plain = baseStyle(QStringLiteral("Hello world"));
    TitleLineStyle tagged = plain;
    // For the tag "i" this builds <i>Hello world</i>, so the whole line is styled and can be
    // matched by setting the same property on the font.
    tagged.text =
        QLatin1Char('<') + tag + QStringLiteral(">Hello world</") + tag + QLatin1Char('>');
    TitleLineStyle byFont = plain;
    if (tag == QLatin1String("i"))
        byFont.font.setItalic(true);
    else if (tag == QLatin1String("b"))
        byFont.font.setBold(true);
    else
        byFont.font.setUnderline(true);

    const QImage taggedImage = renderTitleLine(tagged);
    // The styled picture has to differ from the plain one first. Otherwise a renderer that ignored
    // both the tag and the font property would pass the comparison below.
    QVERIFY(taggedImage != renderTitleLine(plain));
    QCOMPARE(taggedImage, renderTitleLine(byFont));
}

// For hori, -1 is left, 0 centre and 1 right; for vert, 1 is top, 0 centre and -1 bottom. The rows
// change one thing at a time from the centred title, then turn to texts that are hard to split
// into runs.
void tst_TitleLineRenderer::drawsAsTheRichTextDocumentOfTheLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fontStyle"); // letters b, i, u: the line's font is so styled
    QTest::addColumn<int>("hori");
    QTest::addColumn<int>("vert");
    QTest::addColumn<double>("rotation");
    QTest::addColumn<int>("width");

    const QString title =
        QStringLiteral("<i>Where</i> were you <b>when</b> the <u>lights</u> went?");
    QTest::newRow("centred") << title << "" << 0 << 0 << 0.0 << 600;
    QTest::newRow("left, top") << title << "" << -1 << 1 << 0.0 << 600;
    QTest::newRow("right, bottom") << title << "" << 1 << -1 << 0.0 << 600;
    QTest::newRow("bold font") << title << "b" << 0 << 0 << 0.0 << 600;
    QTest::newRow("italic underlined font") << title << "iu" << 0 << 0 << 0.0 << 600;
    QTest::newRow("turned") << title << "" << 0 << 0 << 2.5 << 600;
    // The tags close in a different order from the one they were opened in: bold ends while italic
    // and underline are still open, and italic ends before underline.
    QTest::newRow("nested and crossed tags")
        << QStringLiteral("<b>a<i>b<u>c</b>d</i>e</u>f") << "" << 0 << 0 << 0.0 << 600;
    // Aligned left, so that a leading blank lost or merged with another would move the ink and
    // show in the comparison.
    QTest::newRow("blanks, tabs and hidden markup")
        << QStringLiteral("  a \t<font color=red> b  {\\an8}c  ") << "" << -1 << 0 << 0.0 << 600;
    QTest::newRow("accents, quotes and entities")
        << QStringLiteral("\u00C4gypt \"caf\u00E9\" &amp; 3 > 2 it's") << "" << 0 << 0 << 0.0
        << 600;
    // The style changes inside text that runs from right to left, so the order of the words on the
    // screen differs from their order in the string.
    QTest::newRow("right to left")
        << QStringLiteral("\u05E9\u05DC\u05D5\u05DD <i>\u05E2\u05D5\u05DC\u05DD</i>") << "" << 0
        << 0 << 0.0 << 600;
}

// Titles that fit their line keep the pictures the rich-text document gave them, whatever
// the font, the alignment or the turn.
void tst_TitleLineRenderer::drawsAsTheRichTextDocumentOfTheLine()
{
    QFETCH(QString, text);
    QFETCH(QString, fontStyle);
    QFETCH(int, hori);
    QFETCH(int, vert);
    QFETCH(double, rotation);
    QFETCH(int, width);
    TitleLineStyle s = baseStyle(text);
    s.font.setBold(fontStyle.contains(u'b'));
    s.font.setItalic(fontStyle.contains(u'i'));
    s.font.setUnderline(fontStyle.contains(u'u'));
    s.hori = hori;
    s.vert = vert;
    s.rota = rotation;
    s.width = width;
    // 60 leaves a 22 point line its own size. richTextDrawing does not shrink, so a text that had
    // to be shrunk could not match it.
    s.height = 60;
    const QImage drawn = renderTitleLine(s);
    // Guards the comparison below against passing on two empty pictures.
    QVERIFY(!isBackgroundOnly(drawn, s.colB));
    QCOMPARE(drawn, richTextDrawing(s));
}

// A line of tens of thousands of tags or of megabytes draws as the characters a screen can
// show of it: its first kMaxDrawnCharacters shown characters.
void tst_TitleLineRenderer::hugeLinesDrawWhatTheScreenCanShow_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("drawnAs");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("outline");
    QTest::addColumn<bool>("inkShows"); // false: shrunk to the width, the text is below a pixel

    // 20000 tags of 3 characters make 60000 characters. Just one of them is closed in the rows
    // below, and the picture must still equal that of a single bold tag.
    const QString nested = QStringLiteral("<b>").repeated(20000);
    QTest::newRow("60 KB of bold tags opened one in another")
        << nested + QStringLiteral("Hello</b>") << QStringLiteral("<b>Hello</b>") << 600 << 0
        << true;
    QTest::newRow("the same with an outline") << nested + QStringLiteral("Hello</b>")
                                              << QStringLiteral("<b>Hello</b>") << 600 << 4 << true;
    // Builds a text of exactly kMaxDrawnCharacters: the loop runs until the length is reached or
    // passed, and the cut removes the excess. Whatever follows in the huge text must then make no
    // difference to the picture.
    QString words;
    while (words.size() < kMaxDrawnCharacters)
        words += QStringLiteral("where were you ");
    words.truncate(kMaxDrawnCharacters);
    // The tail is 25 characters repeated 400000 times, which is ten million characters after the
    // part that is drawn.
    const QString huge = words + QStringLiteral("when the lights went out ").repeated(400000);
    QTest::newRow("ten megabytes at the narrowest display") << huge << words << 100 << 0 << false;
    QTest::newRow("ten megabytes, outlined, full width") << huge << words << 1918 << 4 << true;
}

void tst_TitleLineRenderer::hugeLinesDrawWhatTheScreenCanShow()
{
    QFETCH(QString, text);
    QFETCH(QString, drawnAs);
    QFETCH(int, width);
    QFETCH(int, outline);
    QFETCH(bool, inkShows);
    TitleLineStyle s = baseStyle(text);
    s.width = width;
    s.outl = outline;
    s.vert = -1;
    TitleLineStyle bounded = s;
    bounded.text = drawnAs;
    const QImage drawn = renderTitleLine(s);
    // Checked separately because the comparison below also holds for two blank pictures. In the
    // narrow row that is the wanted result: the text shrinks so far that not one pixel differs
    // from the background.
    QCOMPARE(!isBackgroundOnly(drawn, s.colB), inkShows);
    QCOMPARE(drawn, renderTitleLine(bounded));
}

void tst_TitleLineRenderer::outlineRunsOutsideTheLetters()
{
    TitleLineStyle plain = baseStyle(QStringLiteral("Hello World"));
    TitleLineStyle outlined = plain;
    outlined.outl = 4;
    const QImage a = renderTitleLine(plain);
    const QImage b = renderTitleLine(outlined);

    // Counts yellow pixels where the plain picture has bare background, so yellow that lies over a
    // letter does not add to the number. The other counter shows that the outline colour stays
    // unused when no outline is asked for.
    int yellowOutside = 0;
    int yellowWithoutOutline = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (isYellow(a.pixel(x, y)))
                ++yellowWithoutOutline;
            if (isYellow(b.pixel(x, y)) && a.pixel(x, y) == plain.colB.rgba())
                ++yellowOutside;
        }
    }
    QCOMPARE(yellowWithoutOutline, 0);
    QVERIFY2(yellowOutside > 300, qPrintable(QString::number(yellowOutside)));

    // The border lies about half the pen width around each letter: two pixels out from the
    // plain ink the outline still shows, six pixels out it does not.
    const QPointF c = inkCentre(a, 0, a.width());
    // The row through the middle of the ink crosses the letters, so scanning it from the left
    // meets the side of the first letter.
    const int y = int(c.y());
    int firstInk = -1;
    for (int x = 0; x < a.width() && firstInk < 0; ++x) {
        if (isInk(a.pixel(x, y)))
            firstInk = x;
    }
    // Covers two cases: -1 when the row has no ink, and ink so near the edge that the pixels read
    // to its left, down to firstInk - 6, would lie outside the picture.
    QVERIFY(firstInk > 10);
    bool near = false;
    // Looks at the three pixels left of the letter. Red above 100 is accepted beside full yellow
    // because the outline's own edge is blended with the black background.
    for (int x = firstInk - 3; x < firstInk; ++x)
        near = near || isYellow(b.pixel(x, y)) || qRed(b.pixel(x, y)) > 100;
    QVERIFY(near);
    QCOMPARE(b.pixel(firstInk - 6, y), plain.colB.rgba());
}

void tst_TitleLineRenderer::rotationTurnsClockwiseAboutTheLabelCentre()
{
    // A row of equal letters spreads its ink evenly, so the centres of its left and right halves
    // lie on a line parallel to the baseline. The height of 120 gives the turned ends room to rise
    // and sink.
    TitleLineStyle flat = baseStyle(QStringLiteral("HHHHHHHHHHHHHHHHHHHHHHHH"));
    flat.height = 120;
    TitleLineStyle turned = flat;
    turned.rota = 2.5;
    const QImage a = renderTitleLine(flat);
    const QImage b = renderTitleLine(turned);
    QVERIFY(a != b);

    // A centred text keeps its centre where the label's centre is.
    const QPointF ca = inkCentre(a, 0, a.width());
    const QPointF cb = inkCentre(b, 0, b.width());
    QVERIFY2(std::abs(ca.x() - cb.x()) < 2.0 && std::abs(ca.y() - cb.y()) < 2.0,
             qPrintable(
                 QStringLiteral("%1,%2 vs %3,%4").arg(ca.x()).arg(ca.y()).arg(cb.x()).arg(cb.y())));

    // Clockwise on the screen: the left end rises, the right end sinks, by tan(2.5 deg).
    const QPointF left = inkCentre(b, 0, b.width() / 2);
    const QPointF right = inkCentre(b, b.width() / 2, b.width());
    // Since y grows downwards, a clockwise turn gives a positive difference. With the two centres
    // 200 pixels apart, tan(2.5 deg) = 0.0437 gives about 8.7 pixels; a turn the other way would
    // give -8.7 and miss the tolerance of 2 by far.
    const double expected = std::tan(2.5 * M_PI / 180.0) * (right.x() - left.x());
    QVERIFY2(std::abs((right.y() - left.y()) - expected) < 2.0,
             qPrintable(QStringLiteral("%1 vs %2").arg(right.y() - left.y()).arg(expected)));
}

void tst_TitleLineRenderer::tallTextShrinksIntoItsLine_data()
{
    QTest::addColumn<int>("vert");

    QTest::newRow("bottom") << -1;
    QTest::newRow("centre") << 0;
    QTest::newRow("top") << 1;
}

// A text taller than its line is shrunk into it whole, whatever its alignment.
void tst_TitleLineRenderer::tallTextShrinksIntoItsLine()
{
    QFETCH(int, vert);
    // The dots over the first letter and the descenders of g, y and p reach far up and down, so a
    // cut at either edge of the line takes ink away.
    TitleLineStyle tall = baseStyle(QStringLiteral("\u00C4gypt"));
    tall.font.setPointSize(60);
    tall.vert = vert;
    tall.height = 200;
    TitleLineStyle low = tall;
    low.height = 40;

    const QImage full = renderTitleLine(tall);
    const QImage part = renderTitleLine(low);
    const QString why = wholeTextOf(full, part);
    QVERIFY2(why.isEmpty(), qPrintable(why));
    const QRect ink = inkBox(part);
    // wholeTextOf accepts any smaller size, so this sets the lower limit: more than 30 of the 40
    // rows have to be used.
    QVERIFY2(ink.height() > 30, qPrintable(QString::number(ink.height())));
}

// The loops give 3 families x 3 sizes x 3 lengths x 2 screens = 54 rows, from lines that fit
// easily to lines many times too wide. The rows after them add bold italic and outlines.
void tst_TitleLineRenderer::lineIsDrawnWholeWhateverItsLength_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("fontStyle"); // letters b, i: the line's font is so styled
    QTest::addColumn<int>("size"); // the point size, drawn as pixels
    QTest::addColumn<int>("characters");
    QTest::addColumn<int>("outline");
    QTest::addColumn<int>("screenWidth");

    const QString families[] = {QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Serif"),
                                QStringLiteral("DejaVu Sans Mono")};
    for (const QString &family : families) {
        for (const int size : {22, 48, 72}) {
            for (const int characters : {20, 100, 200}) {
                for (const int screen : {1920, 1280}) {
                    QTest::addRow("%s %d px, %d characters, %d px screen", qPrintable(family), size,
                                  characters, screen)
                        << family << QString() << size << characters << 0 << screen;
                }
            }
        }
    }
    QTest::newRow("bold italic serif, 100 characters, 1280 px screen")
        << QStringLiteral("DejaVu Serif") << QStringLiteral("bi") << 48 << 100 << 0 << 1280;
    QTest::newRow("outlined sans, 100 characters, 1920 px screen")
        << QStringLiteral("DejaVu Sans") << QString() << 48 << 100 << 6 << 1920;
    QTest::newRow("outlined sans, 20 characters, 1280 px screen")
        << QStringLiteral("DejaVu Sans") << QString() << 72 << 20 << 8 << 1280;
}

// Every glyph of a line is on its picture: the picture shows the same text as a picture
// with room for all of it, shrunk proportionally when the line is wider than its width.
void tst_TitleLineRenderer::lineIsDrawnWholeWhateverItsLength()
{
    QFETCH(QString, family);
    QFETCH(QString, fontStyle);
    QFETCH(int, size);
    QFETCH(int, characters);
    QFETCH(int, outline);
    QFETCH(int, screenWidth);

    TitleLineStyle s = baseStyle(sentence(characters));
    s.font = QFont(family, size);
    s.font.setBold(fontStyle.contains(u'b'));
    s.font.setItalic(fontStyle.contains(u'i'));
    s.outl = outline;
    s.width = screenWidth - 2; // the widest the display may be
    // Size 22 gives 439 / 13 = 33 and size 48 gives 959 / 13 = 73. Size 72 would give 110 and is
    // held at 100.
    s.height = qMin(100, (20 * size - 1) / 13); // the height the line takes from its font
    TitleLineStyle unbounded = s;
    // Allows one font size of width for each character, which is more than ordinary letters take
    // on average: 100 characters at size 48 get 5000 pixels. Were this picture too narrow, its
    // text would be shrunk as well and could not serve as a reference.
    unbounded.width = characters * size + 200;
    unbounded.height = 3 * size;

    const QImage drawn = renderTitleLine(s);
    const QImage room = renderTitleLine(unbounded);
    const QString why = wholeTextOf(room, drawn);
    QVERIFY2(why.isEmpty(), qPrintable(why));
    // A line with room for it is drawn at its own size.
    const QRect ink = inkBox(drawn);
    // Decides by the ink in the roomy picture which of two rules holds. A line that fits must keep
    // its width to within a pixel. A wider one must fill the picture nearly to the edges, so that
    // it is not shrunk more than needed: at a width of 1278 with an outline of 8 its ink must span
    // at least 1278 - 16 - 6 = 1256.
    if (inkBox(room).width() + 2 * outline < s.width - 2)
        QVERIFY2(std::abs(ink.width() - inkBox(room).width()) <= 1,
                 qPrintable(QStringLiteral("%1 vs %2").arg(ink.width()).arg(inkBox(room).width())));
    else
        QVERIFY2(ink.width() >= s.width - 2 * outline - 6,
                 qPrintable(QString::number(ink.width())));
}

void tst_TitleLineRenderer::shrunkLineKeepsItsPlace_data()
{
    QTest::addColumn<int>("hori");
    QTest::addColumn<int>("vert");

    QTest::newRow("left, top") << -1 << 1;
    QTest::newRow("centre, centre") << 0 << 0;
    QTest::newRow("right, bottom") << 1 << -1;
}

// Shrunk into its width, a line stays on its baseline: the same words drawn short enough to
// fit stand on the same baseline, and the shrunk line spans the width whatever its alignment.
void tst_TitleLineRenderer::shrunkLineKeepsItsPlace()
{
    QFETCH(int, hori);
    QFETCH(int, vert);
    // Forty groups of letters are far too wide for 600 pixels at 30 points. The letter H has a
    // flat foot and no descender, so the bottom of the ink is the baseline.
    TitleLineStyle wide = baseStyle(QStringLiteral("HHHH ").repeated(40).trimmed());
    wide.font.setPointSize(30);
    wide.height = 80;
    wide.hori = hori;
    wide.vert = vert;
    TitleLineStyle fits = wide;
    fits.text = QStringLiteral("HHHH");

    const QRect shrunk = inkBox(renderTitleLine(wide));
    const QRect whole = inkBox(renderTitleLine(fits));
    QVERIFY2(std::abs(shrunk.bottom() - whole.bottom()) <= 1,
             qPrintable(QStringLiteral("%1 vs %2").arg(shrunk.bottom()).arg(whole.bottom())));
    // Shows that the long line really was shrunk; without it the baseline check could pass on a
    // line that was simply cut.
    QVERIFY(shrunk.height() < whole.height());
    QVERIFY2(shrunk.left() <= 3 && shrunk.right() >= wide.width - 4,
             qPrintable(QStringLiteral("%1..%2").arg(shrunk.left()).arg(shrunk.right())));
}

void tst_TitleLineRenderer::pictureWithoutAreaIsNull()
{
    // The text is not empty, so it is the missing height that makes the picture null. The cache
    // has to pass the null picture on just as the direct call returns it.
    TitleLineStyle s = baseStyle(QStringLiteral("Hidden line"));
    s.height = 0;
    QVERIFY(renderTitleLine(s).isNull());
    TitleLineCache cache;
    QVERIFY(cache.image(s).isNull());
}

void tst_TitleLineRenderer::sameLineGivesSamePixelsWhateverCameBefore_data()
{
    QTest::addColumn<int>("outline");
    QTest::addColumn<double>("rotation");

    QTest::newRow("plain") << 0 << 0.0;
    QTest::newRow("outline") << 4 << 0.0;
    QTest::newRow("outline and rotation") << 4 << 2.5;
    QTest::newRow("thick outline, turned back") << 12 << -3.0;
}

// Other text drawn in between (other sizes and styles of the same family, as the grid and
// the control bar draw it) must not change a line's picture.
void tst_TitleLineRenderer::sameLineGivesSamePixelsWhateverCameBefore()
{
    QFETCH(int, outline);
    QFETCH(double, rotation);
    TitleLineStyle s = baseStyle(QStringLiteral("nnnn mmmm <i>wwww</i> Ägypt"));
    s.outl = outline;
    s.rota = rotation;
    s.height = 60;
    const QImage first = renderTitleLine(s);

    // Never filled, because its pixels are not looked at. Drawing on it serves to put other glyphs
    // of the family through the font engine.
    QImage scratch(400, 60, QImage::Format_RGB32);
    // Eleven sizes from 9 to 39, the even ones bold. Each is drawn once directly with a painter
    // and once through renderTitleLine, so both ways of using the font come between the two
    // pictures of the line.
    for (int px = 9; px <= 40; px += 3) {
        QPainter p(&scratch);
        QFont f = s.font;
        f.setPixelSize(px);
        f.setBold(px % 2 == 0);
        p.setFont(f);
        p.drawText(5, 50, QStringLiteral("mnwv Ägypt 0123 <i>"));
        TitleLineStyle other = s;
        other.font.setPointSize(px);
        other.text = QStringLiteral("xyz nnnn mmmm");
        renderTitleLine(other);
    }
    QCOMPARE(renderTitleLine(s), first);
}

// Lines in hundreds of colours make more glyph pictures than are kept; those in use are
// drawn the same while the older ones are let go, and after.
void tst_TitleLineRenderer::sameLineGivesSamePixelsWhileGlyphPicturesTurnOver()
{
    TitleLineStyle s = baseStyle(QStringLiteral("nnnn mmmm <i>wwww</i> Ägypt"));
    s.outl = 4;
    const QImage first = renderTitleLine(s);
    // Hue repeats after 360 steps and brightness after 150, so the pair repeats only after 1800
    // and each of the 600 lines has its own. For example, n = 0 gives hue 0 with value 100, and n
    // = 360 gives hue 0 with value 160.
    for (int n = 0; n < 600; ++n) {
        TitleLineStyle other = s;
        other.text = QStringLiteral("abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLM");
        other.colF = QColor::fromHsv(n % 360, 200, 100 + n % 150);
        other.colO = QColor::fromHsv((n * 7) % 360, 255, 255);
        renderTitleLine(other);
        // Drawing the first line again at every fiftieth step keeps its glyphs in use while others
        // come and go, and shows at which point a difference begins.
        if (n % 50 == 0)
            QCOMPARE(renderTitleLine(s), first);
    }
    QCOMPARE(renderTitleLine(s), first);
}

void tst_TitleLineRenderer::cacheServesFreshPixels()
{
    TitleLineCache cache;
    TitleLineStyle s = baseStyle(QStringLiteral("<i>Where</i> were you?"));
    s.outl = 4;
    s.rota = 2.5;
    // prepare returns true when it had to draw the line and false when the picture was already
    // there.
    QVERIFY(cache.prepare(s));
    QVERIFY(!cache.prepare(s));
    QVERIFY(cache.contains(s));
    QCOMPARE(cache.image(s), renderTitleLine(s));
    // One entry after two calls of prepare and one of image: equal styles share a picture.
    QCOMPARE(cache.size(), 1);
}

void tst_TitleLineRenderer::changedStyleIsNeverServedStale_data()
{
    QTest::addColumn<QString>("field");

    // Each name has a branch in the test below that changes just that field. A name without a
    // branch would leave the style as it was and fail at the first check, because the line is
    // still in the cache.
    const char *fields[] = {"text",      "family",     "size",     "bold",           "italic",
                            "underline", "background", "colour",   "outline colour", "outline",
                            "hori",      "vert",       "rotation", "width",          "height"};
    for (const char *f : fields)
        QTest::newRow(f) << QString::fromLatin1(f);
}

void tst_TitleLineRenderer::changedStyleIsNeverServedStale()
{
    QFETCH(QString, field);
    TitleLineCache cache;
    TitleLineStyle s = baseStyle(QStringLiteral("One step further"));
    // The extra height gives the vertical alignment room to move the text, and the outline makes a
    // change of the outline colour visible. Without them those rows could not give a different
    // picture.
    s.height = 60;
    s.outl = 2;
    const QImage before = cache.image(s);

    // Most changes are as small as the field allows in practice, such as 22 to 23 points or
    // #000000 to #000001, so a key that rounds or leaves out a field is noticed. The family is
    // chosen to differ from the one in use, whichever that is.
    if (field == QLatin1String("text"))
        s.text = QStringLiteral("One step farther");
    else if (field == QLatin1String("family"))
        s.font.setFamily(s.font.family() == QLatin1String("DejaVu Serif")
                             ? QStringLiteral("DejaVu Sans Mono")
                             : QStringLiteral("DejaVu Serif"));
    else if (field == QLatin1String("size"))
        s.font.setPointSize(23);
    else if (field == QLatin1String("bold"))
        s.font.setBold(true);
    else if (field == QLatin1String("italic"))
        s.font.setItalic(true);
    else if (field == QLatin1String("underline"))
        s.font.setUnderline(true);
    else if (field == QLatin1String("background"))
        s.colB = QColor(QStringLiteral("#000001"));
    else if (field == QLatin1String("colour"))
        s.colF = QColor(QStringLiteral("#fffffe"));
    else if (field == QLatin1String("outline colour"))
        s.colO = QColor(QStringLiteral("#ff0000"));
    else if (field == QLatin1String("outline"))
        s.outl = 3;
    else if (field == QLatin1String("hori"))
        s.hori = 1;
    else if (field == QLatin1String("vert"))
        s.vert = 1;
    else if (field == QLatin1String("rotation"))
        s.rota = 0.1;
    else if (field == QLatin1String("width"))
        s.width = 602;
    else if (field == QLatin1String("height"))
        s.height = 61;

    // Asked before the new picture is drawn, since the call of image below adds it to the cache.
    QVERIFY(!cache.contains(s));
    const QImage after = cache.image(s);
    QCOMPARE(after, renderTitleLine(s));
    // The change has to be visible; otherwise a stale picture and a fresh one could not be told
    // apart.
    QVERIFY(after != before);
}

void tst_TitleLineRenderer::cacheStaysBoundedAndKeepsRecentEntries()
{
    // Room for four pictures, filled exactly by titles 0 to 3 so that the next one has to push one
    // out.
    TitleLineCache cache(4);
    auto styleOf = [](int i) { return baseStyle(QStringLiteral("Title %1").arg(i)); };
    for (int i = 0; i < 4; ++i)
        cache.prepare(styleOf(i));
    cache.image(styleOf(0)); // used again: it stays when the next one comes
    // Title 0 has just been used, which leaves title 1 as the one unused for longest. Title 4
    // therefore takes the place of title 1; dropping entries simply by age would have removed
    // title 0.
    cache.prepare(styleOf(4));
    QCOMPARE(cache.size(), 4);
    QVERIFY(cache.contains(styleOf(0)));
    QVERIFY(!cache.contains(styleOf(1)));
    QVERIFY(cache.contains(styleOf(4)));
    // 35 further titles go through image instead of prepare, so the limit is checked on both ways
    // into the cache.
    for (int i = 5; i < 40; ++i)
        cache.image(styleOf(i));
    QCOMPARE(cache.size(), 4);
    cache.clear();
    QCOMPARE(cache.size(), 0);
}

// The document falls back on the application font for what the paragraph style leaves open.
void tst_TitleLineRenderer::applicationFontChangeInvalidates()
{
    TitleLineCache cache;
    // Built before the font is changed, so the style stays the same throughout and the application
    // font is the one thing that differs between the calls of contains.
    const TitleLineStyle s = baseStyle(QStringLiteral("Fallback"));
    cache.prepare(s);
    const QFont saved = QGuiApplication::font();
    QFont other = saved;
    // Letter spacing is something the line's own font, made from a family and a size, leaves open.
    other.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    QGuiApplication::setFont(other);
    // The answer is stored and checked after the font is restored. QVERIFY returns from the test
    // on failure, and checking here would then leave the changed font to whatever runs next.
    const bool stillThere = cache.contains(s);
    QGuiApplication::setFont(saved);
    QVERIFY(!stillThere);
    // With the old font back, the picture is found again without being drawn anew, so a font
    // change must hide entries without the entry itself being lost.
    QVERIFY(cache.contains(s));
}

// Supplies main with the application object, which has to exist before fonts are used. The moc
// output is included below because the class with Q_OBJECT is declared in a source file and not in
// a header.
QTEST_MAIN(tst_TitleLineRenderer)
#include "tst_titlelinerenderer.moc"
