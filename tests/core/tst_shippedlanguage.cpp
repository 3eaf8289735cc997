// The French language file shipped beside the program, checked against the built-in English
// table: a key lost or misspelt shows its bare name on stage, a lost "%1" drops the line
// number from a question, a lost "|" runs two lines of a message box into one.
#include "LanguageTable.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QtTest>

namespace {

const QString englishPath = QStringLiteral(KIVRA_SOURCE_DIR "/resources/Help/Kivra_Lang_En.txt");
const QString shippedFolder = QStringLiteral(KIVRA_SOURCE_DIR "/resources/lang");
const QString frenchPath = shippedFolder + QStringLiteral("/Kivra_Lang.txt");

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

QStringList matches(const QString &pattern, const QString &text)
{
    QStringList found;
    QRegularExpressionMatchIterator it = QRegularExpression(pattern).globalMatch(text);
    while (it.hasNext())
        found.append(it.next().captured());
    return found;
}

// "%1" to "%9", in any order: a translation may move a placeholder, never drop or add one.
QStringList placeholders(const QString &text)
{
    QStringList found = matches(QStringLiteral("%[1-9]"), text);
    found.sort();
    return found;
}

// The keys named on the keyboard, in brackets: "[Ctrl+O]", "[↑]", "[+]".
QStringList shortcuts(const QString &text)
{
    return matches(QStringLiteral("\\[[^\\]]+\\]"), text);
}

// Keys whose name is a word take the word the French keyboard prints.
QStringList frenchShortcuts(QStringList keys)
{
    for (QString &key : keys) {
        if (key == QLatin1String("[Space bar]"))
            key = QStringLiteral("[Espace]");
    }
    return keys;
}

// The patterns of a file chooser's filter, "(*.srt *.txt)": the chooser reads them.
QStringList filterPatterns(const QString &text)
{
    return matches(QStringLiteral("\\(\\*[^)]*\\)"), text);
}

} // namespace

class tst_ShippedLanguage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void file_isCleanUtf8WithLf();
    void file_linesMatchEnglishLineForLine();
    void table_nameAndKeys();
    void texts_data();
    void texts();
    void buildCopy_besideProgramIsCurrent_data();
    void buildCopy_besideProgramIsCurrent();

private:
    LanguageTable m_english;
    LanguageTable m_french;
};

void tst_ShippedLanguage::initTestCase()
{
    LanguageTable::Outcome outcome = m_english.readFile(englishPath);
    QVERIFY2(outcome.ok, qPrintable(outcome.error));
    outcome = m_french.readFile(frenchPath);
    QVERIFY2(outcome.ok, qPrintable(outcome.error));
}

void tst_ShippedLanguage::file_isCleanUtf8WithLf()
{
    const QByteArray bytes = fileBytes(frenchPath);
    QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
    QVERIFY(!bytes.contains('\r'));
    QVERIFY(!bytes.contains('\t'));
    QVERIFY(bytes.endsWith('\n'));

    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(bytes);
    QVERIFY(!decoder.hasError());
    QVERIFY(!text.contains(QChar::ReplacementCharacter));
    // Accents written as such, not as ASCII stand-ins.
    QVERIFY(text.contains(QStringLiteral("é")));
}

// Same keys in the same lines, blank lines where the English has them, each key padded
// to 20 characters so that its text starts at character 21 and is read whole, and no text
// longer than the 99 characters read.
void tst_ShippedLanguage::file_linesMatchEnglishLineForLine()
{
    const QStringList english = QString::fromUtf8(fileBytes(englishPath)).split(QLatin1Char('\n'));
    const QStringList french = QString::fromUtf8(fileBytes(frenchPath)).split(QLatin1Char('\n'));
    QCOMPARE(french.size(), english.size());
    QCOMPARE(french.first(), QStringLiteral("[Français]"));

    const int textStart = LanguageTable::TextStart;
    for (qsizetype i = 1; i < french.size(); ++i) {
        const QString &en = english.at(i);
        const QString &fr = french.at(i);
        const QByteArray where = "line " + QByteArray::number(i + 1) + ": " + fr.toUtf8();
        if (en.trimmed().isEmpty()) {
            QVERIFY2(fr.isEmpty(), where.constData());
            continue;
        }
        QCOMPARE(fr.left(textStart), en.left(textStart));
        QVERIFY2(fr.size() > textStart && !fr.at(textStart).isSpace(), where.constData());
        QVERIFY2(fr == fr.trimmed(), where.constData());
        QVERIFY2(fr.toUcs4().size() - textStart <= LanguageTable::TextLength, where.constData());
    }
}

void tst_ShippedLanguage::table_nameAndKeys()
{
    QCOMPARE(m_french.name(), QStringLiteral("Français"));

    const QStringList &codes = m_french.codes();
    QStringList duplicates;
    QSet<QString> seen;
    for (const QString &code : codes) {
        if (seen.contains(code))
            duplicates.append(code);
        seen.insert(code);
    }
    QVERIFY2(duplicates.isEmpty(), qPrintable(duplicates.join(QLatin1Char(' '))));

    const QSet<QString> english(m_english.codes().cbegin(), m_english.codes().cend());
    QStringList missing(english.cbegin(), english.cend());
    missing.removeIf([&](const QString &code) { return seen.contains(code); });
    QStringList extra(seen.cbegin(), seen.cend());
    extra.removeIf([&](const QString &code) { return english.contains(code); });
    missing.sort();
    extra.sort();
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("missing: ") + missing.join(' ')));
    QVERIFY2(extra.isEmpty(), qPrintable(QStringLiteral("extra: ") + extra.join(' ')));
    QCOMPARE(codes, m_english.codes());
}

void tst_ShippedLanguage::texts_data()
{
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("french");

    for (qsizetype i = 0; i < m_english.codes().size(); ++i) {
        const QString &key = m_english.codes().at(i);
        QTest::newRow(qPrintable(key)) << m_english.texts().at(i) << m_french.text(key);
    }
}

void tst_ShippedLanguage::texts()
{
    QFETCH(QString, english);
    QFETCH(QString, french);

    // Words French writes as English does, and the English language's own name.
    static const QSet<QString> sameInFrench {QStringLiteral("OK"), QStringLiteral("Type"),
                                             QStringLiteral("Position"), QStringLiteral("Rotation"),
                                             QStringLiteral("English")};
    const QString key = QString::fromUtf8(QTest::currentDataTag());
    QVERIFY2(french != key, "missing");
    if (!english.isEmpty())
        QVERIFY(!french.isEmpty());
    if (!sameInFrench.contains(english))
        QVERIFY2(french != english, "left in English");
    QCOMPARE(placeholders(french), placeholders(english));
    QCOMPARE(french.count(QLatin1Char('|')), english.count(QLatin1Char('|')));
    QCOMPARE(shortcuts(french), frenchShortcuts(shortcuts(english)));
    QCOMPARE(filterPatterns(french), filterPatterns(english));
}

// The build puts every shipped file beside the program, where a program run from the
// build tree looks last; a stale copy would show texts that are no longer in the sources.
void tst_ShippedLanguage::buildCopy_besideProgramIsCurrent_data()
{
    QTest::addColumn<QString>("name");

    const QStringList names = QDir(shippedFolder).entryList(QDir::Files, QDir::Name);
    QVERIFY(names.contains(QStringLiteral("Kivra_Lang.txt")));
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << name;
}

void tst_ShippedLanguage::buildCopy_besideProgramIsCurrent()
{
    QFETCH(QString, name);
    const QString copy = QStringLiteral(KIVRA_PROGRAM_DIR "/") + name;
    QVERIFY2(QFile::exists(copy), qPrintable(copy));
    QVERIFY2(fileBytes(copy) == fileBytes(shippedFolder + QLatin1Char('/') + name),
             qPrintable(copy));
}

QTEST_APPLESS_MAIN(tst_ShippedLanguage)
#include "tst_shippedlanguage.moc"
