#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM and SIGINT end the application through a clean quit, so its terminate steps run.
class TerminationSignals : public QObject
{
    Q_OBJECT
public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

private:
    QSocketNotifier *m_notifier = nullptr;
};
