/*
 * Registers shell services in the container, each built at its first resolution, when its factory
 * resolves what it needs from the same container. The updater and the auth adapter are built
 * inside holders that also own the services they refer to. The container gets an aliasing pointer
 * into the holder, so the referenced opener or auth service lives as long as the returned pointer
 * does.
 */
#include "app/shell/ShellRegistrations.h"

#include "app/shell/services/ShellAuthServiceProtocol.h"
#include "app/updater/SparkleUpdateServiceLive.h"
#include "app/window/TabBarManager.h"
#include "core/account/StateServiceProtocol.h"
#include "core/auth/AuthServiceProtocol.h"
#include "core/container/AppContext.h"
#include "core/links/BundleInformation.h"
#include "platform/update/UpdateInstaller.h"
#include "platform/urlopener/UrlOpenerProtocol.h"

namespace {
class ShellAuthAdapter final : public ShellAuthServiceProtocol
{
public:
    explicit ShellAuthAdapter(AuthServiceProtocol &authService) : m_authService(authService) {}
    bool isAuthorized() const override { return m_authService.isAuthorized(); }
    // The dropped task runs to its end on its own; the sync never fails.
    void syncTokens() override { m_authService.syncTokens(); }
    // Hands back the core service's task itself, so the caller awaits the core's result.
    QCoro::Task<bool> handleAuthCallback(QUrl url) override { return m_authService.handleAuthCallback(std::move(url)); }

private:
    AuthServiceProtocol &m_authService;
};

// The adapter lives exactly as long as the service it reads.
struct ShellAuthHolder
{
    // authService is declared before adapter, so it is set before the adapter binds to it;
    // reversing the members would bind the adapter to an empty pointer.
    explicit ShellAuthHolder(std::shared_ptr<AuthServiceProtocol> service)
        : authService(std::move(service)), adapter(*authService)
    {
    }
    std::shared_ptr<AuthServiceProtocol> authService;
    ShellAuthAdapter adapter;
};
// The updater with the installer step it hands verified files to, over the desktop's opener.
struct UpdaterHolder
{
    // The three members are built in declaration order, so the installer gets a set opener and the
    // service a built installer.
    UpdaterHolder(std::shared_ptr<UrlOpenerProtocol> opener, Clock &clock)
        : urlOpener(std::move(opener))
        , installer(*urlOpener)
        , service(BundleInformation::current(), AppcastUpdater::Folders::standard(), installer, clock)
    {
    }
    std::shared_ptr<UrlOpenerProtocol> urlOpener;
    DesktopUpdateInstaller installer;
    SparkleUpdateServiceLive service;
};
} // namespace

void registerMacOSSpecificServices(AppContext &context, Clock &clock)
{
    // The factories capture the container by reference, so it must outlive any resolution that
    // builds them.
    context.registerLazy<TabBarManager>(
        [&context] { return std::make_shared<TabBarManager>(context.resolve<StateServiceProtocol>()); });
    context.registerLazy<SparkleUpdateServiceProtocol>([&context, &clock] {
        auto holder = std::make_shared<UpdaterHolder>(context.resolve<UrlOpenerProtocol>(), clock);
        // The aliasing constructor points at the holder's service but shares the holder's count,
        // so the whole holder stays alive with the returned pointer.
        return std::shared_ptr<SparkleUpdateServiceProtocol>(holder, &holder->service);
    });
}

void registerShellAuthService(AppContext &context)
{
    context.registerLazy<ShellAuthServiceProtocol>([&context] {
        // The same aliasing as the updater's: the adapter's pointer keeps the holder, and with it
        // the core auth service, alive.
        auto holder = std::make_shared<ShellAuthHolder>(context.resolve<AuthServiceProtocol>());
        return std::shared_ptr<ShellAuthServiceProtocol>(holder, &holder->adapter);
    });
}
