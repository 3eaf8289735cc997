// Show control by OSC: the messages do what their keys do, through the same operations
// and with the same refusals; feedback follows what the audience sees.
#include "Kivra_diaButt.h"
#include "Kivra_diaGrid.h"
#include "Kivra_diaSett.h"
#include "Kivra_diaSkin.h"
#include "Kivra_menuSkin.h"
#include "Kivra_oscServer.h"
#include "Kivra_winMain.h"

#include "OscAddressTable.h"
#include "StyleTags.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRegularExpression>

#include <cmath>

// Dropping the server is enough to stop: the sShown connection stays, but fOscShown returns at
// once while oOsc is empty.
void winMain::fOscStop()
{
    oOsc.reset();
}

// Starts from the settings now in force. The running server goes first, so its port is free to be
// bound again, and with OSC off the call is just a stop.
void winMain::fOscStart()
{
    fOscStop();
    // A port from the command line wins and switches OSC on by itself: with gOscRunPort 9000 and
    // gOscPort 8000 it listens on 9000 even if gOscOn is false.
    const int port = gOscRunPort > 0 ? gOscRunPort : gOscPort;
    if (!(gOscRunPort > 0 || gOscOn))
        return;
    // Held locally until it has started, so a failed start leaves oOsc empty.
    auto server = std::make_unique<OscServer>();
    QString error;
    if (!server->start(
            gOscListen, port, this, [this](const OscIncoming &m) { fOscTake(m); }, &error)) {
        gOscFail = error;
        messSkin box;
        box.fMess(this, fraMenu, fL(QStringLiteral("msgOscFail")) + QLatin1Char('|') + error,
                  fL(QStringLiteral("butOkOk")), QString());
        return;
    }
    gOscFail.clear();
    // Commas and white space both separate targets, and empty parts are skipped: "a, b" gives two.
    // The command line's targets are added to those of the settings.
    const QStringList targets =
        gOscFeedback.split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts)
        + gOscRunFeedback;
    const QStringList refused = server->setTargets(targets);
    oOsc = std::move(server);
    // Every restart passes here; without the unique connection each sShown would send its feedback
    // several times.
    connect(this, &winMain::sShown, this, &winMain::fOscShown, Qt::UniqueConnection);
    if (!refused.isEmpty()) {
        messSkin box;
        box.fMess(this, fraMenu,
                  fL(QStringLiteral("msgOscTarget")) + QLatin1Char('|')
                      + refused.join(QLatin1Char('|')),
                  fL(QStringLiteral("butOkOk")), QString());
    }
}

// Kept apart from the settings' fields, so a later fOscConf cannot overwrite these values and its
// restart still uses them.
void winMain::fOscCommandLine(int iPort, const QStringList &sFeedback)
{
    gOscRunPort = iPort;
    gOscRunFeedback = sFeedback;
    fOscStart();
}

void winMain::fOscConf()
{
    if (!diaSett)
        return;
    // One line of addresses: no comment mark, nothing a settings file would not read back.
    const auto text = [](QLineEdit *e) {
        return e ? e->text().simplified().remove(u'\'') : QString();
    };
    if (diaSett->chkOscOn)
        gOscOn = diaSett->chkOscOn->isChecked();
    if (diaSett->spiOscPort)
        gOscPort = diaSett->spiOscPort->value();
    const QString listen = text(diaSett->ediOscListen);
    // An empty field falls back to the loopback address, which only programs on this computer can
    // reach.
    gOscListen = listen.isEmpty() ? QStringLiteral("127.0.0.1") : listen;
    gOscAllow = text(diaSett->ediOscAllow);
    gOscFeedback = text(diaSett->ediOscFeedback);
    fOscStart();
}

void winMain::fOscTake(const OscIncoming &m)
{
    if (oOsc)
        oOsc->taken();
    // Titles sit in rows 1 to gRowsMaxi - 1, so gRowsMaxi 11 means 10 titles; without a grid shown
    // there are none.
    const int titles = gGridShow ? qMax(0, gRowsMaxi - 1) : 0;
    const OscDecision d =
        oscDecide(m.path, m.types, m.args, m.sender, oscAllowList(gOscAllow, gOscListen), titles);
    switch (d.drop) {
    case OscDrop::None:
        break;
    case OscDrop::NotAllowed:
        ++gOscDropAllow;
        return;
    case OscDrop::UnknownAddress:
    case OscDrop::WrongType:
        ++gOscDropType;
        return;
    case OscDrop::OutOfRange:
        ++gOscDropRange;
        return;
    }
    // Counts accepted messages, even one that then changes nothing, such as Play while already
    // playing.
    ++gOscTaken;
    switch (d.command) {
    case OscCommand::Next:
        fButtNext();
        break;
    case OscCommand::Previous:
        fButtPrev();
        break;
    case OscCommand::Blank:
        fRowsShow(-1);
        break;
    case OscCommand::Hide:
        fRowsShow(0);
        break;
    case OscCommand::Show:
        fRowsShow(1);
        break;
    case OscCommand::Cue:
        fGridCue(d.number);
        break;
    case OscCommand::Title:
        fGridTitle(d.number);
        break;
    case OscCommand::Play:
        // fAutoStar toggles, so a repeated Play would pause the show without this test.
        if (gAuto && !gPlay)
            fAutoStar();
        break;
    case OscCommand::Pause:
        if (gAuto && gPlay)
            fAutoStar();
        break;
    case OscCommand::Speed: {
        // Step by step as the keys do, so that their bounds hold.
        const int target = int(std::lround((d.value - 1.0) * 100.0));
        // Ends early when a step changes nothing, as at a bound. If it overshoots, the loop below
        // steps back down.
        for (int i = 0; i < 1000 && oShowClock.acce() < target; ++i) {
            const int before = oShowClock.acce();
            fAutoAcce();
            if (oShowClock.acce() == before)
                break;
        }
        for (int i = 0; i < 1000 && oShowClock.acce() > target; ++i) {
            const int before = oShowClock.acce();
            fAutoDece();
            if (oShowClock.acce() == before)
                break;
        }
        break;
    }
    case OscCommand::Jump: {
        const double step = gJumpBase > 0 ? gJumpBase : 0.2;
        // Rounded to whole steps: with a base of 0.5, -1.2 becomes two calls of fAutoBack, and 0.2
        // becomes none. These calls move the clock only during playback.
        const int steps = int(std::lround(std::fabs(d.value) / step));
        for (int i = 0; i < steps; ++i) {
            if (d.value > 0)
                fAutoJump();
            else
                fAutoBack();
        }
        break;
    }
    case OscCommand::Flag:
        if (gGridShow && griText)
            fGridMarkRows(griText->currentRow());
        break;
    case OscCommand::State:
        fOscShown();
        break;
    }
}

// Runs on sShown and when a State message asks for it.
void winMain::fOscShown()
{
    if (!oOsc)
        return;
    const AudienceState a = fJourAudience();
    // The start and end rows hold no title: the display is blank on them.
    const bool titleRow = gRowsDisp >= 1 && gRowsDisp < gRowsMaxi;
    QStringList lines;
    if (titleRow && a != AudienceState::Logo) {
        const objRows *rows[] = {&objRow1, &objRow2, &objRow3, &objRow4};
        for (int n = 0; n < 4 && n < objRowsNumb.valu; ++n) {
            const QString t = stripStyleTags(rows[n]->text).simplified();
            if (!t.isEmpty())
                lines << t;
        }
    }
    // A title without visible text counts as none: row 7 with lines A and B sends 7 and "A / B",
    // but with only style tags it sends 0 and "blank".
    const int title = lines.isEmpty() ? 0 : gRowsDisp;
    oOsc->sendShown(title, lines.join(QStringLiteral(" / ")));
    // Hidden takes precedence, though the title's number and text are still sent.
    const char *state = a == AudienceState::Hidden              ? "hidden"
                        : a == AudienceState::Live && title > 0 ? "live"
                                                                : "blank";
    oOsc->sendState(QString::fromLatin1(state));
}
