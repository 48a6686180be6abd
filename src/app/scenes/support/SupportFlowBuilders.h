#pragma once

class AppContext;
class QQuickItem;
class ScreenLoader;

// The first screen of each support flow, a fresh flow on every call; null when it cannot be made.
// The caller owns the screen.
class ReportProblemBuilder
{
public:
    ReportProblemBuilder(AppContext &appContext, ScreenLoader &loader) : m_appContext(appContext), m_loader(loader) {}
    QQuickItem *build();

private:
    AppContext &m_appContext;
    ScreenLoader &m_loader;
};

class SuggestNewFeatureBuilder
{
public:
    SuggestNewFeatureBuilder(AppContext &appContext, ScreenLoader &loader)
        : m_appContext(appContext)
        , m_loader(loader)
    {
    }
    QQuickItem *build();

private:
    AppContext &m_appContext;
    ScreenLoader &m_loader;
};

class DeleteMyAccountBuilder
{
public:
    DeleteMyAccountBuilder(AppContext &appContext, ScreenLoader &loader)
        : m_appContext(appContext)
        , m_loader(loader)
    {
    }
    QQuickItem *build();

private:
    AppContext &m_appContext;
    ScreenLoader &m_loader;
};
