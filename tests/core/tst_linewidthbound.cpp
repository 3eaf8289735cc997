// The width bounds that let the reader skip measuring lines must never fall below the
// exact width, in any font, size or style, for any mix of the characters they cover.
#include "LineWidthBound.h"

#include <QFontDatabase>
#include <QtTest>

class tst_LineWidthBound : public QObject
{
    Q_OBJECT

private slots:
    void boundNeverBelowExact_data();
    void boundNeverBelowExact();
    void uncoveredTextHasNoBound_data();
    void uncoveredTextHasNoBound();
};

void tst_LineWidthBound::boundNeverBelowExact_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QString>("alphabet");
    const QString common = QStringLiteral(" .,;:!?'\"-()[]{}<>/=@#%&*+0123456789–—…«»“”‘’€");
    const QList<QPair<QString, QString>> scripts = {
        {QStringLiteral("Latin"),
         QStringLiteral(
             "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZéèàçöüßÉÀÑñffifflTAVWYo")},
        {QStringLiteral("Greek"), QStringLiteral("ΑΒΓΔΩαβγδωάέήίόύώ")},
        {QStringLiteral("Cyrillic"), QStringLiteral("АБВГДЖЯабвгджяёЁ")},
    };
    const QStringList families = QFontDatabase::families().mid(0, 6);
    QVERIFY(!families.isEmpty());
    for (const QString &family : families) {
        for (const auto &script : scripts) {
            for (const int size : {8, 9, 16, 22, 48}) {
                QTest::newRow(
                    qPrintable(QStringLiteral("%1 %2 %3").arg(family, script.first).arg(size)))
                    << QFont(family, size) << (script.second + common);
            }
            QTest::newRow(qPrintable(QStringLiteral("%1 %2 bold italic").arg(family, script.first)))
                << QFont(family, 22, QFont::Bold, true) << (script.second + common);
        }
    }
}

void tst_LineWidthBound::boundNeverBelowExact()
{
    QFETCH(QFont, font);
    QFETCH(QString, alphabet);
    LineWidthBound bound(font);
    quint32 seed = 7;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7fff;
    };
    for (int n = 0; n < 2500; ++n) {
        QString s;
        const int len = int(next() % 60);
        for (int i = 0; i < len; ++i)
            s += alphabet.at(int(next() % alphabet.size()));
        const int upper = bound.upper(s);
        QVERIFY2(upper >= 0, qPrintable(s));
        const int exact = bound.exact(s);
        QVERIFY2(upper >= exact,
                 qPrintable(QStringLiteral("%1: %2 < %3").arg(s).arg(upper).arg(exact)));
    }
}

void tst_LineWidthBound::uncoveredTextHasNoBound_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("tab") << QStringLiteral("a\tb");
    QTest::newRow("Arabic") << QStringLiteral("سلام");
    QTest::newRow("Devanagari") << QStringLiteral("नमस्ते");
    QTest::newRow("combining accent") << QStringLiteral("e\u0301");
    QTest::newRow("CJK") << QStringLiteral("你好");
    QTest::newRow("emoji") << QStringLiteral("ok \U0001F600");
    QTest::newRow("soft hyphen") << QStringLiteral("a\u00adb");
    QTest::newRow("Latin and Cyrillic letters") << QStringLiteral("Ok, да");
    QTest::newRow("Greek and Latin letters") << QStringLiteral("α-b");
}

void tst_LineWidthBound::uncoveredTextHasNoBound()
{
    QFETCH(QString, text);
    LineWidthBound bound(QFont(QStringLiteral("DejaVu Sans"), 22));
    QCOMPARE(bound.upper(text), -1);
}

QTEST_MAIN(tst_LineWidthBound)
#include "tst_linewidthbound.moc"
