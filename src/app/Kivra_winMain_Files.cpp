// Opening a title file: the Open command, the file chooser, and reading a text or SubRip
// file through the core readers straight into the grid, with the widest-line table.
#include "Kivra_diaGrid.h"
#include "Kivra_diaSkin.h"
#include "Kivra_menuSkin.h"
#include "Kivra_winMain.h"
#include "LineWidthBound.h"

#include "Encoding.h"
#include "OutsideFile.h"
#include "TextLines.h"
#include "TitleFileReader.h"
#include "TitleSink.h"
#include "WidestLines.h"

#include <QProgressBar>

#include <array>

namespace {

// Writes each title into the grid as the reader hands it over, and keeps the widest-line
// table. Rows are added in large steps and the end row is put back after the last title,
// because inserting 100,000 rows one by one before the end row is slow; the grid is
// hidden meanwhile, and finish() leaves it as one-by-one insertion would.
class gridTitleSink : public TitleSink
{
public:
    gridTitleSink(winMain &main, TitleFileReader &reader)
        : m(main), m_reader(reader), m_grid(main.gGridFont), m_rows(main.gRowsFont)
    {
    }

    // The grid holds its start and end rows (fGridZero).
    void begin(int fileLines, bool subRip)
    {
        m_fileLines = fileLines;
        diaGridC *t = m.griText;
        for (int c = 0; c < 7; ++c)
            m_endRow[size_t(c)] = t->takeItem(1, c);
        // A text file has one title per line; a SubRip title takes at least three lines
        // (number, time code, empty line). That is only an upper bound, which a file of
        // empty lines can make huge: rows start at a few thousand and double with what
        // is read (writeRow), and finish() trims the unused ones.
        grow(qMin(subRip ? fileLines / 3 + 3 : fileLines + 2, 4096));
        m_open = true;
        t->model()->blockSignals(true);
    }

    bool addTitle(const TitleRow &title) override
    {
        diaGridC *t = m.griText;
        while (m_last + 1 < title.row)
            writeRow(m_last + 1, QString(), QString(), nullptr);
        writeRow(title.row, title.timeIn, title.timeOut, &title);

        for (int k = 0; k < 4; ++k) {
            if (!title.present[size_t(k)])
                continue;
            const QString &shown = title.measured[size_t(k)];
            const QString &inGrid = title.gridWidthWithoutTags ? shown : title.lines[size_t(k)];
            if (!lineMayChangeWidest(m_rows, m_grid, shown, inGrid, m.objWind.basW,
                                     m.gFileMaxiLeng[8], m.gFileMaxiColu[k]))
                continue;
            const int before = int(m.gFileErro.size());
            const bool stop =
                m.fFileTextMaxi(m_grid.exact(inGrid), m_rows.exact(shown), int(shown.size()),
                                title.row, title.readerLine, k + 3);
            if (m.gFileErro.size() > before)
                m_reader.appendProblem(m.gFileErro.mid(before));
            if (stop)
                return false;
        }
        Q_UNUSED(t);
        return true;
    }

    // Trims the reserve and puts the end row after the last title read.
    void finish()
    {
        if (!m_open)
            return;
        m_open = false;
        diaGridC *t = m.griText;
        t->model()->blockSignals(false);
        t->setRowCount(m_last + 2);
        for (int c = 0; c < 7; ++c) {
            if (m_endRow[size_t(c)])
                t->setItem(m_last + 1, c, m_endRow[size_t(c)]);
            else
                m.fGridItemSetx(QString(), m_last + 1, c);
            m_endRow[size_t(c)] = nullptr;
        }
    }

    ~gridTitleSink() override { finish(); }

private:
    void grow(int rows)
    {
        diaGridC *t = m.griText;
        if (rows <= t->rowCount())
            return;
        const bool quiet = t->model()->signalsBlocked();
        t->model()->blockSignals(false); // the views must learn of new rows
        t->setRowCount(rows);
        t->model()->blockSignals(quiet);
    }

    void writeRow(int r, const QString &in, const QString &out, const TitleRow *title)
    {
        if (r + 1 >= m.griText->rowCount())
            grow(qMin(qMax(2 * m.griText->rowCount(), r + 2), qMax(m_fileLines + 2, r + 2)));
        m.fGridItemSetx(QString(), r, 0);
        m.fGridItemSetx(in, r, 1);
        m.fGridItemSetx(out, r, 2);
        for (int k = 0; k < 4; ++k)
            m.fGridItemSetx(title ? title->lines[size_t(k)] : QString(), r, k + 3);
        m_last = r;
    }

    winMain &m;
    TitleFileReader &m_reader;
    LineWidthBound m_grid;
    LineWidthBound m_rows;
    std::array<QTableWidgetItem *, 7> m_endRow {};
    int m_fileLines = 0;
    int m_last = 0;
    bool m_open = false;
};

} // namespace

void winMain::fFileDial()
{
    if (gFileDial) {
        if (diaFile)
            diaFile->close();
        gFileDial = false;
        return;
    }
    fWindLogoHide();
    if (gGridSave) {
        fGridModi(); // the open goes on whatever the answer
    } else if (gGridShow) {
        messSkin box;
        if (!box.fMess(this, fraMenu, fL(QStringLiteral("FileProbOpenMess")),
                       fL(QStringLiteral("butYeYe")), fL(QStringLiteral("butNoNo"))))
            return;
    }
    gFileDial = true;
    diaFile = new diaFileSkin(winWind, fraMenu, fL(QStringLiteral("diaFile")),
                              fL(QStringLiteral("diaFileFolder")),
                              fL(QStringLiteral("diaFileName")), fL(QStringLiteral("diaFileType")));
    diaFile->fButtText(fL(QStringLiteral("butChooOkok")), fL(QStringLiteral("butChooCanc")));
    fWindKeepClear(diaFile);
    connect(diaFile, &diaFileSkin::sFileGet, this, &winMain::fFileDialRepo);
    connect(diaFile, &diaFileSkin::sClosed, this, &winMain::fFileDialCanc);
}

void winMain::fFileDialCanc()
{
    // The loaded file stays the current file: the grid and display still show it, and
    // the settings and log that belong to it must still find it.
    gFileDial = false;
    if (fraMenu)
        fraMenu->setFocus();
}

void winMain::fFileDialRepo(QString sRepo)
{
    gFileDial = false;
    if (fraMenu)
        fraMenu->setFocus();
    if (sRepo.isEmpty()) {
        // No choice: as for a closed chooser, the loaded file stays current.
        if (!gGridShow)
            fGridShow(false);
        return;
    }
    // Checked before anything is reset: a folder, a device, a pipe, or a file larger than
    // any show is refused with the reason, and the show that is loaded stays as it is.
    const QString refusal = TitleFileReader::refusal(sRepo);
    if (!refusal.isEmpty()) {
        messSkin box;
        box.fMess(this, fraMenu,
                  fL(QStringLiteral("FileProbWarnMess")) + QLatin1Char('|') + sRepo
                      + QLatin1Char('|') + refusal,
                  fL(QStringLiteral("butOkOk")), QString());
        return;
    }
    // The flags and corrections of the loaded show go to its log before anything is reset.
    if (!fFileLogxRepl())
        return;
    // A file that cannot be read leaves the loaded one current, with its own kind.
    const QString before = gFile;
    const bool beforeSrtx = gSrtx;
    gFile = sRepo;
    fClearAll(false);
    fFileConf(); // the settings for this file are chosen and read before its titles
    gSrtx = TitleFileReader::isSubRipPath(sRepo);
    fSettAdapt();
    if (!fFileReadTitl(gSrtx)) {
        gFile = before;
        gSrtx = beforeSrtx;
        fConfSeen(); // the per-file settings are those of the file still loaded
    }
}

int winMain::fFileSize(const QString &sFile)
{
    const OutsideFileBytes file =
        readOutsideFile(sFile, TitleFileReader::MaxFileBytes, QStringLiteral("title file"));
    return file.error.isEmpty() ? countTextLines(file.bytes) : 0;
}

void winMain::fFileEncoding(const QString &sFile)
{
    gFileEnco = true;
    gFileEncoName = QStringLiteral("ANSI");
    const OutsideFileBytes file =
        readOutsideFile(sFile, TitleFileReader::MaxFileBytes, QStringLiteral("title file"));
    if (!file.error.isEmpty())
        return;
    const DecodedText decoded = decodeTitleFile(file.bytes);
    gFileEnco = isAnsi(decoded.encoding);
    gFileEncoName = decoded.name;
}

QString winMain::fFileLineForm(const QString &sLine)
{
    return oFileLineForm.form(sLine);
}

WidestLines winMain::fFileMaxiTable() const
{
    WidestLines table;
    for (int i = 0; i < WidestLines::Entries; ++i) {
        table.leng[size_t(i)] = gFileMaxiLeng[i];
        table.grid[size_t(i)] = gFileMaxiGrid[i];
        table.chars[size_t(i)] = gFileMaxiChar[i];
        table.rows[size_t(i)] = gFileMaxiRows[i];
        table.colo[size_t(i)] = gFileMaxiColo[i];
        table.line[size_t(i)] = gFileMaxiLine[i];
    }
    for (int i = 0; i < WidestLines::Positions; ++i)
        table.colu[size_t(i)] = gFileMaxiColu[i];
    return table;
}

void winMain::fFileMaxiKeep(const WidestLines &table)
{
    for (int i = 0; i < WidestLines::Entries; ++i) {
        gFileMaxiLeng[i] = table.leng[size_t(i)];
        gFileMaxiGrid[i] = table.grid[size_t(i)];
        gFileMaxiChar[i] = table.chars[size_t(i)];
        gFileMaxiRows[i] = table.rows[size_t(i)];
        gFileMaxiColo[i] = table.colo[size_t(i)];
        gFileMaxiLine[i] = table.line[size_t(i)];
    }
    for (int i = 0; i < WidestLines::Positions; ++i)
        gFileMaxiColu[i] = table.colu[size_t(i)];
}

bool winMain::fFileTextMaxi(int iGrid, int iLeng, int iChar, int iRows, int iLine, int iC)
{
    if (iGrid < 0) {
        fFileMaxiKeep(WidestLines());
        gFileMaxiFont = gRowsFont; // the font every reader measures the display width in
        return false;
    }
    if (WidestLines::isTooWide(iLeng, objWind.basW)) {
        gFileErro += WidestLines::tooWideEntry(iLine);
        messSkin box;
        // Return loads the show: No would leave the audience without titles.
        if (!box.fMess(this, fraMenu, fL(QStringLiteral("FileProbWideMess")).arg(iLine),
                       fL(QStringLiteral("butYeYe")), fL(QStringLiteral("butNoNo")), true))
            return true;
    }
    // The arrays may have been re-measured elsewhere (a font change), so they are the
    // table's truth.
    WidestLines table = fFileMaxiTable();
    table.add(iGrid, iLeng, iChar, iRows, iLine, iC);
    fFileMaxiKeep(table);
    return false;
}

void winMain::fFileRead()
{
    fFileReadTitl(false);
}

void winMain::fFileReadSrtx()
{
    fFileReadTitl(true);
}

// Both readers share this flow; the reader is picked by the file's extension, the same
// rule that set gSrtx. Returns false when the file could not be read at all.
bool winMain::fFileReadTitl(bool bSrtx)
{
    TitleFileReader reader;
    gridTitleSink sink(*this, reader);
    int range = 0;
    int step = 1;

    // The problem list tells of a doubtful decoding in the operator's language; a language
    // file without these texts leaves the English ones.
    EncodingProblemTexts encodingTexts;
    const auto lookUp = [this](const QString &key, QString &text) {
        const QString found = fL(key);
        if (found != key)
            text = found;
    };
    lookUp(QStringLiteral("FileEncoGues"), encodingTexts.guessed);
    lookUp(QStringLiteral("FileEncoInva"), encodingTexts.invalidUtf8);
    lookUp(QStringLiteral("FileEncoRepl"), encodingTexts.invalidUnits);
    reader.setEncodingTexts(encodingTexts);

    // Runs once the file's bytes are in: a file that cannot be read changes nothing.
    reader.setStarted([&](int fileLines, const DecodedText &decoded) {
        fFileLogxKeep(gFile, bSrtx);
        gFileEnco = isAnsi(decoded.encoding);
        gFileEncoName = decoded.name;
        range = fileLines;
        // About 200 visible steps, so that the bar moves without costing a repaint per line.
        step = qMax(1, fileLines / 200);
        barFile = new QProgressBar(winWind);
        barFile->setTextVisible(false);
        barFile->setGeometry(fraMenu->x(), fCalcPosY(21, fraMenu), fraMenu->width(), 20);
        barFile->setRange(0, fileLines);
        barFile->show();

        gWork = true;
        gManu = !bSrtx;
        gAuto = bSrtx;
        gGridSave = false;
        gGridNext = 0;
        gGridModi = 0;
        // The corrections belong to the file whose titles go now, also when the reading
        // stops before the grid is shown (which would clear them too).
        oEditMemo.clear();
        gGridSaveStat = oEditMemo.state();
        gGridSaveFail.clear();
        fGridSaveIcon();
        fGridShow(false);
        fGridZero();
        gFileErro.clear();
        if (bSrtx)
            gSrtxStop.clear();
        fFileTextMaxi(-1, 0, 0, 0, 0, 0);
        oFileLineForm = LineNormaliser();
        sink.begin(fileLines, bSrtx);
    });
    reader.setProgress([&](int fileLine) {
        if (barFile && (fileLine % step == 0 || fileLine == range))
            barFile->setValue(fileLine);
    });

    const TitleFileOutcome outcome = reader.read(gFile, sink);
    sink.finish();
    if (!outcome.error.isEmpty()) {
        messSkin box;
        box.fMess(this, fraMenu,
                  fL(QStringLiteral("FileProbWarnMess")) + QLatin1Char('|') + gFile
                      + QLatin1Char('|') + outcome.error,
                  fL(QStringLiteral("butOkOk")), QString());
        return false;
    }
    gFileErro = outcome.problems;
    gFilePart = outcome.stoppedCritical; // the grid holds only the titles before the stop

    if (!outcome.stoppedBySink) {
        if (bSrtx)
            gSrtxStop = outcome.lastTimeOut;
        gRowsMaxi = griText->rowCount() - 1;
        objRowsNumb.valu = qBound(1, outcome.lineCount, 4);
        fRowsChck();
        fRowsNumb();
        fRowsFramInit();
        fRowsFontChan();
        fGridInit();
        fGridTitle();
        fGridShow(true);
        fSettEnab();
        if (bSrtx)
            fAutoInit();
        else
            fManuInit();
        fJourBegin();
    }
    if (!outcome.stoppedBySink && outcome.stoppedCritical) {
        messSkin box;
        box.fMess(this, fraMenu, fL(QStringLiteral("FileProbCritMess")),
                  fL(QStringLiteral("butOkOk")), QString());
    }
    if (barFile) {
        barFile->hide();
        barFile->deleteLater();
        barFile = nullptr;
    }
    return true;
}
