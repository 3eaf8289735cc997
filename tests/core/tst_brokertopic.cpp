/*
 * Checks the two functions that turn user settings into broker values: brokerTopic builds a topic
 * from a prefix and a file path, and parseBrokerAddress splits a text into host and port. The
 * _data slots fill tables, and Qt Test runs the slot of the same base name once per row, fetching
 * the columns by name. The slots share no state, and no GUI application is created.
 */
#include "BrokerTopic.h"

#include <QTest>

class tst_BrokerTopic : public QObject
{
    Q_OBJECT
private slots:
    void topic_data();
    void topic();
    void address_data();
    void address();
};

void tst_BrokerTopic::topic_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("topic");

    QTest::newRow("the show's name") << "kivra"
                                     << "/shows/Tosca.srt"
                                     << "kivra/Tosca/shown";
    QTest::newRow("only the last extension goes") << "kivra"
                                                  << "/a/act.one.txt"
                                                  << "kivra/act.one/shown";
    // MQTT reserves + and # for subscription filters, so a topic to publish to may not hold them:
    // b+c#d becomes b_c_d.
    QTest::newRow("wildcards and levels in a name") << "kivra"
                                                    << "/a/b+c#d.txt"
                                                    << "kivra/b_c_d/shown";
    QTest::newRow("a control character")
        << "kivra" << QStringLiteral("/a/x\ty.txt") << "kivra/x_y/shown";
    QTest::newRow("no file") << "kivra"
                             << ""
                             << "kivra/untitled/shown";
    // The slash that ends the prefix is not doubled, which would add an empty level to the topic.
    QTest::newRow("a prefix with levels") << "house/hall2/"
                                          << "/a/Tosca.srt"
                                          << "house/hall2/Tosca/shown";
    QTest::newRow("a wildcard in the prefix") << "a/#"
                                              << "/a/T.srt"
                                              << "a/_/T/shown";
    QTest::newRow("no prefix") << ""
                               << "/a/T.srt"
                               << "kivra/T/shown";
    // A dot at the very start does not begin an extension; cutting there would leave no name at
    // all.
    QTest::newRow("a name starting with a dot") << "kivra"
                                                << "/a/.hidden"
                                                << "kivra/.hidden/shown";
}

void tst_BrokerTopic::topic()
{
    QFETCH(QString, prefix);
    QFETCH(QString, file);
    QFETCH(QString, topic);
    QCOMPARE(brokerTopic(prefix, file), topic);
}

void tst_BrokerTopic::address_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");

    QTest::newRow("IPv4") << "127.0.0.1:1883" << true << "127.0.0.1" << 1883;
    QTest::newRow("a name") << "localhost:1884" << true << "localhost" << 1884;
    QTest::newRow("IPv6 in brackets") << "[::1]:1883" << true << "::1" << 1883;
    // This text is itself a valid IPv6 address, so the port cannot be told apart without brackets.
    QTest::newRow("IPv6 without brackets") << "::1:1883" << false << "" << 0;
    QTest::newRow("no port") << "127.0.0.1" << false << "" << 0;
    QTest::newRow("port zero") << "127.0.0.1:0" << false << "" << 0;
    QTest::newRow("port too high") << "127.0.0.1:65536" << false << "" << 0;
    QTest::newRow("no host") << ":1883" << false << "" << 0;
    QTest::newRow("a word for a port") << "127.0.0.1:mqtt" << false << "" << 0;
}

void tst_BrokerTopic::address()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QString, host);
    QFETCH(int, port);
    QString h;
    int p = 0;
    QCOMPARE(parseBrokerAddress(text, &h, &p), valid);
    // A refused address is judged by the return value alone; the empty host and zero port in those
    // rows are placeholders.
    if (valid) {
        QCOMPARE(h, host);
        QCOMPARE(p, port);
    }
}

QTEST_GUILESS_MAIN(tst_BrokerTopic)
#include "tst_brokertopic.moc"
