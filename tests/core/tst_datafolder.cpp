// Where the other language's files are found: the working folder, then the installed data
// folder (<program folder>/../share/kivra), then the program's own folder. The files are
// put in the real folders of this test program under a name no other test uses, and
// removed again.
#include "DataFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

class tst_DataFolder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void otherLanguageFile_folderOrder_data();
    void otherLanguageFile_folderOrder();

private:
    // Writes the file's name into folder/m_name, so that a test can tell which one was found.
    bool put(const QString &folder, const QByteArray &content);

    QString m_name;
    QString m_programFolder;
    QString m_dataFolder;
    QString m_startFolder;
    QStringList m_madeFolders; // created by the test, removed again when empty
    QStringList m_madeFiles;
    QScopedPointer<QTemporaryDir> m_work;
};

void tst_DataFolder::initTestCase()
{
    m_name = QStringLiteral("tst_datafolder-%1.txt").arg(QCoreApplication::applicationPid());
    m_programFolder = QCoreApplication::applicationDirPath();
    m_dataFolder = QDir::cleanPath(m_programFolder + QStringLiteral("/../share/kivra"));
    m_startFolder = QDir::currentPath();
}

void tst_DataFolder::init()
{
    m_work.reset(new QTemporaryDir);
    QVERIFY(m_work->isValid());
    QVERIFY(QDir::setCurrent(m_work->path()));
}

void tst_DataFolder::cleanup()
{
    QDir::setCurrent(m_startFolder);
    for (const QString &file : std::as_const(m_madeFiles))
        QFile::remove(file);
    m_madeFiles.clear();
    // Deepest first; a folder someone else has put something in stays.
    for (auto it = m_madeFolders.crbegin(); it != m_madeFolders.crend(); ++it)
        QDir().rmdir(*it);
    m_madeFolders.clear();
    m_work.reset();
}

bool tst_DataFolder::put(const QString &folder, const QByteArray &content)
{
    QStringList missing;
    for (QString f = QDir::cleanPath(folder); !QFileInfo::exists(f);
         f = QFileInfo(f).absolutePath())
        missing.prepend(f);
    for (const QString &f : std::as_const(missing)) {
        if (!QDir().mkdir(f))
            return false;
        m_madeFolders.append(f);
    }
    QFile file(folder + QLatin1Char('/') + m_name);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    m_madeFiles.append(file.fileName());
    return file.write(content) == content.size();
}

void tst_DataFolder::otherLanguageFile_folderOrder_data()
{
    QTest::addColumn<bool>("inWorking");
    QTest::addColumn<bool>("inData");
    QTest::addColumn<bool>("inProgram");
    QTest::addColumn<bool>("folderInWorking"); // a folder of the file's name
    QTest::addColumn<QByteArray>("found"); // which copy; empty when none is

    QTest::newRow("working folder wins") << true << true << true << false << QByteArray("working");
    QTest::newRow("working folder alone")
        << true << false << false << false << QByteArray("working");
    QTest::newRow("data folder before the program's")
        << false << true << true << false << QByteArray("data");
    QTest::newRow("data folder alone") << false << true << false << false << QByteArray("data");
    QTest::newRow("program folder last")
        << false << false << true << false << QByteArray("program");
    QTest::newRow("a folder of that name is passed over")
        << false << true << true << true << QByteArray("data");
    QTest::newRow("a folder of that name and nothing else")
        << false << false << false << true << QByteArray();
    QTest::newRow("none") << false << false << false << false << QByteArray();
}

void tst_DataFolder::otherLanguageFile_folderOrder()
{
    QFETCH(bool, inWorking);
    QFETCH(bool, inData);
    QFETCH(bool, inProgram);
    QFETCH(bool, folderInWorking);
    QFETCH(QByteArray, found);

    if (inWorking)
        QVERIFY(put(m_work->path(), "working"));
    if (folderInWorking)
        QVERIFY(QDir(m_work->path()).mkdir(m_name));
    if (inData)
        QVERIFY(put(m_dataFolder, "data"));
    if (inProgram)
        QVERIFY(put(m_programFolder, "program"));

    const QString path = otherLanguageFile(m_name);
    if (found.isEmpty()) {
        // Named where an operator would put it, so that a message about it says so.
        QCOMPARE(path, QStringLiteral("./") + m_name);
        QVERIFY(!otherLanguageFileExists(m_name));
        return;
    }
    QVERIFY(otherLanguageFileExists(m_name));
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    QCOMPARE(file.readAll(), found);
    if (found == "working")
        QCOMPARE(path, QStringLiteral("./") + m_name);
}

QTEST_GUILESS_MAIN(tst_DataFolder)
#include "tst_datafolder.moc"
