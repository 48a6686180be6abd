#pragma once

#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

// The local service's executable started as a process of its own, as a user's client meets it;
// ended with this object.
class ServiceProcess
{
public:
    ServiceProcess();
    ~ServiceProcess();
    ServiceProcess(const ServiceProcess &) = delete;
    ServiceProcess &operator=(const ServiceProcess &) = delete;

    // Waits until it has said where it listens; false when it ended or said nothing in time.
    bool start();
    // The run configuration pointed at it, once started.
    const QJsonObject &runConfigurationValues() const { return m_runConfiguration; }

private:
    QTemporaryDir m_folder;
    QProcess m_process;
    QJsonObject m_runConfiguration;
};
