/*
 * Runs the service simulator executable with the test CA directory and asks it to write its
 * endpoints into a file in this object's temporary folder. start polls that file until it lists a
 * gateway, then builds the run configuration from it. Standard output is discarded and errors
 * reach this process's stderr. The destructor asks the process to end, then kills it.
 */
#include "ServiceProcess.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include "tests/core/wiring/WiringFixture.h"
#include "tests/support/SimFixture.h"

ServiceProcess::ServiceProcess()
{
    m_process.setStandardOutputFile(QProcess::nullDevice());
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

ServiceProcess::~ServiceProcess()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    // Terminate allows five seconds. After that the process is killed and waited for again so it
    // has ended before the QProcess goes away.
    if (!m_process.waitForFinished(5000))
        m_process.kill();
    m_process.waitForFinished(5000);
}

bool ServiceProcess::start()
{
    const QString endpoints = m_folder.filePath(QStringLiteral("endpoints.json"));
    m_process.start(QStringLiteral(VARNHOLD_SERVICESIM),
                    {QStringLiteral("--certs"), testCaDirectory(), QStringLiteral("--endpoints-out"), endpoints});
    if (!m_process.waitForStarted(10000))
        return false;
    // it writes the file once all its servers listen
    for (int tries = 0; tries < 200; ++tries) {
        QFile file(endpoints);
        // A missing or half-written file yields an empty object, so the loop simply polls again.
        const QJsonObject said =
            file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
        const QJsonArray gateways = said.value(QStringLiteral("gateways")).toArray();
        if (!gateways.isEmpty()) {
            m_runConfiguration = runConfigurationOn(QUrl(gateways.first().toString()),
                                                    QUrl(said.value(QStringLiteral("plain")).toString()),
                                                    said.value(QStringLiteral("ca")).toString());
            return true;
        }
        // The 50 ms wait also paces the polling, for at most 200 rounds; a process that ends while
        // waiting means it will never write the file.
        if (m_process.waitForFinished(50))
            return false;
    }
    return false;
}
