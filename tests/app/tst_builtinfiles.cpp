// The language table and the default settings compiled into the program: a slip
// while editing either file shows up on stage, so the compiled resources are checked.
#include "Kivra_resources.h"
#include "LanguageTable.h"
#include "SettingsKeys.h"

#include <QFile>
#include <QSet>
#include <QStringDecoder>
#include <QtTest>

namespace {

// The ":/" prefix points into the Qt resources linked into this test, not at files on disk, so an
// edit to either file shows here only after a rebuild.
const QString languagePath = QStringLiteral(":/Help/Kivra_Lang_En.txt");
const QString settingsPath = QStringLiteral(":/Help/Kivra_Default.cfg");

// A resource that cannot be opened gives the same empty array as an empty one. The callers need no
// check of their own: each goes on to ask for a line end, a heading or a number of lines that
// empty bytes cannot have.
QByteArray resourceBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// The keys of the settings file in the order the writer puts them.
QStringList settingsKeyOrder()
{
    // The list is written out by hand, not taken from the program, so that it can disagree with
    // the file: 15 keys here, 84 for the lines and 28 at the end make 127. settingsFile_layout
    // wants settingsKeyCount lines of the same file, so a new setting changes the file, that
    // constant and this list together.
    QStringList keys {"Cent-H",   "Cent-V",       "Grid-H",       "Grid-W",   "Grid-X",
                      "Grid-Y",   "GridFontFami", "GridFontSize", "JumpBase", "Lang",
                      "MenuLink", "Menu-H",       "Menu-W",       "Menu-X",   "Menu-Y"};
    // Each suffix is glued to "Row" and the line's number, the ones with a dash too: "BackColo"
    // gives "Row0BackColo" and "-X" gives "Row0-X".
    const QStringList lineKeys {"BackColo", "FontItal", "FontName", "FontSize", "FontWeig", "Heig",
                                "Hori",     "Outl",     "OutlColo", "Rota",     "Show",     "Spac",
                                "TextColo", "Vert",     "Widt",     "-X",       "-Y"};
    for (int row = 0; row <= 4; ++row) {
        for (const QString &suffix : lineKeys) {
            // Line 4 has no bottom spacing.
            if (row == 4 && suffix == QLatin1String("Spac"))
                continue;
            keys.append(QStringLiteral("Row") + QString::number(row) + suffix);
        }
    }
    keys << "RowsHone"
         << "RowsNumb"
         << "RowsSpac"
         << "Rows-H"
         << "Rows-W"
         << "Rows-X"
         << "Rows-Y"
         << "TextSecoItal"
         << "TextSecoText"
         << "WindBack"
         << "CueBlind"
         << "BlankStep"
         << "RemoteKeys"
         << "OscOn"
         << "OscPort"
         << "OscListen"
         << "OscAllow"
         << "OscFeedback"
         << "FeedOn"
         << "FeedPort"
         << "FeedAddr"
         << "FeedMaxi"
         << "MqttHost"
         << "MqttPort"
         << "MqttPrfx"
         << "MqttUser"
         // Appended later: older files lack them and keep their defaults.
         << "ScreAudi"
         << "ViewShow";
    return keys;
}

} // namespace

// Qt Test runs initTestCase first and skips the rest if it fails; then the slots run in the order
// declared. A slot with a "_data" partner runs once for each row that partner adds. The table and
// the settings lines are loaded once and only read afterwards, so no test depends on another
// having run. Tests of line ends, byte order marks and padding fetch the raw bytes again, because
// the loaded forms no longer show them.
class tst_BuiltinFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void languageFile_isCleanUtf8WithLf();
    void languageTable_parsesAsEnglish();
    void languageTable_keyLinesAligned();
    void languageTable_uniqueKeysAndShortTexts();
    void languageTable_texts_data();
    void languageTable_texts();

    void settingsFile_layout();
    void settingsFile_keyOrder();
    void settingsFile_defaults_data();
    void settingsFile_defaults();
    void settingsFile_comments_data();
    void settingsFile_comments();

private:
    // Filled by the program's own reader, so the tests using it see the keys and texts as that
    // reader delivers them, not as the file spells them.
    LanguageTable m_table;
    QList<QByteArray> m_settingsLines; // without their CR LF
};

void tst_BuiltinFiles::initTestCase()
{
    // Comes ahead of the first ":/" lookup. The two existence checks after it name a missing
    // resource at once, where later tests would only complain about empty bytes.
    kivraInitResources();
    QVERIFY(QFile::exists(languagePath));
    QVERIFY(QFile::exists(settingsPath));

    const LanguageTable::Outcome outcome = m_table.readFile(languagePath);
    QVERIFY2(outcome.ok, qPrintable(outcome.error));

    QByteArray settings = resourceBytes(settingsPath);
    QVERIFY(settings.endsWith("\r\n"));
    // The last CR LF goes before the split, or the list would end in an empty line that is no
    // setting. "A\r\nB\r\n" becomes "A\r\nB" and splits into "A\r" and "B".
    settings.chop(2);
    m_settingsLines = settings.split('\n');
    // Takes off the CR that splitting at LF leaves behind. The last line has lost its own already,
    // so the chop depends on the ending. A line that never had a CR passes unnoticed here; the
    // counts in settingsFile_layout find it.
    for (QByteArray &line : m_settingsLines)
        line.chop(line.endsWith('\r') ? 1 : 0);
}

void tst_BuiltinFiles::languageFile_isCleanUtf8WithLf()
{
    const QByteArray bytes = resourceBytes(languagePath);
    // Looked for in the raw bytes, since the decoder below drops a leading byte order mark without
    // calling it an error.
    QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
    QVERIFY(!bytes.contains('\r'));
    QVERIFY(!bytes.contains('\t'));
    QVERIFY(bytes.endsWith('\n'));
    QVERIFY(!bytes.contains("\n\n"));

    QStringDecoder decoder(QStringDecoder::Utf8);
    // The decoder's result is converted when it is stored in a QString; with auto here, nothing
    // would have been decoded yet when hasError() is asked.
    const QString text = decoder(bytes);
    QVERIFY(!decoder.hasError());
    // Not a repeat of hasError(): a replacement character properly encoded in the file is valid
    // UTF-8, yet it means that a letter was lost in some earlier conversion.
    QVERIFY(!text.contains(QChar::ReplacementCharacter));
}

void tst_BuiltinFiles::languageTable_parsesAsEnglish()
{
    QCOMPARE(m_table.name(), QStringLiteral("English"));
    // Adding a key to the language file means raising this number, and a key added at the end also
    // changes the last name checked below. Equal sizes matter because a key and its text are
    // matched by their position in the two lists.
    QCOMPARE(m_table.codes().size(), 209); // "radLangEngl" and "FileLogxMess" included
    QCOMPARE(m_table.texts().size(), m_table.codes().size());
    QCOMPARE(m_table.codes().constFirst(), QStringLiteral("butFile"));
    QCOMPARE(m_table.codes().constLast(), QStringLiteral("labBrokTipx"));
}

void tst_BuiltinFiles::languageTable_keyLinesAligned()
{
    // A key padded to 19 characters loses the first letter of its text; one padded to
    // 21 keeps a leading blank that the reader trims away unnoticed. Both are typos.
    const QString text = QString::fromUtf8(resourceBytes(languagePath));
    QStringList lines = text.split(QLatin1Char('\n'));
    QCOMPARE(lines.takeFirst(), QStringLiteral("[English]"));
    // The file ends with a line feed, so the split leaves one empty string at the end. It is taken
    // off here, or the loop would reject it as a line without a key.
    QCOMPARE(lines.takeLast(), QString());
    for (const QString &line : std::as_const(lines)) {
        // Columns 0 to 19 hold the key and its padding. If the text starts too early, its first
        // letter falls into this part and leaves a blank inside the trimmed key, which the next
        // check refuses.
        const QString key = line.left(20).trimmed();
        QVERIFY2(!key.isEmpty() && !key.contains(QLatin1Char(' ')), qPrintable(line));
        // Must come before the next check, which reads the character at index 20; a line with a
        // key and no text ends here instead of being read past its end.
        QVERIFY2(line.size() > 20, qPrintable(line));
        // The text starts exactly at index 20: "butLink" has 7 characters and needs 13 blanks.
        // With 12, index 19 holds a letter; with 14, index 20 holds a blank.
        QVERIFY2(line.at(19) == QLatin1Char(' ') && line.at(20) != QLatin1Char(' '),
                 qPrintable(line));
        QVERIFY2(!line.endsWith(QLatin1Char(' ')), qPrintable(line));
    }
}

void tst_BuiltinFiles::languageTable_uniqueKeysAndShortTexts()
{
    QSet<QString> seen;
    for (const QString &key : m_table.codes()) {
        QVERIFY2(!seen.contains(key), qPrintable(QStringLiteral("duplicate key ") + key));
        seen.insert(key);
        // Sizes count UTF-16 units, not bytes: an arrow such as "↑" counts as one here, though it
        // takes three bytes in the file.
        QVERIFY2(key.size() <= LanguageTable::KeyLength, qPrintable(key));
    }
    for (int i = 0; i < m_table.texts().size(); ++i) {
        const QString &text = m_table.texts().at(i);
        QVERIFY2(!text.isEmpty(), qPrintable(m_table.codes().at(i)));
        QVERIFY2(text.size() <= LanguageTable::TextLength, qPrintable(m_table.codes().at(i)));
    }
}

void tst_BuiltinFiles::languageTable_texts_data()
{
    // The column types must match those of the QFETCH lines in languageTable_texts, and each row
    // streams its key before its text. Plain literals are turned into QString on the way in.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");

    // The two blanks are expected as they stand; with the next row, which has one, this shows that
    // blanks inside a text are neither merged nor added.
    QTest::newRow("two blanks after 1%") << "butProjDece"
                                         << "Decrease timer speed by 1%  [-] or [M]";
    QTest::newRow("single blank after 1%") << "butProjAcce"
                                           << "Increase timer speed by 1% [+] or [P]";
    QTest::newRow("arrow up") << "butProjUpup" << QStringLiteral("Previous title / empty line [↑]");
    QTest::newRow("arrow down") << "butProjDown" << QStringLiteral("Next title / empty line [↓]");
    QTest::newRow("arrow right") << "butProjJump" << QStringLiteral("Jump forward [→]");
    QTest::newRow("failed writes on quitting")
        << "msgExitFailMess" << QStringLiteral("Not everything could be saved.|Quit anyway?");
    QTest::newRow("arrow left") << "butProjBack" << QStringLiteral("Jump backward [←]");
    QTest::newRow("arrow in find") << "labGridFind" << QStringLiteral("F3 → next");
    // "%1" and "|" are expected untouched: the table hands out the raw text, and filling in or
    // breaking lines is not its work.
    QTest::newRow("placeholder and bar") << "FileProbWideMess"
                                         << "Line (%1) is too wide!|Continue anyway...";
    QTest::newRow("bar in question") << "FileProbOpenMess"
                                     << "Are you sure you want|to close the current file?";
    QTest::newRow("message before the path") << "FileProbWarnMess"
                                             << "Cannot read file:";
    QTest::newRow("single quotes") << "FileProbCritMess"
                                   << "Problem encountered, see 'File info'.";
    QTest::newRow("guessed encoding, middle dot")
        << "FileEncoGues"
        << QStringLiteral("File line %1 - Encoding \u00B7 "
                          "read as %2 (guessed)");
    QTest::newRow("invalid UTF-8") << "FileEncoInva"
                                   << QStringLiteral("File line %1 - Encoding \u00B7 invalid "
                                                     "UTF-8 bytes read as windows-1252");
    QTest::newRow("invalid UTF-16 or UTF-32")
        << "FileEncoRepl"
        << QStringLiteral("File line %1 - Encoding \u00B7 "
                          "invalid %2 data replaced by U+FFFD");
    QTest::newRow("apostrophe") << "radExitSavN"
                                << "Don't save current settings";
    QTest::newRow("parentheses") << "butLink"
                                 << "(Un)bind menu bar and grid";
    QTest::newRow("file filter") << "diaSaveFileExte"
                                 << "Supported (*.srt *.txt)";
    QTest::newRow("longest text") << "chkSecoText"
                                  << "Display text on bottom lines when not all lines are used";
    QTest::newRow("longest key") << "msgConfWriteDone"
                                 << "Settings saved.";
    QTest::newRow("one-button box") << "butOkOk"
                                    << "OK";
    QTest::newRow("dots") << "butGridSave"
                          << "Save modified file as...";
    QTest::newRow("digit in key") << "tabSett3"
                                  << "Save / Load";
    QTest::newRow("display line") << "fRowsInit"
                                  << "Line";
    QTest::newRow("other language") << "radLangOthe"
                                    << "Other";
    QTest::newRow("last key") << "butSettLoaB"
                              << "Load default settings";
}

void tst_BuiltinFiles::languageTable_texts()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    // Asked first, so that a key missing from the table is reported by name and not as a wrong
    // text.
    QVERIFY2(m_table.codes().contains(key), qPrintable(key));
    QCOMPARE(m_table.text(key), text);
}

void tst_BuiltinFiles::settingsFile_layout()
{
    const QByteArray bytes = resourceBytes(settingsPath);
    QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
    // The three counts belong together. One line ending in a bare LF would leave the LF count
    // right but make the CR LF count one short; a stray CR inside a line would raise only the CR
    // count. The casts are there because QCOMPARE wants the same type on both sides.
    QCOMPARE(bytes.count("\r\n"), qsizetype(settingsKeyCount));
    QCOMPARE(bytes.count('\n'), qsizetype(settingsKeyCount));
    QCOMPARE(bytes.count('\r'), qsizetype(settingsKeyCount));
    QVERIFY(!bytes.contains('\t'));

    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(bytes);
    QVERIFY(!decoder.hasError());

    QCOMPARE(m_settingsLines.size(), qsizetype(settingsKeyCount));
    for (const QByteArray &line : std::as_const(m_settingsLines)) {
        // Apostrophe in column 40, a blank after it, no apostrophe before it.
        QVERIFY2(line.size() > 41, line.constData());
        // Column 40 is index 39, and indexOf finds the first apostrophe, so a value cannot hold
        // one. A line starting with "Lang=0" is filled with 33 blanks, up to index 38.
        QVERIFY2(line.indexOf('\'') == 39, line.constData());
        QVERIFY2(line.at(40) == ' ', line.constData());
        QVERIFY2(line.at(38) == ' ', line.constData());
        // Comments may hold "=" ("0=english,1=other"); the reader takes the value before the "'".
        QVERIFY2(line.left(39).count('=') == 1, line.constData());
        QVERIFY2(!line.endsWith(' '), line.constData());
    }
}

void tst_BuiltinFiles::settingsFile_keyOrder()
{
    QStringList keys;
    for (const QByteArray &line : std::as_const(m_settingsLines))
        keys.append(QString::fromUtf8(line.left(line.indexOf('='))));
    // Comparing whole lists finds a missing, doubled, renamed or moved key alike, and the failure
    // message gives the first place where they differ.
    QCOMPARE(keys, settingsKeyOrder());
}

void tst_BuiltinFiles::settingsFile_defaults_data()
{
    // Values are compared as text, the way the file spells them, so "0.20" would not pass for
    // "0.2". The rows are a selection; a key without a row here is still covered by
    // settingsFile_keyOrder.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    QTest::newRow("Cent-H") << "Cent-H"
                            << "-1";
    QTest::newRow("Grid-H") << "Grid-H"
                            << "160";
    QTest::newRow("Grid-W") << "Grid-W"
                            << "1278";
    QTest::newRow("Grid-Y") << "Grid-Y"
                            << "-1";
    QTest::newRow("GridFontFami") << "GridFontFami"
                                  << "?";
    QTest::newRow("GridFontSize") << "GridFontSize"
                                  << "9";
    QTest::newRow("JumpBase one decimal") << "JumpBase"
                                          << "0.2";
    QTest::newRow("Lang") << "Lang"
                          << "0";
    QTest::newRow("MenuLink") << "MenuLink"
                              << "true";
    QTest::newRow("Menu-H") << "Menu-H"
                            << "40";
    QTest::newRow("Menu-W") << "Menu-W"
                            << "236";
    QTest::newRow("Menu-X") << "Menu-X"
                            << "-1";
    QTest::newRow("Row0BackColo") << "Row0BackColo"
                                  << "#000000";
    QTest::newRow("Row1FontItal") << "Row1FontItal"
                                  << "false";
    QTest::newRow("Row2FontName") << "Row2FontName"
                                  << "?";
    QTest::newRow("Row1FontSize") << "Row1FontSize"
                                  << "22";
    QTest::newRow("Row3FontWeig") << "Row3FontWeig"
                                  << "50";
    QTest::newRow("Row4Heig") << "Row4Heig"
                              << "30";
    QTest::newRow("Row0OutlColo") << "Row0OutlColo"
                                  << "#ffff00";
    QTest::newRow("Row2Rota") << "Row2Rota"
                              << "0";
    QTest::newRow("Row3Show") << "Row3Show"
                              << "true";
    QTest::newRow("Row3Spac") << "Row3Spac"
                              << "0";
    QTest::newRow("Row4TextColo") << "Row4TextColo"
                                  << "#ffffff";
    QTest::newRow("Row1Widt") << "Row1Widt"
                              << "-1";
    QTest::newRow("Row4-X") << "Row4-X"
                            << "0";
    QTest::newRow("Row0-Y") << "Row0-Y"
                            << "0";
    QTest::newRow("Row1-Y") << "Row1-Y"
                            << "0";
    QTest::newRow("Row2-Y") << "Row2-Y"
                            << "30";
    QTest::newRow("Row3-Y") << "Row3-Y"
                            << "60";
    QTest::newRow("Row4-Y") << "Row4-Y"
                            << "90";
    QTest::newRow("RowsHone") << "RowsHone"
                              << "30";
    QTest::newRow("RowsNumb") << "RowsNumb"
                              << "4";
    QTest::newRow("RowsSpac") << "RowsSpac"
                              << "0";
    QTest::newRow("Rows-H") << "Rows-H"
                            << "120";
    QTest::newRow("Rows-W") << "Rows-W"
                            << "-1";
    QTest::newRow("Rows-X") << "Rows-X"
                            << "1";
    QTest::newRow("Rows-Y") << "Rows-Y"
                            << "1";
    QTest::newRow("TextSecoItal") << "TextSecoItal"
                                  << "false";
    QTest::newRow("TextSecoText") << "TextSecoText"
                                  << "false";
    QTest::newRow("WindBack") << "WindBack"
                              << "#000000";
    QTest::newRow("ScreAudi") << "ScreAudi"
                              << "automatic";
    QTest::newRow("ViewShow") << "ViewShow"
                              << "true";
}

void tst_BuiltinFiles::settingsFile_defaults()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    for (const QByteArray &line : std::as_const(m_settingsLines)) {
        const QString text = QString::fromUtf8(line);
        const qsizetype eq = text.indexOf(QLatin1Char('='));
        if (text.left(eq) != key)
            continue;
        // Takes what lies between the "=" and the apostrophe. For "Lang=0" the "=" is at 4 and the
        // apostrophe at 39, so 34 characters from index 5 are cut out, and trimming leaves "0".
        QCOMPARE(text.mid(eq + 1, text.indexOf(QLatin1Char('\'')) - eq - 1).trimmed(), value);
        return;
    }
    // Reached when no line has the key. Without it, a row with a mistyped key would pass without
    // having compared anything.
    QFAIL(qPrintable(QStringLiteral("missing key ") + key));
}

void tst_BuiltinFiles::settingsFile_comments_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("comment");

    QTest::newRow("Lang") << "Lang"
                          << "0=english,1=other (from Kivra_Lang.txt)";
    QTest::newRow("JumpBase") << "JumpBase"
                              << "jump base (1/10 sec.)";
    QTest::newRow("Row0BackColo") << "Row0BackColo"
                                  << "line 0 background color";
    QTest::newRow("Row4BackColo") << "Row4BackColo"
                                  << "line 4 background color";
    // The five leading blanks are part of the expected comment, as settingsFile_comments does not
    // trim: they set the entry in under the line's first one.
    QTest::newRow("indented line comment") << "Row1FontSize"
                                           << "     font size";
    QTest::newRow("Row2Hori") << "Row2Hori"
                              << "     alignment hori. (left=-1,center=0,right=1)";
    QTest::newRow("Row3Vert") << "Row3Vert"
                              << "     alignment vert. (top=1,center=0,bottom=-1)";
    QTest::newRow("RowsHone") << "RowsHone"
                              << "height of one row";
    QTest::newRow("RowsNumb") << "RowsNumb"
                              << "number of rows (min=1,max=4)";
    QTest::newRow("RowsSpac") << "RowsSpac"
                              << "space between rows";
    QTest::newRow("Rows-H") << "Rows-H"
                            << "rows frame height";
    QTest::newRow("Rows-W") << "Rows-W"
                            << "rows frame width";
    QTest::newRow("Rows-X") << "Rows-X"
                            << "rows frame left";
    QTest::newRow("Rows-Y") << "Rows-Y"
                            << "rows frame top";
    QTest::newRow("TextSecoText") << "TextSecoText"
                                  << "Single text line displayed on second line";
    QTest::newRow("WindBack") << "WindBack"
                              << "screen background color";
}

void tst_BuiltinFiles::settingsFile_comments()
{
    QFETCH(QString, key);
    QFETCH(QString, comment);
    for (const QByteArray &line : std::as_const(m_settingsLines)) {
        const QString text = QString::fromUtf8(line);
        if (text.left(text.indexOf(QLatin1Char('='))) != key)
            continue;
        // The apostrophe is at index 39 and its blank at 40, so the comment starts at 41;
        // settingsFile_layout checks those places. It counts bytes and this counts characters,
        // which agree as long as key and value are plain ASCII.
        QCOMPARE(text.mid(41), comment);
        return;
    }
    QFAIL(qPrintable(QStringLiteral("missing key ") + key));
}

QTEST_MAIN(tst_BuiltinFiles)
#include "tst_builtinfiles.moc"
