/*
 * Checks how texts are put into the feed's HTML page. feedPageHtml takes a template and a set of
 * texts and replaces placeholders such as @LANG@ with the escaped texts. One test feeds it a tiny
 * template, the other the page from the source tree, which is then searched for anything loaded
 * from outside or parsed as markup.
 */
#include "FeedPage.h"

#include <QFile>
#include <QTest>

class tst_FeedPage : public QObject
{
    Q_OBJECT
private slots:
    void textsAreEscaped_data();
    void textsAreEscaped();
    void shippedPageIsSelfContained();
};

void tst_FeedPage::textsAreEscaped_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("shown");

    QTest::newRow("plain") << "Connexion perdue" << QByteArray("Connexion perdue");
    QTest::newRow("markup") << "<script>x</script>" << QByteArray("&lt;script&gt;x&lt;/script&gt;");
    // The template below puts the text inside a double-quoted attribute, where a raw quote would
    // end the value and let the rest become a new attribute.
    QTest::newRow("quotes cannot close the attribute")
        << "\" onclick='x'" << QByteArray("&quot; onclick=&#39;x&#39;");
    QTest::newRow("ampersand") << "A & B" << QByteArray("A &amp; B");
    // Replacement must be a single pass. With a second one, the inserted "@LANG@" would turn into
    // "fr".
    QTest::newRow("a placeholder in a text stays text") << "@LANG@" << QByteArray("@LANG@");
    QTest::newRow("accents in UTF-8") << "Réessayez" << QString::fromUtf8("Réessayez").toUtf8();
}

void tst_FeedPage::textsAreEscaped()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, shown);
    FeedPageTexts t;
    t.lang = QStringLiteral("fr");
    t.lost = text;
    // The lone @ signs belong to no placeholder and must come through unchanged.
    QCOMPARE(feedPageHtml("<p lang=\"@LANG@\" data-lost=\"@LOST@\">@ x @@</p>", t),
             "<p lang=\"fr\" data-lost=\"" + shown + "\">@ x @@</p>");
}

void tst_FeedPage::shippedPageIsSelfContained()
{
    QFile file(QStringLiteral(KIVRA_SOURCE_DIR "/resources/Feed/Kivra_Feed.htm"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The values are given by position, so they depend on the order of the struct's members; the
    // first is the language, checked below as "en".
    FeedPageTexts t {QStringLiteral("en"), QStringLiteral("T"), QStringLiteral("L"),
                     QStringLiteral("F"),  QStringLiteral("S"), QStringLiteral("B")};
    const QByteArray page = feedPageHtml(file.readAll(), t);
    QVERIFY(!page.contains("@LANG@") && !page.contains("@LOST@"));
    QVERIFY(page.contains("<html lang=\"en\">"));
    QVERIFY(page.contains("aria-live=\"polite\""));
    // Nothing from outside, and no title text is ever parsed as markup.
    QVERIFY(!page.contains("src=") && !page.contains("href=") && !page.contains("url(")
            && !page.contains("@import"));
    // These are plain searches through the bytes of the page, so such a word fails the test even
    // inside a comment or a string of the page.
    QVERIFY(!page.contains("innerHTML") && !page.contains("outerHTML")
            && !page.contains("insertAdjacentHTML") && !page.contains("document.write"));
}

QTEST_GUILESS_MAIN(tst_FeedPage)
#include "tst_feedpage.moc"
