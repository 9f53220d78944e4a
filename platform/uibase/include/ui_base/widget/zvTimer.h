#pragma once

#include <QTimer>

// QTimer with a name, so that a widget's timers can be found (and shortened) by tests through findChild.
class zvTimer : public QTimer
{
    Q_OBJECT
public:
    explicit zvTimer(QObject* parent = nullptr, const QString& name = QString()) : QTimer(parent)
    {
        if (!name.isEmpty())
            setObjectName(name);
    }
};
