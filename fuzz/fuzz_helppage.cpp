// Feeds arbitrary bytes to the help window's page as the program takes an outside page:
// written as the file it finds in the working folder, chosen and decoded, then put into the
// help view's document, laid out at the view's width and painted.
#include "HelpPage.h"

#include <QAbstractTextDocumentLayout>
#include <QByteArray>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextFrame>
#include <QTextTable>
#include <cstddef>
#include <cstdint>

namespace {

void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// Laying out and painting text needs the fonts of a GUI application.
void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_helppage";
    static char *argv[] = {name, nullptr};
    // Destroyed at exit, so that the font caches it holds are let go of.
    static QGuiApplication app(argc, argv);
}

// The cells of the document's tables, a nested table's counted 2^n times as the refusal
// counts them, and how deep they nest.
qint64 documentCells(QTextFrame *frame, int depth, int *deepest)
{
    qint64 cells = 0;
    const QList<QTextFrame *> children = frame->childFrames();
    for (QTextFrame *child : children) {
        int inner = depth;
        if (auto *table = qobject_cast<QTextTable *>(child)) {
            inner = depth + 1;
            *deepest = qMax(*deepest, inner);
            cells += qint64(table->rows()) * table->columns() << qMin(inner - 1, 40);
        }
        cells += documentCells(child, inner, deepest);
    }
    return cells;
}

} // namespace

// Fontconfig keeps a few kilobytes of font patterns the toolkit hands it until the process
// ends; that is the system library's own and does not grow with the inputs.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ensureApplication();
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    if (bytes.size() > HelpPage::MaxFileBytes)
        return 0;

    static QTemporaryDir dir;
    require(dir.isValid());
    const QString builtIn = dir.filePath(QStringLiteral("builtin.htm"));
    const QString path = dir.filePath(QStringLiteral("Kivra_Help.htm"));
    {
        QFile file(builtIn);
        require(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        require(file.write("<p>built in</p>") == 15);
    }
    {
        QFile file(path);
        require(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        require(file.write(bytes) == bytes.size());
    }

    // With the other language the outside page is the one shown, as it decodes, unless its
    // markup is refused; then the built-in page is. With English it is never read.
    const HelpPage::Choice other = HelpPage::choose(true, path, builtIn);
    require(other.error.isEmpty());
    const QString decoded = HelpPage::decode(bytes);
    const QString refusal = HelpPage::layoutRefusal(decoded);
    require(other.refusal == refusal);
    require(other.path == (refusal.isEmpty() ? path : builtIn));
    require(other.html == (refusal.isEmpty() ? decoded : QStringLiteral("<p>built in</p>")));
    const HelpPage::Choice english = HelpPage::choose(false, path, builtIn);
    require(english.html == QStringLiteral("<p>built in</p>"));

    // The help view's document as the window builds it.
    HelpDocument document;
    document.setDocumentMargin(0);
    document.setDefaultFont(QFont(QStringLiteral("Sans"), 22));
    document.setPage(other.html);
    // The refusal never counts less than the toolkit builds: a page it lets through is no
    // larger than it thinks.
    if (refusal.isEmpty()) {
        int deepest = 0;
        const qint64 cells = documentCells(document.rootFrame(), 0, &deepest);
        const HelpPage::LayoutSize size = HelpPage::layoutSize(decoded);
        require(size.tableCells >= cells);
        require(size.tableDepth >= deepest);
    }
    document.setTextWidth(734);
    (void)document.documentLayout()->documentSize();
    (void)document.toPlainText();

    // The top of the page as it is first shown.
    QImage view(734, 400, QImage::Format_ARGB32_Premultiplied);
    view.fill(Qt::black);
    QPainter painter(&view);
    document.drawContents(&painter, QRectF(0, 0, 734, 400));
    return 0;
}
