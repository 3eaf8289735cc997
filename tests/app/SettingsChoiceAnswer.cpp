/*
 * Starts a timer with the application that presses the confirm button of the settings choice
 * whenever that window is modal and the shared flag is on.
 */
#include "SettingsChoiceAnswer.h"

#include "Kivra_diaSkin.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

namespace {

bool answered = true;

void startAnswering()
{
    auto *poll = new QTimer(qApp);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [] {
        if (!answered)
            return;
        // With no modal window, or another kind, the cast gives null and the poll waits.
        auto *choice = qobject_cast<diaConfSkin *>(QApplication::activeModalWidget());
        if (!choice || !choice->isVisible())
            return;
        if (auto *confirm = choice->findChild<QPushButton *>(QStringLiteral("butConfOkok")))
            confirm->click();
    });
    poll->start();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startAnswering)

void setSettingsChoiceAnswered(bool on)
{
    answered = on;
}

bool settingsChoiceAnswered()
{
    return answered;
}
