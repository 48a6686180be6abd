#pragma once

#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

#include "router/core/RouterModifier.h"

class AppUpdateServiceProtocol;

// What the update sheet's view model asks of its router.
class AppUpdateRequiredRouterProtocol
{
public:
    virtual ~AppUpdateRequiredRouterProtocol() = default;
    virtual void dismiss() = 0;
    virtual void update(const std::optional<QString> &downloadUrl) = 0;
};

using AppUpdateRequiredRouterEvents = RouterEvents<RouterEmptyScreen, RouterEmptyAlert, RouterEmptyLink>;

// The sheet's router: it presents nothing; skip closes the sheet through its presenter's
// handler and update opens the update.
class AppUpdateRequiredRouter final : public RouterModifier<RouterEmptyScreen, RouterEmptyAlert, RouterEmptyLink>,
                                      public AppUpdateRequiredRouterProtocol
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its builder")
public:
    AppUpdateRequiredRouter(AppUpdateRequiredRouterEvents events, std::function<void()> dismissHandler,
                            std::shared_ptr<AppUpdateServiceProtocol> appUpdateService, QObject *parent = nullptr);

    Q_INVOKABLE void dismiss() override;
    void update(const std::optional<QString> &downloadUrl) override;

private:
    std::function<void()> m_dismissHandler;
    std::shared_ptr<AppUpdateServiceProtocol> m_appUpdateService;
};
