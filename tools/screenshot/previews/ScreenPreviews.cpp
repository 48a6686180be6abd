/*
 * Holds the named preview makers, built once on the first call to all(): root plus one entry per
 * SupportPreview name, each calling into that class. make looks a name up and calls its maker,
 * giving null for an unknown name.
 */
#include "tools/screenshot/previews/ScreenPreviews.h"

#include <QQuickItem>
#include <memory>

#include "tools/screenshot/previews/SupportPreview.h"
#include "app/screen/ScreenLoader.h"
#include "app/shell/RootBuilder.h"
#include "tools/screenshot/previews/TabBarPreview.h"

namespace {
// The root scene over services at rest, with an update offered on the map tab.
QQuickItem *rootScene(ScreenLoader &loader)
{
    // The preview owns the stub services; it is destroyed if the build fails and otherwise handed
    // to the screen as its QObject parent, so the services live as long as the screen.
    auto preview = std::make_unique<TabBarPreview>(loader);
    QQuickItem *screen = RootBuilder(loader, preview->builder()).build();
    if (screen)
        preview.release()->setParent(screen);
    return screen;
}
} // namespace

ScreenPreviews::ScreenPreviews()
{
    // QMap keeps its keys sorted, so names() lists them in sorted order.
    m_previews.insert(QStringLiteral("root"), &rootScene);
    for (const QString &name : SupportPreview::names())
        m_previews.insert(name, [name](ScreenLoader &loader) { return SupportPreview::make(name, loader); });
}

const ScreenPreviews &ScreenPreviews::all()
{
    static const ScreenPreviews previews;
    return previews;
}

QQuickItem *ScreenPreviews::make(const QString &name, ScreenLoader &loader) const
{
    const auto found = m_previews.constFind(name);
    return found == m_previews.cend() ? nullptr : (*found)(loader);
}
