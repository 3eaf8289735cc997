// The help window: opened and closed by F1 and the help button, closed by playback and the
// resets, the page it shows by the interface language, and the pages shipped with the
// program, their topics and their pictures.
#include "FifoWatch.h"
#include "HelpPage.h"
#include "Kivra_diaButt.h"
#include "Kivra_diaGrid.h"
#include "Kivra_diaSkin.h"
#include "Kivra_menuSkin.h"
#include "Kivra_rowSkin.h"
#include "Kivra_winMain.h"
#include "ModalAnswers.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// Two timed entries set apart by a blank line, as SubRip wants them. The times matter:
// playbackClosesAndBlocks expects gAuto to be on after loading this text, before it starts
// playback.
const QByteArray twoTitles = "1\n00:00:01,000 --> 00:00:02,000\nOne\n\n"
                             "2\n00:00:03,000 --> 00:00:04,000\nTwo\n";

// The path is glued together by the preprocessor, so KIVRA_SOURCE_DIR must be defined by the build
// as a quoted string literal.
QString shippedFrenchPage()
{
    return QStringLiteral(KIVRA_SOURCE_DIR "/resources/lang/Kivra_Help.htm");
}

// A null texHelp gives an empty string, so a check for words on the page fails with a message
// instead of crashing the test program.
QString pageText(const winMain &w)
{
    return w.texHelp ? w.texHelp->toPlainText() : QString();
}

// A failed open or a short write gives false, which callers turn into a test failure. WriteOnly
// empties an existing file first, so the rows of resetsClose can write show.srt again and again.
// The file is closed when the function returns, before the program loads it.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The working folder of the program, for the outside page; given back afterwards.
class WorkingFolder
{
public:
    // The working folder belongs to the whole process. m_old takes the current one in the
    // initialiser list, before the body changes it.
    explicit WorkingFolder(const QString &path) : m_old(QDir::currentPath())
    {
        QDir::setCurrent(path);
    }
    // Runs on an early return too, so a failed QVERIFY in one row doesn't leave the following rows
    // in the wrong folder.
    ~WorkingFolder() { QDir::setCurrent(m_old); }

private:
    QString m_old;
};

} // namespace

// Qt Test finds the private slots by name and runs each once for every row that its _data partner
// adds. Each test builds its own winMain, so no window state passes from one test or row to the
// next.
class tst_Help : public QObject
{
    Q_OBJECT

private slots:
    void opensAndCloses_data();
    void opensAndCloses();
    void closeButtonClears();
    void playbackClosesAndBlocks();
    void resetsClose_data();
    void resetsClose();
    void showKeysWorkWhileOpen();
    void pageByLanguage_data();
    void pageByLanguage();
    void shippedPages_data();
    void shippedPages();

private:
    // Lives as long as the test object, so files written here are shared by the tests; its
    // contents are removed with it.
    QTemporaryDir m_dir;
};

void tst_Help::opensAndCloses_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("F1") << true;
    QTest::newRow("help button") << false;
}

void tst_Help::opensAndCloses()
{
    QFETCH(bool, byKey);
    winMain w;
    // The same action both opens and closes the window, so the test calls this three times: open,
    // close, open again.
    auto toggle = [&] {
        if (byKey)
            QTest::keyClick(w.fraMenu, Qt::Key_F1);
        else
            w.butHelp->click();
    };

    toggle();
    QVERIFY(w.gHelpDial);
    QVERIFY(w.diaHelp);
    QVERIFY(!w.diaHelp->isHidden());
    QCOMPARE(w.diaHelp->parentWidget(), w.winWind);
    // With a window 600 high and a menu 40 high, height is 559: the help window starts at row 1
    // and the page inside is 524 high. The page starts 5 from the left and 31 from the top, which
    // leaves 1 free on its right and 4 below.
    const int height = w.objWind.heig - w.fraMenu->height() - 1;
    QCOMPARE(w.diaHelp->geometry(), QRect(1, 1, 740, height));
    QCOMPARE(w.texHelp->geometry(), QRect(5, 31, 734, height - 35));
    QVERIFY(w.texHelp->isReadOnly());
    // The title is compared whole, version included, so this line has to change along with the
    // version the program shows.
    QCOMPARE(w.diaHelp->labTitl->text(), u"Help  \u00b7  Kivra 2.9.1"_qs);
    QCOMPARE(w.diaHelp->labTitl->textFormat(), Qt::PlainText);
    // No language is set here, so this also fixes English as the page of a fresh window.
    QVERIFY(pageText(w).contains(u"Kivra user guide"));

    toggle();
    // The flag must fall at once, while the window may go a little later: QTRY_VERIFY runs the
    // event loop as it waits, so a deletion left to that loop still counts.
    QVERIFY(!w.gHelpDial);
    QTRY_VERIFY(w.diaHelp.isNull()); // built anew at each opening, so the old one goes

    toggle();
    QVERIFY(w.gHelpDial);
    QVERIFY(w.diaHelp && !w.diaHelp->isHidden());
}

void tst_Help::closeButtonClears()
{
    winMain w;
    w.fHelpDial();
    // findChild without a name returns the first tool button it meets, so the close button must
    // stay the one found if others are added to this window.
    auto *close = w.diaHelp->findChild<QToolButton *>();
    QVERIFY(close);
    close->click();
    QVERIFY(!w.gHelpDial);
    QTRY_VERIFY(w.diaHelp.isNull());
    // The next F1 opens the window rather than closing one that is gone.
    QTest::keyClick(w.fraMenu, Qt::Key_F1);
    QVERIFY(w.gHelpDial);
    QVERIFY(w.diaHelp && !w.diaHelp->isHidden());
}

void tst_Help::playbackClosesAndBlocks()
{
    winMain w;
    const QString path = m_dir.filePath(QStringLiteral("show.srt"));
    QVERIFY(writeFile(path, twoTitles));
    w.fFileDialRepo(path);
    QVERIFY(w.gAuto);

    w.fHelpDial();
    QVERIFY(w.diaHelp);
    // fAutoStar works as a switch: this call starts playback and the one further down pauses it.
    w.fAutoStar(); // start: the guide must not cover the show
    QVERIFY(w.gPlay);
    QVERIFY(!w.gHelpDial);
    QTRY_VERIFY(w.diaHelp.isNull());

    // The old window is already gone here, so a null diaHelp afterwards shows that neither the key
    // nor the button built a new one.
    QTest::keyClick(w.fraMenu, Qt::Key_F1);
    w.butHelp->click();
    QVERIFY(!w.gHelpDial);
    QVERIFY(w.diaHelp.isNull());

    // The block must end with playback: once paused, F1 opens the window again.
    w.fAutoStar(); // pause
    QVERIFY(!w.gPlay);
    QTest::keyClick(w.fraMenu, Qt::Key_F1);
    QVERIFY(w.gHelpDial);
}

void tst_Help::resetsClose_data()
{
    // These words are matched in resetsClose, where the last branch takes whatever is left. A new
    // or misspelt word would quietly run fSettBase.
    QTest::addColumn<QString>("reset");
    QTest::newRow("clear the display") << "clear grid";
    QTest::newRow("reset before a new file") << "clear all";
    QTest::newRow("back to the default settings") << "defaults";
}

void tst_Help::resetsClose()
{
    QFETCH(QString, reset);
    winMain w;
    const QString path = m_dir.filePath(QStringLiteral("show.srt"));
    QVERIFY(writeFile(path, twoTitles));
    w.fFileDialRepo(path);

    w.fHelpDial();
    QVERIFY(w.gHelpDial);
    if (reset == u"clear grid") {
        // The answer has to be queued before the call, since a modal box holds its caller until it
        // is answered.
        ModalAnswers answers;
        answers.add(answers.box(true));
        w.fClearGrid();
    } else if (reset == u"clear all") {
        w.fClearAll(false);
    } else {
        w.fSettBase();
    }
    QVERIFY(!w.gHelpDial);
    QTRY_VERIFY(w.diaHelp.isNull());
    w.fHelpDial(); // and it opens again at once
    QVERIFY(w.diaHelp && !w.diaHelp->isHidden());
}

void tst_Help::showKeysWorkWhileOpen()
{
    winMain w;
    const QString path = m_dir.filePath(QStringLiteral("show.txt"));
    QVERIFY(writeFile(path, "One\nTwo\n"));
    w.fFileDialRepo(path);
    w.fHelpDial();
    // The focus is in the help window; the show's keys still reach the show.
    QWidget *focus = w.diaHelp;
    // A text view with the focus would take the Down key for itself, so the page must refuse the
    // focus for the keys to get through.
    QCOMPARE(w.texHelp->focusPolicy(), Qt::NoFocus);
    // The first Down brings up the first line of the file, which proves that the key reached the
    // show.
    QTest::keyClick(focus, Qt::Key_Down);
    QCOMPARE(w.objRow1.text, QStringLiteral("One"));
    QTest::keyClick(focus, Qt::Key_X);
    QVERIFY(w.fraRows->isHidden());
    QTest::keyClick(focus, Qt::Key_F1);
    QVERIFY(!w.gHelpDial);
}

void tst_Help::pageByLanguage_data()
{
    // Each row pairs a language and a state of the working folder with the words and the message
    // expected. An empty message means that no box may appear.
    QTest::addColumn<int>("lang");
    QTest::addColumn<QString>("outside"); // what stands in the working folder
    QTest::addColumn<QString>("shown"); // words of the page shown
    QTest::addColumn<QString>("message"); // the message shown first, if any

    QTest::newRow("English: the French page beside it is not used")
        << 0 << "page"
        << "Kivra user guide" << QString();
    QTest::newRow("Other: the French page") << 1 << "page"
                                            << "Guide de Kivra" << QString();
    QTest::newRow("Other, no page: the built-in page, no message")
        << 1 << "none"
        << "Kivra user guide" << QString();
    QTest::newRow("Other, a pipe: the built-in page, and why")
        << 1 << "fifo"
        << "Kivra user guide"
        << "Cannot read file:\n./Kivra_Help.htm\nNot a regular file (a device, a pipe or a socket)";
    QTest::newRow("Other, a folder: the built-in page, and why")
        << 1 << "folder"
        << "Kivra user guide"
        << "Cannot read file:\n./Kivra_Help.htm\nA folder, not a help page";
    // 3 MB is 3145728 bytes, 24 times the limit of 131072.
    QTest::newRow("Other, too large: the built-in page, and why")
        << 1 << "huge"
        << "Kivra user guide"
        << "Cannot read file:\n./Kivra_Help.htm\nToo large for a help page: 3 MB (at most 128 KB)";
    QTest::newRow("Other, tables nested with line ends after <: the built-in page, and why")
        << 1 << "nested"
        << "Kivra user guide"
        << "Cannot read file:\n./Kivra_Help.htm\nThe page nests tables 40 deep (at most 10)";
    // A single cell of this size claims 9999 × 9999 = 99980001 places, far above 1500, though the
    // page itself is short.
    QTest::newRow("Other, rows of cells spanning 9999 by 9999: the built-in page, and why")
        << 1 << "spans"
        << "Kivra user guide"
        << "Cannot read file:\n./Kivra_Help.htm\nThe page's tables are too large to lay out (at "
           "most 1500 cells; a nested table counts double, 128 characters in a table count as a "
           "cell)";
    QTest::newRow("Other, markup in the page is the page's own") << 1 << "markup"
                                                                 << "bold" << QString();
    // The words looked for stand after the table, so they show that the whole page was taken in.
    QTest::newRow("Other, pictures sized by their width alone") << 1 << "widths"
                                                                << "after the table" << QString();
}

void tst_Help::pageByLanguage()
{
    QFETCH(int, lang);
    QFETCH(QString, outside);
    QFETCH(QString, shown);
    QFETCH(QString, message);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The program looks for ./Kivra_Help.htm, so the folder must change before the help opens.
    // Declared after dir, this object is destroyed first, and the process has left the folder
    // before it is deleted.
    const WorkingFolder cd(dir.path());
    const QString path = dir.filePath(QStringLiteral("Kivra_Help.htm"));
    // Declared out here so that the pipe outlives the branch that makes it and can be asked at the
    // end whether it was opened. It stays null in the other rows.
    std::unique_ptr<FifoWatch> fifo;
    if (outside == u"page") {
        QVERIFY(QFile::copy(shippedFrenchPage(), path));
    } else if (outside == u"fifo") {
        fifo = std::make_unique<FifoWatch>(path);
        QVERIFY(fifo->made());
    } else if (outside == u"folder") {
        QVERIFY(QDir().mkdir(path));
    } else if (outside == u"huge") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Growing the file sets its size without writing content; the size alone must bring the
        // refusal. The row "none" matches no branch and leaves the folder empty.
        QVERIFY(file.resize(3 * 1024 * 1024));
    } else if (outside == u"nested") {
        // Each of these pages freezes the toolkit's layout for good.
        QVERIFY(writeFile(path, QByteArray("<\ntable><tr><td>").repeated(40)));
    } else if (outside == u"spans") {
        QVERIFY(writeFile(
            path, "<table>"
                      + QByteArray("<tr><td colspan=9999 rowspan=9999>x</td></tr>").repeated(20)
                      + "</table>"));
    } else if (outside == u"markup") {
        QVERIFY(writeFile(path, "<p><b>bold</b></p>"));
    } else if (outside == u"widths") {
        // The toolkit's layout loops for ever on this page as it is written.
        QVERIFY(writeFile(path, "<table><tr><td><img src=\":/Imag/Kivra_flag.png\" width=10></td>"
                                "</tr></table>after the table<img src=\":/Imag/Kivra_flag.png\" "
                                "width=10>"));
    }

    winMain w;
    // Must be set before fHelpDial, which picks the page as it opens.
    w.gLang = lang;
    ModalAnswers answers;
    if (!message.isEmpty())
        answers.add(answers.box(true));
    w.fHelpDial();

    // An answer still left would mean that the expected message never came.
    QCOMPARE(answers.left(), 0);
    // Boxes are joined with a slash, so a second, unexpected one spoils the match. The bars in the
    // recorded text are turned back into the line ends used in the table.
    QCOMPARE(answers.texts.join(QLatin1Char('/')).replace(QLatin1Char('|'), QLatin1Char('\n')),
             message);
    QVERIFY(w.gHelpDial);
    QVERIFY(w.diaHelp && !w.diaHelp->isHidden());
    QVERIFY2(pageText(w).contains(shown), qPrintable(pageText(w).left(200)));
    // The font and margin must hold for the outside page as well as for the built-in one.
    QCOMPARE(w.texHelp->document()->defaultFont(), w.gRowsFont);
    QCOMPARE(w.texHelp->document()->documentMargin(), 0.0);
    (void)w.texHelp->document()->documentLayout()->documentSize(); // laid out, not stuck
    // Opening a pipe for reading can block until someone writes to it, so the program must
    // recognise it and refuse it unopened.
    if (fifo)
        QVERIFY(!fifo->opened());
}

void tst_Help::shippedPages_data()
{
    // Topics are listed in the order in which the page must present them. They are sought in the
    // rendered text, so an entry such as <i> stands for characters the reader sees, not for a tag.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("topics");

    QTest::newRow("built-in English page") << QString::fromLatin1(HelpPage::BuiltInPath)
                                           << QStringList {"Kivra user guide",
                                                           "Setting up with a projector",
                                                           "One mirrored screen",
                                                           "Two separate screens",
                                                           "Controls",
                                                           "Control bar",
                                                           "Titles",
                                                           "Display",
                                                           "Grid",
                                                           "Settings",
                                                           "Invisible lines",
                                                           "opera.cfg",
                                                           "kivra.cfg",
                                                           ".kivra",
                                                           "Built-in defaults",
                                                           "The choice when opening a file",
                                                           "Testing the settings",
                                                           "File formats",
                                                           "UTF-8",
                                                           "<i>",
                                                           "<b>",
                                                           "<u>",
                                                           "opera.log",
                                                           "Text files",
                                                           "SubRip files",
                                                           "hh:mm:ss,mmm --> hh:mm:ss,mmm"};
    QTest::newRow("French page") << shippedFrenchPage()
                                 << QStringList {"Guide de Kivra",
                                                 "Installation avec un projecteur",
                                                 "Un seul écran en miroir",
                                                 "Deux écrans séparés",
                                                 "Commandes",
                                                 "Barre de commande",
                                                 "Titres",
                                                 "Affichage",
                                                 "Grille",
                                                 "Réglages",
                                                 "Lignes invisibles",
                                                 "opera.cfg",
                                                 "kivra.cfg",
                                                 ".kivra",
                                                 "Les réglages d'origine",
                                                 "Le choix à l'ouverture d'un fichier",
                                                 "Essayer les réglages",
                                                 "Formats de fichier",
                                                 "UTF-8",
                                                 "<i>",
                                                 "<b>",
                                                 "<u>",
                                                 "opera.log",
                                                 "Fichiers texte",
                                                 "Fichiers SubRip",
                                                 "hh:mm:ss,mmm --> hh:mm:ss,mmm"};
}

// Each page covers its topics in order, and every picture it names is one of the
// program's own and loads.
void tst_Help::shippedPages()
{
    QFETCH(QString, path);
    QFETCH(QStringList, topics);

    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    const QString html = HelpPage::decode(file.readAll());
    // An empty string means no objection. The check comes before setHtml, and a refusal ends the
    // test there, so a page that could hang the layout is never loaded.
    QCOMPARE(HelpPage::layoutRefusal(html), QString());
    HelpDocument document;
    document.setHtml(html);
    const QString text = document.toPlainText();
    qsizetype at = 0;
    for (const QString &topic : topics) {
        // The search starts where the last topic was found: after a match at 120, the next topic
        // must start at 120 or later. One that occurs only earlier gives -1 and fails, just like a
        // missing one.
        const qsizetype found = text.indexOf(topic, at);
        QVERIFY2(found >= 0, qPrintable(QStringLiteral("missing or out of order: ") + topic));
        at = found;
    }

    // The pictures: every <img> names a built-in image that loads. The control bar's and
    // the grid's buttons must all be shown.
    static const QRegularExpression img(QStringLiteral("<img src=\"([^\"]+)\""));
    // Repeated pictures are kept, so the size counts uses, not different files. Only tags with src
    // first and in double quotes are collected, so the pages must keep to that form.
    QStringList names;
    // There is no step in the loop head because next() moves the iterator on; captured(1) is the
    // path between the quotes.
    for (auto m = img.globalMatch(html); m.hasNext();)
        names << m.next().captured(1);
    // Without a minimum, a page whose tags no longer match the pattern would pass the loop below
    // with nothing checked.
    QVERIFY(names.size() >= 20);
    for (const QString &name : std::as_const(names)) {
        QVERIFY2(name.startsWith(u":/Imag/"), qPrintable(name));
        // The document may hand back a ready image or the raw bytes of the file, so either form
        // counts as loaded.
        const QVariant image = document.resource(QTextDocument::ImageResource, QUrl(name));
        QVERIFY2(!qvariant_cast<QImage>(image).isNull()
                     || !QImage::fromData(image.toByteArray()).isNull(),
                 qPrintable(name));
    }
    // Bare names: "Kivra_file" is looked up as ":/Imag/Kivra_file.png". Both pages must show every
    // one of them, so a picture renamed in the program has to be renamed here and in both pages.
    const QStringList buttons {
        "Kivra_logo",      "Kivra_sett_enab", "Kivra_file",      "Kivra_help_enab",
        "Kivra_exit",      "Kivra_upup",      "Kivra_down",      "Kivra_play",
        "Kivra_acce",      "Kivra_dece",      "Kivra_jump",      "Kivra_jump_back",
        "Kivra_roll_open", "Kivra_info_enab", "Kivra_save_enab", "Kivra_edit_enab",
        "Kivra_undo_enab", "Kivra_goto_enab", "Kivra_find_enab", "Kivra_clea",
        "Kivra_link_done", "Kivra_flag"};
    for (const QString &button : buttons)
        QVERIFY2(names.contains(QStringLiteral(":/Imag/%1.png").arg(button)), qPrintable(button));
}

// Supplies main() with the application object that the widgets need. The moc output is included
// below because the Q_OBJECT class is declared in this source file, not in a header.
QTEST_MAIN(tst_Help)
#include "tst_help.moc"
