#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "core/links/BundleInformation.h"

class AppUpdateRequiredRouterProtocol;
class RemoteConfigServiceProtocol;

struct AppUpdateRequiredOutput
{
    Q_GADGET
    QML_VALUE_TYPE(appUpdateRequiredOutput)
    Q_PROPERTY(QString currentVersion MEMBER currentVersion)
    Q_PROPERTY(QString latestVersion MEMBER latestVersion)
    Q_PROPERTY(QString versionSize MEMBER versionSize)
    Q_PROPERTY(QString message MEMBER message)
public:
    QString currentVersion; // "Varnhold 1.4 (212)"
    QString latestVersion;  // the remote record's, else the installed short version
    QString versionSize;    // empty without a remote record
    QString message;

    bool operator==(const AppUpdateRequiredOutput &) const = default;
};

// The update sheet: the installed and the latest version, the download size and why to update,
// from the bundle and the remote "macos_latest_version_info" record.
class AppUpdateRequiredViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its builder")
    Q_PROPERTY(AppUpdateRequiredOutput output READ output NOTIFY outputChanged)
public:
    using Output = AppUpdateRequiredOutput;

    AppUpdateRequiredViewModel(Output output, AppUpdateRequiredRouterProtocol &router,
                               std::shared_ptr<RemoteConfigServiceProtocol> remoteConfigService,
                               BundleInformation bundle, QObject *parent = nullptr);

    const Output &output() const { return m_output; }

    // Fills the output each time the sheet comes on screen.
    Q_INVOKABLE void handleOnAppear();
    // Opens the update of the remote record read again (none without one); the sheet stays.
    Q_INVOKABLE void handleUpdateButtonDidTap();

signals:
    void outputChanged();

private:
    Output m_output;
    AppUpdateRequiredRouterProtocol &m_router;
    std::shared_ptr<RemoteConfigServiceProtocol> m_remoteConfigService;
    BundleInformation m_bundle;
};
