// The live feed: what the audience sees, sent to every device in the room (phones, tablets,
// screens in the wings) through one page and one WebSocket feed on a thread of its own.
#include "Kivra_diaGrid.h"
#include "Kivra_diaSett.h"
#include "Kivra_menuSkin.h"
#include "Kivra_toolTip.h"
#include "Kivra_winMain.h"

#include "BrokerPublisher.h"
#include "BrokerTopic.h"
#include "FeedMessage.h"
#include "FeedPage.h"
#include "FeedServer.h"
#include "ToolkitLanguage.h"

#include "QrCode.h"

#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QToolTip>

// Sends what the display shows to two outlets: the page server in oFeed and the MQTT broker in
// oBrok. fFeedStart and fFeedBroker work out the configuration, create their object at first need
// and start it. Both also connect sShown to fFeedShown, which builds one JSON message and
// publishes it to whichever outlet is active. fFeedBar and fFeedBrokerBar turn each outlet's state
// into a label on the menu frame, with a server failure read from gFeedFail. fFeedCode puts the
// page's address over the show window as a QR code until the next sShown or a second call.
void winMain::fFeedStart(int iPort)
{
    gFeedReady = true;
    // A port given here is kept and outranks both settings: with gFeedOn false, a call with 8080
    // still starts the feed on 8080, and a later call with 0 uses 8080 again.
    if (iPort > 0)
        gFeedRunPort = iPort;
    // Stopping comes before the decision, so one call serves to switch off, to restart with other
    // settings and to drop an old failure text.
    fFeedStop();
    const bool run = gFeedOn || gFeedRunPort > 0;
    if (!run) {
        fFeedBar();
        return;
    }
    // The object outlives a stop, so its connections are made once. fFeedBroker may have connected
    // sShown already; the unique connection keeps fFeedShown to one run per signal.
    if (!oFeed) {
        oFeed = new FeedServer(this);
        connect(oFeed, &FeedServer::devicesChanged, this, &winMain::fFeedBar);
        connect(this, &winMain::sShown, this, &winMain::fFeedShown, Qt::UniqueConnection);
    }

    FeedServer::Config config;
    config.address = QHostAddress(gFeedAddr);
    config.port = quint16(gFeedRunPort > 0 ? gFeedRunPort : gFeedPort);
    config.maxDevices = gFeedMaxi;
    config.page = fFeedPage();
    const QString where = QStringLiteral("%1:%2").arg(gFeedAddr).arg(config.port);
    // QHostAddress parses numeric addresses only, so a host name gives a null address and is
    // reported here without trying to start.
    if (config.address.isNull()) {
        gFeedFail =
            fL(QStringLiteral("FeedFailMess")).arg(where, fL(QStringLiteral("FeedAddrBad")));
    } else {
        const QString error = oFeed->start(config);
        gFeedFail =
            error.isEmpty() ? QString() : fL(QStringLiteral("FeedFailMess")).arg(where, error);
    }
    if (!gFeedFail.isEmpty())
        qWarning("kivra: %s", qPrintable(gFeedFail));
    else
        fFeedShown(); // the devices that come get what the audience sees now
    fFeedBar();
}

// The page in the interface language.
QByteArray winMain::fFeedPage() const
{
    FeedPageTexts texts;
    // Only gLang 1 takes its locale from the language name. The C locale, used otherwise, is
    // announced as English.
    const QLocale locale = gLang == 1 ? localeOfLanguageName(gLangName) : QLocale::c();
    texts.lang = locale == QLocale::c() ? QStringLiteral("en") : locale.bcp47Name();
    texts.title = fL(QStringLiteral("FeedPageTitl"));
    texts.lost = fL(QStringLiteral("FeedPageLost"));
    texts.full = fL(QStringLiteral("FeedPageFull"));
    texts.smaller = fL(QStringLiteral("FeedPageSmal"));
    texts.larger = fL(QStringLiteral("FeedPageLarg"));
    QFile page(QStringLiteral(":/Feed/Kivra_Feed.htm"));
    if (!page.open(QIODevice::ReadOnly))
        return QByteArray(); // the page is compiled in: it cannot be missing
    return feedPageHtml(page.readAll(), texts);
}

void winMain::fFeedLang()
{
    // A running server gets the new page without a restart; a stopped one gets it from the next
    // fFeedStart, which builds the page afresh.
    if (oFeed && oFeed->isRunning())
        oFeed->setPage(fFeedPage());
    // Emptying the label first makes fFeedBrokerBar see a change from empty to filled, which is
    // what triggers fMenuAdapt. With the old text still there, the menu would not be laid out
    // again.
    if (labBrok) {
        labBrok->setText(QString());
        fFeedBrokerBar();
    }
    if (!labFeed)
        return; // the feed was never started: the bar has no place for it
    labFeed->setText(QString()); // laid out again with the new text
    fFeedBar();
}

void winMain::fFeedCode()
{
    // A second call while the code is showing takes it off again.
    if (labFeedShow && !labFeedShow->isHidden()) {
        fFeedCodeHide();
        return;
    }
    const QString address = fFeedAddress();
    if (address.isEmpty() || !winWind) {
        // Said where the operator looks, without holding the show.
        if (fraMenu)
            QToolTip::showText(fraMenu->mapToGlobal(QPoint(0, 0)),
                               gFeedFail.isEmpty() ? fL(QStringLiteral("labFeedOffx")) : gFeedFail,
                               fraMenu);
        return;
    }
    const QSize screen = winWind->size();
    const QrCode code = makeQrCode(address.toUtf8());
    // As large as two thirds of the screen's shorter side allow, in whole pixels per module.
    const int modules = code.size + 8;
    // The divisions round down, so the code stays within its share of the screen. On 1920 x 1080
    // with a 29-module code: 1080 * 2 / 3 = 720, and 720 / 37 gives 19 pixels per module. The
    // outer qMax keeps at least one pixel on a tiny window.
    const int scale = qMax(1, qMin(screen.width(), screen.height()) * 2 / 3 / qMax(1, modules));
    const QImage qr = qrCodeImage(code, scale);
    QImage picture(screen, QImage::Format_RGB32);
    picture.fill(Qt::black);
    QPainter p(&picture);
    // Lifted 20 pixels above the centre to make room for the address, which is written 10 pixels
    // below the code.
    const QPoint at((screen.width() - qr.width()) / 2, (screen.height() - qr.height()) / 2 - 20);
    p.drawImage(at, qr);
    QFont font = p.font();
    font.setPixelSize(qMax(12, screen.height() / 30));
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(0, at.y() + qr.height() + 10, screen.width(), font.pixelSize() * 2),
               Qt::AlignHCenter | Qt::AlignTop, address);
    // Painting has to end before the picture is converted to a pixmap below.
    p.end();

    if (!labFeedShow) {
        labFeedShow = new QLabel(winWind);
        labFeedShow->setObjectName(QStringLiteral("labFeedShow"));
        // Connected only when the label is created, so repeated calls add no further connections.
        connect(this, &winMain::sShown, this, &winMain::fFeedCodeHide);
    }
    labFeedShow->setGeometry(QRect(QPoint(0, 0), screen));
    labFeedShow->setPixmap(QPixmap::fromImage(picture));
    labFeedShow->show();
    labFeedShow->raise();
    // The operator's frames stay above it.
    for (QWidget *frame : {static_cast<QWidget *>(fraMenu), static_cast<QWidget *>(diaGrid)}) {
        // raise() orders widgets within one parent, so a frame that is not a child of winWind is
        // left alone.
        if (frame && frame->parentWidget() == winWind)
            frame->raise();
    }
}

void winMain::fFeedCodeHide()
{
    if (labFeedShow)
        labFeedShow->hide();
}

// Keeps the server object for the next start and clears the failure, so the bar no longer shows
// it.
void winMain::fFeedStop()
{
    if (oFeed)
        oFeed->stop();
    gFeedFail.clear();
}

void winMain::fFeedShown()
{
    const bool feed = oFeed && oFeed->isRunning();
    // A broker's topic is the show's: nothing goes there before a title file is open.
    const bool broker = oBrok && oBrok->isStarted() && !gFile.isEmpty();
    if (!feed && !broker)
        return;
    FeedShown shown;
    shown.state = fJourAudience();
    shown.title = gRowsDisp;
    shown.background = QColor(gWindBack);
    const int count = qBound(1, objRowsNumb.valu, 4);
    // Hidden rows are left out without a gap: with rows 1 and 3 shown, the message has two lines.
    for (int n = 1; n <= count; ++n) {
        const objRows &r = fRowsLine(n);
        if (r.show)
            shown.lines.push_back({r.text, r.font, r.colF});
    }
    const QByteArray message = feedMessageJson(shown);
    if (feed)
        oFeed->publish(message);
    if (broker)
        oBrok->publish(brokerTopic(gMqttPrfx, gFile), message);
}

void winMain::fFeedBroker(const QString &sHost, int iPort)
{
    // An empty host leaves an earlier override in force, so a call without one simply starts again
    // with what applies now.
    if (!sHost.isEmpty()) {
        gMqttRunHost = sHost;
        gMqttRunPort = iPort;
    }
    const QString host = gMqttRunHost.isEmpty() ? gMqttHost : gMqttRunHost;
    // Host and port are chosen by the same test, so an overriding host is never paired with the
    // port from the settings.
    const int port = gMqttRunHost.isEmpty() ? gMqttPort : gMqttRunPort;
    if (host.isEmpty()) {
        if (oBrok)
            oBrok->stop();
        fFeedBrokerBar();
        return;
    }
    if (!oBrok) {
        oBrok = new BrokerPublisher(this);
        connect(oBrok, &BrokerPublisher::connectedChanged, this, &winMain::fFeedBrokerBar);
        connect(this, &winMain::sShown, this, &winMain::fFeedShown, Qt::UniqueConnection);
    }
    BrokerPublisher::Config config;
    config.host = host;
    config.port = port;
    config.user = gMqttUser;
    config.password = qEnvironmentVariable("KIVRA_MQTT_PASSWORD");
    const QString error = oBrok->start(config);
    if (!error.isEmpty())
        qWarning("kivra: MQTT broker %s: %s", qPrintable(oBrok->where()), qPrintable(error));
    // Called after a failed start too; fFeedShown checks for itself which outlets can take the
    // message.
    fFeedShown();
    fFeedBrokerBar();
}

void winMain::fFeedBrokerBar()
{
    if (!labBrok && fraMenu) {
        labBrok = new QLabel(fraMenu);
        labBrok->setObjectName(QStringLiteral("labBrok"));
        labBrok->setTextFormat(Qt::PlainText);
        labBrok->setAlignment(Qt::AlignCenter);
        labBrok->setFixedSize(70, 20);
        labBrok->setStyleSheet(withToolTipRule(gExplStyl));
        labBrok->hide();
    }
    if (!labBrok)
        return;
    QString text;
    if (oBrok && oBrok->isStarted())
        text = fL(oBrok->isConnected() ? QStringLiteral("labBrokOnxx")
                                       : QStringLiteral("labBrokAway"));
    // Read before the text is replaced. The menu is laid out again only when the label appears or
    // disappears; going from connected to away keeps its fixed size and place.
    const bool placed = !labBrok->text().isEmpty();
    labBrok->setText(text);
    labBrok->setToolTip(
        text.isEmpty() ? QString()
                       : plainToolTip(fL(QStringLiteral("labBrokTipx"))
                                          .arg(oBrok->where(), brokerTopic(gMqttPrfx, gFile))));
    if (placed != !text.isEmpty())
        fMenuAdapt(gMenuMode);
}

QString winMain::fFeedAddress() const
{
    if (!oFeed || !oFeed->isRunning())
        return QString();
    const QHostAddress a = oFeed->address();
    const QString host = a.protocol() == QAbstractSocket::IPv6Protocol
                             ? QStringLiteral("[%1]").arg(a.toString())
                             : a.toString();
    return QStringLiteral("http://%1:%2/").arg(host).arg(oFeed->port());
}

void winMain::fFeedBar()
{
    if (!labFeed && fraMenu) {
        labFeed = new QLabel(fraMenu);
        labFeed->setObjectName(QStringLiteral("labFeed"));
        labFeed->setTextFormat(Qt::PlainText);
        labFeed->setAlignment(Qt::AlignCenter);
        labFeed->setFixedSize(64, 20);
        labFeed->setStyleSheet(withToolTipRule(gExplStyl));
        labFeed->hide();
    }
    // Done before the return below, so an existing settings dialog is refreshed even without a
    // menu frame.
    if (diaSett)
        diaSett->fFeedShow();
    if (!labFeed)
        return;
    const bool running = oFeed && oFeed->isRunning();
    // The same condition as in fFeedStart. A feed that is wanted but not running shows the off
    // text with the failure as its tip; one that is not wanted leaves the label empty.
    const bool wanted = gFeedOn || gFeedRunPort > 0;
    QString text;
    QString tip;
    if (running) {
        text = fL(QStringLiteral("labFeedOnxx")).arg(oFeed->devices());
        tip = fL(QStringLiteral("labFeedTipx")).arg(fFeedAddress()).arg(oFeed->devices());
    } else if (wanted) {
        text = fL(QStringLiteral("labFeedOffx"));
        tip = gFeedFail;
    }
    const bool placed = !labFeed->text().isEmpty();
    labFeed->setText(text);
    labFeed->setToolTip(tip.isEmpty() ? QString() : plainToolTip(tip));
    if (placed != !text.isEmpty())
        fMenuAdapt(gMenuMode);
}
