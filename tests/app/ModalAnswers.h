#pragma once

// Answers the program's modal windows as they open, in order. Each answer is called with
// the window that is open; the next answer waits for another window.
#include "Kivra_diaSkin.h"
#include "SettingsChoiceAnswer.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

class ModalAnswers : public QObject
{
public:
    using Answer = std::function<void(QWidget *modal)>;

    explicit ModalAnswers(QList<Answer> answers = {}) : m_answers(std::move(answers))
    {
        m_poll.setInterval(0);
        connect(&m_poll, &QTimer::timeout, this, &ModalAnswers::poll);
        m_poll.start();
    }

    // An answer that presses the message box's first (true) or second button, keeping its
    // text in `texts`.
    Answer box(bool first)
    {
        return [this, first](QWidget *modal) {
            auto *box = qobject_cast<messSkin *>(modal);
            QVERIFY2(box, "a message box was expected");
            texts << box->labMess->text();
            (first || !box->bN ? box->bY : box->bN)->click();
        };
    }
    void add(const Answer &answer) { m_answers.append(answer); }

    QStringList texts; // the message boxes' texts, in order
    int left() const { return int(m_answers.size()); }

private:
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || m_answered.contains(modal) || m_answers.isEmpty())
            return;
        // The settings choice on opening a file has an answer of its own.
        if (settingsChoiceAnswered() && qobject_cast<diaConfSkin *>(modal))
            return;
        // A window answered before may be the active one again for a moment while it
        // closes (a dialog whose button opened a question); it is not answered twice.
        m_answered.append(modal);
        // Answered from a timer of its own: an answer that opens another modal window
        // (a button that asks again) runs a nested loop, in which this poll must go on.
        QTimer::singleShot(0, modal, [answer = m_answers.takeFirst(), modal] { answer(modal); });
    }

    QList<Answer> m_answers;
    QTimer m_poll;
    QList<QPointer<QWidget>> m_answered;
};
