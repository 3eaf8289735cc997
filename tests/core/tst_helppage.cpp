/*
 * Checks how HelpPage picks, decodes and vets the help page, and which resources HelpDocument will
 * load for it. The choice tests write real files into a temporary directory and compare the whole
 * result: text, path and reason for refusal. Decoding and the markup limits are also tested
 * directly on bytes and strings, without files. The last test lays out a real document against a
 * named pipe, so the program needs a GUI application and has its own main.
 */
#include "../app/FifoWatch.h"
#include "HelpPage.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

#include <memory>

// Which page the help window shows, and what it fetches for it.
class tst_HelpPage : public QObject
{
    Q_OBJECT

private slots:
    void choosesThePage_data();
    void choosesThePage();
    void decodesAsUtf8_data();
    void decodesAsUtf8();
    void refusesMarkupThatFreezesTheLayout_data();
    void refusesMarkupThatFreezesTheLayout();
    void refusedMarkupShowsTheBuiltInPage();
    void fetchesOnlyBuiltInResources_data();
    void fetchesOnlyBuiltInResources();
    void pageNamingAPipeLeavesItUnopened();
};

namespace {

// True only if the file opens and takes all the bytes. The QFile closes on return, so the content
// is on disk before the caller reads it. An empty array still creates the file, which the "empty"
// case relies on.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

void tst_HelpPage::choosesThePage_data()
{
    QTest::addColumn<bool>("other"); // the interface language is "Other"
    QTest::addColumn<QString>("outside"); // what stands where the outside page is looked for
    QTest::addColumn<QString>("html");
    QTest::addColumn<bool>("refused");

    QTest::newRow("English: an outside page is not used") << false << "page"
                                                          << "built in" << false;
    QTest::newRow("English: no outside page") << false << "none"
                                              << "built in" << false;
    QTest::newRow("Other: the outside page") << true << "page"
                                             << "translated" << false;
    QTest::newRow("Other, no outside page: built in, nothing to say") << true << "none"
                                                                      << "built in" << false;
    // An empty file is shown as an empty page, with no fallback: existing and readable is enough.
    QTest::newRow("Other, an empty outside page is a page") << true << "empty"
                                                            << "" << false;
    QTest::newRow("Other, unreadable page: built in, and why") << true << "unreadable"
                                                               << "built in" << true;
    // A dangling link must not count as "none". Something stands at the path, so the user is told
    // why it is not shown.
    QTest::newRow("Other, a link to nowhere: built in, and why") << true << "dangling"
                                                                 << "built in" << true;
}

void tst_HelpPage::choosesThePage()
{
    QFETCH(bool, other);
    QFETCH(QString, outside);
    QFETCH(QString, html);
    QFETCH(bool, refused);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString builtIn = dir.filePath(QStringLiteral("builtin.htm"));
    QVERIFY(writeFile(builtIn, "built in"));
    const QString path = dir.filePath(QStringLiteral("Kivra_Help.htm"));
    if (outside == u"page") {
        QVERIFY(writeFile(path, "translated"));
    } else if (outside == u"empty") {
        QVERIFY(writeFile(path, ""));
    } else if (outside == u"unreadable") {
        QVERIFY(writeFile(path, "translated"));
        // Leaves the file in place without read permission, so it exists but cannot be opened.
        QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
        QFile probe(path);
        // A user such as root can read the file in spite of its permissions. The refusal would
        // then never come, so the case is skipped and does not fail.
        if (probe.open(QIODevice::ReadOnly))
            QSKIP("the file system lets this user read anything");
    } else if (outside == u"dangling") {
        // The link's target is never created, so the path holds a link that leads to no file.
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("gone.htm")), path));
    }

    const HelpPage::Choice choice = HelpPage::choose(other, path, builtIn);
    QCOMPARE(choice.html, html);
    // The reported path must belong to the text shown. The two files hold different text, so
    // "built in" identifies the fallback, and the empty page still reports the outside path.
    QCOMPARE(choice.path, html == u"built in" ? builtIn : path);
    QCOMPARE(!choice.refusal.isEmpty(), refused);
    // No case here may set error, not even those with a refusal: falling back to a readable
    // built-in page is not an error.
    QVERIFY(choice.error.isEmpty());
}

void tst_HelpPage::decodesAsUtf8_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    // A hex escape takes in all hex digits that follow it. The letter after \xA9 is a "g", which
    // ends the escape; a letter from a to f there would need the literal split.
    QTest::newRow("accents") << QByteArray("R\xC3\xA9glages \xC2\xB7 \xC3\xA0")
                             << u"Réglages · à"_qs;
    QTest::newRow("byte-order mark dropped")
        << QByteArray("\xEF\xBB\xBF<p>a</p>") << QStringLiteral("<p>a</p>");
    QTest::newRow("Latin-1 byte replaced, the rest kept")
        << QByteArray("caf\xE9 noir") << QStringLiteral("caf\uFFFD noir");
    // The length 3 is needed because QByteArray would otherwise stop at the NUL and hold just "a".
    QTest::newRow("NUL kept as a character") << QByteArray("a\0b", 3) << QString(u"a\0b"_qs);
}

void tst_HelpPage::decodesAsUtf8()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(HelpPage::decode(bytes), text);
}

void tst_HelpPage::refusesMarkupThatFreezesTheLayout_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("refusal");

    // Builds depth tables, each inside a cell of the one before, with all tags closed, so the
    // nesting depth equals the argument.
    auto nested = [](int depth) {
        return QString(QStringLiteral("<table><tr><td>").repeated(depth) + QStringLiteral("x")
                       + QStringLiteral("</td></tr></table>").repeated(depth));
    };
    QTest::newRow("a plain page") << "<p>Guide</p>"
                                  << "";
    QTest::newRow("tables nested 10 deep") << nested(10) << "";
    QTest::newRow("tables nested 11 deep")
        << nested(11) << "The page nests tables 11 deep (at most 10)";
    // No closing tag lowers the depth, so 12 openings in a row count as 12. The capitals also show
    // that tag names match in any case.
    QTest::newRow("unclosed tables count as nested")
        << QStringLiteral("<TABLE><tr><td>").repeated(12)
        << "The page nests tables 12 deep (at most 10)";
    QTest::newRow("lists nested 50 deep")
        << QString(QStringLiteral("<ul><li>").repeated(50) + QStringLiteral("x")
                   + QStringLiteral("</li></ul>").repeated(50))
        << "";
    // Both list kinds share one depth: 26 numbered and 25 bulleted lists make 51, though neither
    // kind passes 50 alone.
    QTest::newRow("lists nested 51 deep, numbered and not")
        << QString(QStringLiteral("<ol><li>").repeated(26)
                   + QStringLiteral("<UL><li>").repeated(25))
        << "The page nests lists 51 deep (at most 50)";
    // Closing tags must lower the depth again, or 200 lists side by side would read as 200 deep.
    QTest::newRow("lists one after another")
        << QStringLiteral("<ul><li>x</li></ul>").repeated(200) << "";
    QTest::newRow("tables one after another") << nested(1).repeated(50) << "";
    QTest::newRow("a name that begins like a table") << "<tablet><tablet><tablet>"
                                                     << "";
    // 9999 is the largest size allowed, so the colspan sits exactly on the bound; 10000 is refused
    // further down.
    QTest::newRow("sizes within bounds")
        << "<table width=\"500\" cellpadding=\"5\" cellspacing=\"-2\"><tr><td "
           "colspan=\"9999\">x</td></tr></table><img width=\"25\" src=\":/Imag/a.png\">"
        << "";
    QTest::newRow("a padding near the integer limit")
        << "<table cellpadding=\"2147483647\"><tr><td>x</td></tr></table>"
        << "The page asks for a size of 2147483647 (at most 9999)";
    // The limit applies to the size without its sign, and the message leaves the minus out. The
    // value is also unquoted here, so the check cannot depend on quotes.
    QTest::newRow("a negative spacing near the limit")
        << "<table cellspacing=-2147483648><tr><td>x</td></tr></table>"
        << "The page asks for a size of 2147483648 (at most 9999)";
    QTest::newRow("one over the bound") << "<img width=\"10000\">"
                                        << "The page asks for a size of 10000 (at most 9999)";
    QTest::newRow("a size in a style attribute")
        << "<p style=\"text-indent:123456px\">x</p>"
        << "The page asks for a size of 123456 (at most 9999)";
    // The number is reported as written, exponent included. Reading just the leading 1 would let
    // it pass.
    QTest::newRow("a size with an exponent in the style sheet")
        << "<style>p { line-height:1e308% }</style><p>x</p>"
        << "The page asks for a size of 1e308 (at most 9999)";
    // Without the exception for "#", 151515 would be over the bound and 1e9999 would read as a
    // number with an exponent.
    QTest::newRow("colours are no sizes")
        << "<style>body { background-color:#151515; color:#1e9999 }</style><p "
           "style=\"color:#999999\">x</p>"
        << "";
    QTest::newRow("digits in names are no sizes")
        << "<img src=\":/Imag/image20000.png\" class=\"r100000\">"
        << "";
    // Only numbers inside tags and style sheets can become sizes, so the text between tags may
    // hold any number.
    QTest::newRow("numbers in the text are the text")
        << "<p>In 1000000 performances, 3.14e99 times</p>"
        << "";
}

void tst_HelpPage::refusesMarkupThatFreezesTheLayout()
{
    QFETCH(QString, html);
    QFETCH(QString, refusal);
    QCOMPARE(HelpPage::layoutRefusal(html), refusal);
}

// A page whose markup is refused is as one that cannot be read: the built-in page shows,
// with the reason.
void tst_HelpPage::refusedMarkupShowsTheBuiltInPage()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString builtIn = dir.filePath(QStringLiteral("builtin.htm"));
    const QString path = dir.filePath(QStringLiteral("Kivra_Help.htm"));
    QVERIFY(writeFile(builtIn, "built in"));
    QVERIFY(writeFile(path, "<table cellpadding=2147483647><tr><td>x</td></tr></table>"));
    // The first argument must be true: with false the outside page is not used, and its markup
    // would go untested.
    const HelpPage::Choice choice = HelpPage::choose(true, path, builtIn);
    QCOMPARE(choice.html, QStringLiteral("built in"));
    QCOMPARE(choice.path, builtIn);
    QCOMPARE(choice.refusal,
             QStringLiteral("The page asks for a size of 2147483647 (at most 9999)"));
}

void tst_HelpPage::fetchesOnlyBuiltInResources_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("fetched");

    QTest::newRow("built-in image") << ":/Imag/Kivra_logo.png" << true;
    QTest::newRow("built-in image as qrc URL") << "qrc:/Imag/Kivra_logo.png" << true;
    QTest::newRow("absolute path") << "/etc/passwd" << false;
    // Reading /dev/zero never reaches an end, so loading it as an image would not finish.
    QTest::newRow("a device as file URL") << "file:///dev/zero" << false;
    QTest::newRow("relative path") << "images/logo.png" << false;
    QTest::newRow("web address") << "http://example.com/logo.png" << false;
    // A data URL carries its own bytes and needs no file or network, but it is refused as well.
    QTest::newRow("data URL") << "data:image/png;base64,AAAA" << false;
}

void tst_HelpPage::fetchesOnlyBuiltInResources()
{
    QFETCH(QString, name);
    QFETCH(bool, fetched);
    QCOMPARE(HelpDocument::isBuiltInResource(QUrl(name)), fetched);
}

// An outside page that names a pipe as its image or style sheet must not freeze the
// help window: the document never opens it.
void tst_HelpPage::pageNamingAPipeLeavesItUnopened()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Declared after dir, so it is destroyed before the directory is removed.
    FifoWatch fifo(dir.filePath(QStringLiteral("image.png")));
    QVERIFY(fifo.made());
    const QString url = QUrl::fromLocalFile(fifo.path()).toString();

    HelpDocument document;
    // Names the pipe in four places: as style sheet, background and image by its file URL (%1),
    // and as image by its plain path (%2). Each form could reach the loader by a different way.
    document.setHtml(QStringLiteral("<html><head><link rel=\"stylesheet\" href=\"%1\"></head>"
                                    "<body style=\"background-image:url(%1)\">"
                                    "<img src=\"%2\"><img src=\"%1\"></body></html>")
                         .arg(url, fifo.path()));
    // Asking for the size at a set width forces the layout, and with it the requests for images.
    // Without these two lines the test could pass because nothing had been asked for yet.
    document.setTextWidth(700);
    (void)document.documentLayout()->documentSize();
    QVERIFY(!fifo.opened());
}

int main(int argc, char **argv)
{
    // Laying out a document needs the fonts of a GUI application.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform is chosen when the application is constructed, so the variable has to be set
    // before this line. With "offscreen" the tests run without a display.
    QGuiApplication app(argc, argv);
    tst_HelpPage test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_helppage.moc"
