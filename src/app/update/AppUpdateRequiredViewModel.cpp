/*
 * Fills the update sheet from the bundle's version entries and the remote latest-version record,
 * and sends the update tap to the router with the record's download link.
 */
#include "app/update/AppUpdateRequiredViewModel.h"

#include "app/update/AppUpdateRequiredRouter.h"
#include "app/update/FileSizeFormatter.h"
#include "core/model/AppVersionInfo.h"
#include "core/remoteconfig/RemoteConfigKeys.h"
#include "core/remoteconfig/RemoteConfigService.h"
#include "text/TextCatalog.h"

AppUpdateRequiredViewModel::AppUpdateRequiredViewModel(Output output, AppUpdateRequiredRouterProtocol &router,
                                                       std::shared_ptr<RemoteConfigServiceProtocol> remoteConfigService,
                                                       BundleInformation bundle, QObject *parent)
    : QObject(parent)
    , m_output(std::move(output))
    , m_router(router)
    , m_remoteConfigService(std::move(remoteConfigService))
    , m_bundle(std::move(bundle))
{
}

void AppUpdateRequiredViewModel::handleOnAppear()
{
    // the bundle's own entries, with this sheet's fallbacks
    const QString installed = m_bundle.text(QStringLiteral("CFBundleShortVersionString")).value_or(QStringLiteral("1.0"));
    const QString build = m_bundle.text(QStringLiteral("CFBundleVersion")).value_or(QString());
    // With short version 1.4 and build 212 the text is "1.4 (212)"; an empty build leaves just
    // "1.4".
    const QString version = build.isEmpty() ? installed : installed + QStringLiteral(" (") + build + u')';

    Output next = m_output;
    next.currentVersion = QStringLiteral("Varnhold ") + version;
    const auto latest = m_remoteConfigService->getJSON<AppVersionInfo>(RemoteConfigKeys::latestVersionInfo);
    if (latest) {
        next.latestVersion = latest->version;
        // A preformatted size in the record wins; otherwise its byte count is formatted, and a
        // missing count counts as 0, which gives "Zero KB".
        next.versionSize = latest->sizeFormatted.value_or(formatFileSize(latest->size.value_or(0)));
        next.message = R::string().localizable().new_version_available_message().text();
    } else {
        // Without a record, the sheet shows the installed version as the latest and uses the
        // required-update message.
        next.latestVersion = installed;
        next.versionSize.clear();
        next.message = R::string().localizable().update_required_message().text();
    }
    // An unchanged output emits nothing, so the sheet appearing again with the same data does not
    // re-trigger QML bindings.
    if (next == m_output)
        return;
    m_output = next;
    emit outputChanged();
}

void AppUpdateRequiredViewModel::handleUpdateButtonDidTap()
{
    // The record is read again when the button is tapped, so the link opened is the current one,
    // not the one seen when the sheet appeared.
    const auto latest = m_remoteConfigService->getJSON<AppVersionInfo>(RemoteConfigKeys::latestVersionInfo);
    m_router.update(latest ? latest->downloadUrl : std::nullopt);
}
