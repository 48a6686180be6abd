#pragma once

#include <QProcess>
#include <QString>
#include <chrono>
#include <optional>

#include "IdleSample.h"

// The baseline the client's pulse is held against: in a process of its own, so nothing of the client
// or the local service counts, a bare Qt Quick window of the client's size with one disc of the
// halo's widest size, scaled by the map's own pulse arithmetic every 1/30 s while it is measured and
// at rest otherwise. The two sides speak in lines: "ready <rendering>" once its window shows; then,
// for each length in milliseconds it is sent, "<frames> <processor ms> <seconds>".

// The process's side: what the bench's executable runs when told to be the bare pulse.
int runBarePulse(int argc, char **argv);

// The bench's side: the process, ended with this object.
class BarePulseProcess
{
public:
    BarePulseProcess();
    ~BarePulseProcess();
    BarePulseProcess(const BarePulseProcess &) = delete;
    BarePulseProcess &operator=(const BarePulseProcess &) = delete;

    // Starts it in `environment` and waits until its window shows; false when it ended or said
    // nothing in time.
    bool start(const QProcessEnvironment &environment);
    // How its window draws, as it said once started.
    const QString &rendering() const { return m_rendering; }
    // Its pulse measured over `duration`, this process's event loop running meanwhile; nothing when
    // it ended or gave no answer in time.
    std::optional<IdleSample> measure(std::chrono::milliseconds duration);

private:
    std::optional<QString> nextLine(std::chrono::milliseconds timeout);

    QProcess m_process;
    QString m_rendering;
};
