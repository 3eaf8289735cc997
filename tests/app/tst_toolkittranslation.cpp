#include "Kivra_diaSett.h"
#include "Kivra_resources.h"
#include "Kivra_winMain.h"

#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

// With the interface in another language, the toolkit's own texts in the choosers (the
// file chooser's columns and buttons) follow it, and go back to English with it.
class tst_ToolkitTranslation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { kivraInitResources(); }
    void languageSwitch_bringsTheToolkitTextsAlong();
};

void tst_ToolkitTranslation::languageSwitch_bringsTheToolkitTextsAlong()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    qputenv("HOME", home.path().toUtf8());
    QDir().mkpath(home.filePath(QStringLiteral(".kivra")));
    // The shipped French file, in the working folder where an operator's file is found first.
    QTemporaryDir work;
    const QString before = QDir::currentPath();
    QDir::setCurrent(work.path());
    QVERIFY(QFile::copy(QStringLiteral(KIVRA_SOURCE_DIR "/resources/lang/Kivra_Lang.txt"),
                        work.filePath(QStringLiteral("Kivra_Lang.txt"))));
    {
        winMain w;
        w.tmrClok->stop();
        const QString english = QCoreApplication::translate("QFileSystemModel", "Name");
        QCOMPARE(english, QStringLiteral("Name"));

        w.diaSett->radLangOthe->click();
        QCOMPARE(w.gLang, 1);
        QCOMPARE(QCoreApplication::translate("QFileSystemModel", "Name"), QStringLiteral("Nom"));

        w.diaSett->radLangEngl->click();
        QCOMPARE(w.gLang, 0);
        QCOMPARE(QCoreApplication::translate("QFileSystemModel", "Name"), english);
    }
    QDir::setCurrent(before);
}

QTEST_MAIN(tst_ToolkitTranslation)
#include "tst_toolkittranslation.moc"
