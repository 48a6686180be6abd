#pragma once

#include <functional>

class AppContext;
class QQuickItem;
class ScreenLoader;

// Makes the update sheet for whoever presents it.
class AppUpdateRequiredBuilderProtocol
{
public:
    virtual ~AppUpdateRequiredBuilderProtocol() = default;
    // A new sheet each call; `dismissHandler` closes it. The caller owns it; null when it cannot be made.
    virtual QQuickItem *build(std::function<void()> dismissHandler) = 0;
};

class AppUpdateRequiredBuilder final : public AppUpdateRequiredBuilderProtocol
{
public:
    AppUpdateRequiredBuilder(AppContext &appContext, ScreenLoader &loader);
    QQuickItem *build(std::function<void()> dismissHandler) override;

private:
    AppContext &m_appContext;
    ScreenLoader &m_loader;
};
