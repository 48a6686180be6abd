#pragma once

#include <QObject>
#include <QTemporaryDir>
#include <array>

#include "tools/screenshot/previews/PlaceholderScreenBuilder.h"
#include "app/tabbar/TabBarBuilder.h"
#include "core/container/AppContext.h"

class ScreenLoader;

// What a preview of the main window stands on: a container of services at rest (signed in, not
// connected, a public IP known, automatic updates on and an update offered), placeholder tabs
// and the tab-bar builder over them. It lives as long as the screen made with it.
class TabBarPreview : public QObject
{
public:
    explicit TabBarPreview(ScreenLoader &loader);

    TabBarBuilder &builder() { return m_builder; }
    AppContext &context() { return m_context; }

private:
    QTemporaryDir m_settingsFolder;
    AppContext m_context;
    std::array<PlaceholderScreenBuilder, 4> m_tabs;
    TabBarBuilder m_builder;
};
