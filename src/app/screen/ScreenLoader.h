#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>
#include <unordered_map>
#include <utility>

#include "router/core/RouterModifierProtocol.h"

class QQmlComponent;
class QQmlEngine;
class QQuickItem;

// Properties a view is made with, by name. Each must exist on the view: a misspelt or missing
// one fails the load instead of being dropped.
class ViewProperties
{
public:
    ViewProperties &with(QString name, QVariant value)
    {
        m_entries.append({std::move(name), std::move(value)});
        return *this;
    }
    ViewProperties &with(QString name, QObject *object) { return with(std::move(name), QVariant::fromValue(object)); }
    const QList<std::pair<QString, QVariant>> &entries() const { return m_entries; }

private:
    QList<std::pair<QString, QVariant>> m_entries;
};

// Makes the views of the "Varnhold" module, the one way every builder does: the view gets its
// view model as "viewModel" and its router as "router" and owns both from then on; when the
// view cannot be made, both are freed and the QML errors logged.
class ScreenLoader
{
public:
    explicit ScreenLoader(QQmlEngine &engine);
    ~ScreenLoader();

    QQmlEngine &engine() const { return m_engine; }

    // Imports `modules` into the engine at once. A module's plugin is set up on the engine's own
    // thread: a loading thread that meets one first waits until this thread next turns to it.
    void importModules(const QStringList &modules);
    // Starts compiling `views`, with every type they use, on the engine's loading thread; a later
    // load() of one of them waits only for what is not compiled yet.
    void preload(const QStringList &views);

    // `view` is a file of the module ("shell/RootView.qml") or a full URL ("qrc:/...").
    // Returns null when the view cannot be made; the caller owns what it returns.
    QQuickItem *load(const QString &view, std::unique_ptr<QObject> viewModel,
                     std::unique_ptr<RouterModifierProtocol> router, const ViewProperties &properties = {});
    // A view without view model or router.
    QQuickItem *load(const QString &view, const ViewProperties &properties)
    {
        return load(view, nullptr, nullptr, properties);
    }

    static QUrl viewUrl(const QString &view);

private:
    QQmlEngine &m_engine;
    // held until their view is loaded, so the engine keeps what they compiled
    std::unordered_map<QString, std::unique_ptr<QQmlComponent>> m_preloads;
};
