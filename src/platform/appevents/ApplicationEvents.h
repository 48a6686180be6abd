#pragma once

#include <QObject>

// Application-wide events the shell emits and services follow.
class ApplicationEvents : public QObject
{
    Q_OBJECT
public:
    static ApplicationEvents &shared();

signals:
    // The application became the active one (window raised, reopened, woken).
    void didBecomeActive();
};
