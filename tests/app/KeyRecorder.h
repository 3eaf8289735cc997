#pragma once

#include <QKeyEvent>
#include <QList>
#include <QWidget>

// Stands in for the screen window: records every key press that reaches it.
class KeyRecorder : public QWidget
{
public:
    QList<int> keys;
    QList<Qt::KeyboardModifiers> modifiers;

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        keys.append(e->key());
        modifiers.append(e->modifiers());
        e->accept();
    }
};
