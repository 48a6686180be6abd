/*
 * Carries out the update sheet's two actions: dismiss runs the presenter's handler, and update
 * passes the download link to the update service.
 */
#include "app/update/AppUpdateRequiredRouter.h"

#include "core/update/AppUpdateService.h"

AppUpdateRequiredRouter::AppUpdateRequiredRouter(AppUpdateRequiredRouterEvents events,
                                                 std::function<void()> dismissHandler,
                                                 std::shared_ptr<AppUpdateServiceProtocol> appUpdateService,
                                                 QObject *parent)
    : RouterModifier(std::move(events), parent)
    , m_dismissHandler(std::move(dismissHandler))
    , m_appUpdateService(std::move(appUpdateService))
{
}

void AppUpdateRequiredRouter::dismiss()
{
    // Without a handler, dismiss does nothing and the sheet stays.
    if (m_dismissHandler)
        m_dismissHandler();
}

void AppUpdateRequiredRouter::update(const std::optional<QString> &downloadUrl)
{
    // A missing link is passed on unchanged; what gets opened then is up to the service.
    m_appUpdateService->openUpdate(downloadUrl);
}
