/*
 * Builds the module's views and hands each one its view model, router and named properties as it
 * is created. importModules() and preload() prepare the engine ahead of time: preload() keeps each
 * asynchronously compiling component under its view name until load() of that name makes its own
 * component and drops the held one. load() begins creation, checks every property name against the
 * new object, sets the known ones as initial properties and then completes creation. On any
 * failure it logs and frees the view, router and view model; otherwise the caller gets the view,
 * which adopts the router and view model.
 */
#include "app/screen/ScreenLoader.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>

#include "app/screen/ScreenLog.h"

namespace {
QString describe(const QList<QQmlError> &errors)
{
    // Each error goes on its own line so that one warning shows all of them; an empty list gives
    // an empty string.
    QStringList lines;
    for (const QQmlError &error : errors)
        lines.append(error.toString());
    return lines.join(QLatin1Char('\n'));
}

// The object takes `child` unless something (a router host) already did.
void adopt(QObject *child, QObject *owner)
{
    if (child && !child->parent())
        child->setParent(owner);
}

// A failed view must not take with it what its caller still owns.
void disown(QObject *child)
{
    if (child)
        child->setParent(nullptr);
}
} // namespace

ScreenLoader::ScreenLoader(QQmlEngine &engine)
    : m_engine(engine)
{
}

ScreenLoader::~ScreenLoader() = default;

void ScreenLoader::importModules(const QStringList &modules)
{
    // The imports form a throwaway QML document ending in a bare QtObject, so compiling it
    // resolves each module now; {"QtQuick", "Varnhold"} gives "import QtQuick\nimport
    // Varnhold\nQtObject {}".
    QByteArray document;
    for (const QString &module : modules)
        document += "import " + module.toUtf8() + '\n';
    QQmlComponent importer(&m_engine);
    importer.setData(document + "QtObject {}", QUrl());
    if (importer.isError())
        qCWarning(lcScreens).noquote() << "cannot import" << describe(importer.errors());
}

void ScreenLoader::preload(const QStringList &views)
{
    for (const QString &view : views) {
        // A view that is already preloading is skipped, so its compile is never started twice.
        if (!m_preloads.contains(view)) {
            m_preloads.emplace(view,
                               std::make_unique<QQmlComponent>(&m_engine, viewUrl(view), QQmlComponent::Asynchronous));
        }
    }
}

QUrl ScreenLoader::viewUrl(const QString &view)
{
    // A colon marks a URL with a scheme, so "qrc:/x.qml" is kept as it is, while
    // "shell/RootView.qml" becomes "qrc:/Varnhold/shell/RootView.qml".
    if (view.contains(QLatin1Char(':')))
        return QUrl(view);
    return QUrl(QStringLiteral("qrc:/Varnhold/") + view);
}

QQuickItem *ScreenLoader::load(const QString &view, std::unique_ptr<QObject> viewModel,
                               std::unique_ptr<RouterModifierProtocol> router, const ViewProperties &properties)
{
    // viewModel and router come first and the caller's entries follow in order; because
    // QVariantMap::insert replaces a value, a caller's entry with the same name wins.
    ViewProperties all;
    if (viewModel)
        all.with(QStringLiteral("viewModel"), viewModel.get());
    if (router)
        all.with(QStringLiteral("router"), static_cast<QObject *>(router.get()));
    for (const auto &[name, value] : properties.entries())
        all.with(name, value);

    QQmlComponent component(&m_engine, viewUrl(view));
    m_preloads.erase(view);  // the component above holds what it compiled
    if (!component.isReady()) {
        qCWarning(lcScreens).noquote() << "cannot make" << view << describe(component.errors());
        return nullptr;
    }
    // beginCreate lets initial properties be set before creation completes; when it gives null, no
    // name counts as unknown and the component's errors are logged instead.
    std::unique_ptr<QObject> made(component.beginCreate(m_engine.rootContext()));
    QVariantMap initial;
    QStringList unknown;
    for (const auto &[name, value] : all.entries()) {
        // Unknown names are collected rather than set, so the warning names every misspelt
        // property at once.
        if (made && !QQmlProperty(made.get(), name).isValid())
            unknown.append(name);
        else
            initial.insert(name, value);
    }
    if (made) {
        component.setInitialProperties(made.get(), initial);
        component.completeCreate();
    }
    auto *item = qobject_cast<QQuickItem *>(made.get());
    // The load fails when the root is not a QQuickItem, when a property is unknown, or when
    // completing creation reported errors.
    if (!item || !unknown.isEmpty() || component.isError()) {
        qCWarning(lcScreens).noquote() << "cannot make" << view
                                       << (unknown.isEmpty() ? describe(component.errors())
                                                             : QStringLiteral("(no property %1)").arg(unknown.join(u", ")));
        // Router and view model may already have the view as parent; disowning them first keeps
        // the view's deletion from deleting them, and the unique_ptrs free them at return, after
        // the view.
        disown(router.get());
        disown(viewModel.get());
        made.reset();  // the view goes first, then the router and view model it referred to
        return nullptr;
    }
    made.release();
    // The view goes to the caller; adopt leaves alone a router or view model that already has a
    // parent.
    adopt(router.release(), item);
    adopt(viewModel.release(), item);
    return item;
}
