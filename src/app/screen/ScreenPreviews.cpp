/*
 * Keeps a registry of named previews, each a function that makes a screen from a loader. The
 * "root" preview builds the root scene on a scaffold object that holds a container with only a
 * lazily made tab-bar manager, plus four placeholder tabs. Once the screen exists, the scaffold is
 * parented to it, so it lives and dies with the screen.
 */
#include "app/screen/ScreenPreviews.h"

#include <QQuickItem>
#include <array>
#include <memory>

#include "app/screen/ScreenLoader.h"
#include "app/shell/RootBuilder.h"
#include "app/tabbar/PlaceholderScreenBuilder.h"
#include "app/tabbar/TabBarManager.h"
#include "core/container/AppContext.h"

namespace {
// What the root scene's preview stands on: a container with the tab-bar manager alone, and
// placeholder tabs. It lives as long as the screen.
struct RootScenePreview : QObject
{
    explicit RootScenePreview(ScreenLoader &loader)
        : tabs{PlaceholderScreenBuilder(loader, Tab::map), PlaceholderScreenBuilder(loader, Tab::statistics),
               PlaceholderScreenBuilder(loader, Tab::profile), PlaceholderScreenBuilder(loader, Tab::settings)}
    {
        // Lazy registration: the manager is made at its first resolve, with no parent.
        context.registerLazy<TabBarManager>([] { return std::make_shared<TabBarManager>(nullptr); });
    }
    AppContext context;
    std::array<PlaceholderScreenBuilder, 4> tabs;
};

QQuickItem *rootScene(ScreenLoader &loader)
{
    auto scene = std::make_unique<RootScenePreview>(loader);
    // The binding's order must match the order the array was built in: map, statistics, profile,
    // settings.
    auto &[map, statistics, profile, settings] = scene->tabs;
    QQuickItem *screen = RootBuilder(loader, TabBarBuilder(scene->context, loader, map, statistics, profile, settings)).build();
    // When the build fails, the unique_ptr frees the scaffold; when it succeeds, the screen owns
    // it.
    if (screen)
        scene.release()->setParent(screen);
    return screen;
}
} // namespace

ScreenPreviews::ScreenPreviews()
{
    m_previews.insert(QStringLiteral("root"), &rootScene);
}

const ScreenPreviews &ScreenPreviews::all()
{
    // A function-local static, built once at the first call.
    static const ScreenPreviews previews;
    return previews;
}

QQuickItem *ScreenPreviews::make(const QString &name, ScreenLoader &loader) const
{
    const auto found = m_previews.constFind(name);
    // An unknown name gives null.
    return found == m_previews.cend() ? nullptr : (*found)(loader);
}
