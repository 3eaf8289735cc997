// The memory of grid corrections: undo order, and the marker a row gets back.
#include "EditMemory.h"

#include <QtTest>

class tst_EditMemory : public QObject
{
    Q_OBJECT

private slots:
    void undo_data();
    void undo();
    void thousandsOfEdits_keepEveryOne();
    void state_tellsWhetherTheSavedTextsAreUp();
};

// Each edit is "row:column:text", made on a row whose marker is given by `marks`
// ("row=mark"); after the undos, every row's marker follows: "E" while an edit of it
// remains, else the marker before its first edit.
void tst_EditMemory::undo_data()
{
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QString>("flagged"); // rows flagged before any edit, comma-separated
    QTest::addColumn<int>("undos");
    QTest::addColumn<QString>("undone"); // "row:column:before" of each undo, in order
    QTest::addColumn<QString>("marks"); // "row=mark" of the rows touched, after the undos

    QTest::newRow("one edit undone") << QStringList {"1:3:a"} << "" << 1 << "1:3:"
                                     << "1=";
    QTest::newRow("two edits of one cell, one undone: the row stays edited")
        << QStringList {"1:3:a", "1:3:b"} << "" << 1 << "1:3:a"
        << "1=E";
    QTest::newRow("two edits of one row, both undone")
        << QStringList {"2:3:a", "2:4:b"} << "" << 2 << "2:4:,2:3:"
        << "2=";
    QTest::newRow("a flagged row gets its flag back")
        << QStringList {"3:3:a", "3:3:b"} << "3" << 2 << "3:3:a,3:3:"
        << "3=I";
    QTest::newRow("undo goes strictly newest first across rows")
        << QStringList {"1:3:a", "2:3:b", "1:4:c"} << "2" << 2 << "1:4:,2:3:"
        << "1=E,2=I";
    QTest::newRow("undo of an empty memory gives nothing") << QStringList {} << "" << 1 << "0:0:"
                                                           << "";
}

void tst_EditMemory::undo()
{
    QFETCH(QStringList, edits);
    QFETCH(QString, flagged);
    QFETCH(int, undos);
    QFETCH(QString, undone);
    QFETCH(QString, marks);

    // The grid's markers and cells, kept the way the controller keeps them.
    QHash<int, QString> marker;
    QHash<QPair<int, int>, QString> cell;
    for (const QString &r : flagged.split(u',', Qt::SkipEmptyParts))
        marker[r.toInt()] = QStringLiteral("I");

    EditMemory memory;
    for (const QString &e : edits) {
        const QStringList p = e.split(u':');
        const int row = p.at(0).toInt();
        const int column = p.at(1).toInt();
        memory.record(row, column, cell.value({row, column}), p.at(2), marker.value(row));
        cell[{row, column}] = p.at(2);
        marker[row] = QStringLiteral("E");
    }
    QCOMPARE(memory.count(), int(edits.size()));

    QStringList got;
    for (int i = 0; i < undos; ++i) {
        const CellEdit edit = memory.undo();
        got << QStringLiteral("%1:%2:%3").arg(edit.row).arg(edit.column).arg(edit.before);
        if (edit.row <= 0)
            continue;
        cell[{edit.row, edit.column}] = edit.before;
        marker[edit.row] = memory.rowEdited(edit.row) ? QStringLiteral("E") : edit.markBefore;
    }
    QCOMPARE(got.join(u','), undone);

    QStringList rows;
    QList<int> keys = marker.keys();
    std::sort(keys.begin(), keys.end());
    for (int r : keys)
        rows << QStringLiteral("%1=%2").arg(r).arg(marker.value(r));
    QCOMPARE(rows.join(u','), marks);
}

void tst_EditMemory::thousandsOfEdits_keepEveryOne()
{
    // Far past any fixed table: every edit is kept and comes back in reverse order.
    EditMemory memory;
    const int n = 20000;
    for (int i = 0; i < n; ++i)
        memory.record(1 + i % 37, 3 + i % 4, QString::number(i), QString::number(i + 1), QString());
    QCOMPARE(memory.count(), n);
    for (int i = n - 1; i >= 0; --i) {
        const CellEdit edit = memory.undo();
        QCOMPARE(edit.before, QString::number(i));
        QCOMPARE(edit.row, 1 + i % 37);
    }
    QVERIFY(memory.isEmpty());
    for (int r = 1; r <= 37; ++r)
        QVERIFY(!memory.rowEdited(r));
}

void tst_EditMemory::state_tellsWhetherTheSavedTextsAreUp()
{
    EditMemory memory;
    QCOMPARE(memory.state(), quint64(0)); // as loaded
    memory.record(1, 3, "a", "b", QString());
    const quint64 saved = memory.state();
    QVERIFY(saved != 0);
    memory.undo();
    QCOMPARE(memory.state(), quint64(0)); // back to the loaded texts: not the saved ones
    memory.record(1, 3, "a", "c", QString());
    QVERIFY(memory.state() != saved); // as many edits as at the save, but other texts
    memory.clear();
    QCOMPARE(memory.state(), quint64(0));
}

QTEST_APPLESS_MAIN(tst_EditMemory)
#include "tst_editmemory.moc"
