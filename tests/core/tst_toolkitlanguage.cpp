/*
 * Gives localeOfLanguageName the names of languages as a language file may write them and compares
 * the language of the locale that comes back. The table mixes own names, English names and ISO
 * codes with texts that must match nothing. Qt Test runs the _data slot first, then the test once
 * per row.
 */
#include "ToolkitLanguage.h"

#include <QtTest>

// The toolkit's catalogues are chosen by locale; a language file names its language in
// words, and the choosers should follow whichever way it is written.
class tst_ToolkitLanguage : public QObject
{
    Q_OBJECT

private slots:
    void languageNameGivesLocale_data();
    void languageNameGivesLocale();
};

void tst_ToolkitLanguage::languageNameGivesLocale_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("language");

    QTest::newRow("own name") << QStringLiteral("Français") << int(QLocale::French);
    QTest::newRow("own name, other case") << QStringLiteral("FRANÇAIS") << int(QLocale::French);
    QTest::newRow("own name with blanks") << QStringLiteral(" Deutsch ") << int(QLocale::German);
    QTest::newRow("own name, Cyrillic") << QStringLiteral("русский") << int(QLocale::Russian);
    QTest::newRow("own name, accented") << QStringLiteral("español") << int(QLocale::Spanish);
    QTest::newRow("English name") << QStringLiteral("Italian") << int(QLocale::Italian);
    QTest::newRow("ISO code") << QStringLiteral("nl") << int(QLocale::Dutch);
    QTest::newRow("ISO code with country") << QStringLiteral("pt_BR") << int(QLocale::Portuguese);
    QTest::newRow("English itself") << QStringLiteral("English") << int(QLocale::English);
    // QLocale::C is the answer expected for no match. "fr!" must end there too, rather than being
    // taken for "fr".
    QTest::newRow("unknown language") << QStringLiteral("Marked") << int(QLocale::C);
    QTest::newRow("empty name") << QString() << int(QLocale::C);
    QTest::newRow("not a code") << QStringLiteral("fr!") << int(QLocale::C);
}

void tst_ToolkitLanguage::languageNameGivesLocale()
{
    QFETCH(QString, name);
    QFETCH(int, language);
    // Only the language is compared, so pt_BR passes with Portuguese of whichever country.
    QCOMPARE(int(localeOfLanguageName(name).language()), language);
}

QTEST_GUILESS_MAIN(tst_ToolkitLanguage)
#include "tst_toolkitlanguage.moc"
