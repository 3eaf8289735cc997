// Feeds arbitrary bytes through encoding detection, the text reader and the
// line normaliser, and checks what every stored line must hold.
#include "Encoding.h"
#include "StyleTags.h"
#include "TextLines.h"
#include "TextReader.h"
#include "TitleFileReader.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

// Every "<" the display sees starts one of the six style tags.
bool onlyStyleMarkup(const QString &html)
{
    qsizetype i = 0;
    while ((i = html.indexOf(u'<', i)) >= 0) {
        const QStringView rest = QStringView(html).mid(i);
        bool ok = false;
        for (QStringView tag : {u"<b>", u"</b>", u"<i>", u"</i>", u"<u>", u"</u>"})
            ok = ok || rest.startsWith(tag);
        if (!ok)
            return false;
        ++i;
    }
    return true;
}

class CheckingSink : public TitleSink
{
public:
    int rows = 0;
    bool addTitle(const TitleRow &title) override
    {
        require(title.row == ++rows);
        for (int k = 0; k < 4; ++k) {
            const QString &line = title.lines[k];
            if (!title.present[k]) {
                require(line.isEmpty());
                continue;
            }
            // A stored line is balanced on its own.
            require(line.contains(u"<b>") == line.contains(u"</b>"));
            require(line.contains(u"<i>") == line.contains(u"</i>"));
            require(line.contains(u"<u>") == line.contains(u"</u>"));
            require(!line.contains(u'\t'));
            require(onlyStyleMarkup(displayRichText(line)));
        }
        return true;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const DecodedText decoded = decodeTitleFile(bytes);
    if (decoded.encoding == TextEncoding::Utf8 && !decoded.byteOrderMark)
        require(isStrictUtf8(bytes));
    require(countTextLines(decoded.text) == countTextLines(bytes));
    {
        // The count that bounds a file before it is decoded: exact, but for UTF-16/32 without
        // a mark, where it never falls below the lines.
        QBuffer whole(&bytes);
        whole.open(QIODevice::ReadOnly);
        const qint64 counted =
            TitleFileReader::countFileLines(whole, TitleFileReader::MaxFileBytes);
        if (unmarkedUnitForm(bytes).width == 0)
            require(counted == countTextLines(bytes));
        else
            require(counted >= countTextLines(bytes));
    }
    require((decoded.doubt == DecodedText::Doubt::None) == (decoded.doubtLine == 0));

    QBuffer buffer(&bytes);
    CheckingSink sink;
    TextReader reader;
    const TextReadOutcome outcome = reader.read(buffer, sink);
    require(outcome.error.isEmpty());
    require(outcome.encoding == decoded.encoding);
    require(outcome.encodingName == decoded.name);
    require(outcome.rows == sink.rows);
    require(outcome.rows == countTextLines(bytes));
    require(outcome.lineCount >= 1 && outcome.lineCount <= 4);
    // A doubtful decoding is the one entry of a text file's list, and names a line it has.
    require(outcome.problems == encodingProblemEntry(decoded));
    require(decoded.doubtLine <= outcome.rows);
    return 0;
}
