/*
 * Declares a sample screen for offscreen checks. SampleViewModel sends one router event per
 * button, and SampleRouter turns each destination into a QML detail screen, each presented in a
 * different way. Each detail screen gets its own SampleDetailViewModel and SampleDetailRouter,
 * which share one detail channel so that its close button can dismiss it. Texts come in as a
 * QVariantMap keyed by name, so the same code serves every language.
 */
#pragma once

#include <QQmlComponent>
#include <QQmlEngine>
#include <QVariantMap>

#include "router/core/RouterModifier.h"

// A small screen that uses every presentation of the router, for offscreen review.
enum class SampleDestination { details, cover, destination, link, pushed };
enum class SampleLink { help };

using SampleEvents = RouterEvents<SampleDestination, RouterDefaultAlert, SampleLink>;
using SampleDetailEvents = RouterEvents<RouterEmptyScreen, RouterDefaultAlert, RouterEmptyLink>;

// The view model of the sample screen and of its presented screens: each entry sends one event.
class SampleViewModel final : public QObject
{
    Q_OBJECT

public:
    SampleViewModel(SampleEvents events, QVariantMap texts)
        : m_events(std::move(events))
        , m_texts(std::move(texts))
    {
    }

    // QML passes an int, which is cast straight to SampleDestination, so it must be one of the
    // five values in declaration order.
    Q_INVOKABLE void show(int destination) const { m_events.routeTo(SampleDestination(destination)); }
    Q_INVOKABLE void showAlert() const
    {
        // A missing key converts to an empty string, not to nullopt, so the alert then shows an
        // empty title or message rather than none.
        m_events.presentAlert({m_texts.value(QStringLiteral("alertTitle")).toString(),
                               m_texts.value(QStringLiteral("alertMessage")).toString(),
                               m_texts.value(QStringLiteral("ok")).toString()});
    }
    Q_INVOKABLE void openHelp() const { m_events.navigateToLink(SampleLink::help); }

private:
    SampleEvents m_events;
    QVariantMap m_texts;
};

class SampleDetailViewModel final : public QObject
{
    Q_OBJECT

public:
    explicit SampleDetailViewModel(SampleDetailEvents events)
        : m_events(std::move(events))
    {
    }
    // Dismisses through the detail channel, which closes whichever presenter shows this detail
    // screen.
    Q_INVOKABLE void close() const { m_events.dismiss(); }

private:
    SampleDetailEvents m_events;
};

class SampleDetailRouter final : public RouterModifier<RouterEmptyScreen, RouterDefaultAlert, RouterEmptyLink>
{
public:
    using RouterModifier::RouterModifier;
};

class SampleRouter final : public RouterModifier<SampleDestination, RouterDefaultAlert, SampleLink>
{
public:
    SampleRouter(SampleEvents events, QQmlEngine &engine, QVariantMap texts)
        : RouterModifier(std::move(events))
        , m_engine(engine)
        , m_texts(std::move(texts))
    {
    }

    // Loads the detail component on every call; if it is not ready, it logs the error and returns
    // nullptr.
    QQuickItem *getScreen(const SampleDestination &destination) override
    {
        // Indexed by int(destination), so the entries follow SampleDestination's declared order.
        static const char *const titles[] = {"detailsTitle", "coverTitle", "destinationTitle", "linkTitle",
                                             "pushedTitle"};
        QQmlComponent component(&m_engine, QUrl(QStringLiteral("qrc:/sample/SampleDetail.qml")));
        if (!component.isReady()) {
            qWarning() << component.errorString();
            return nullptr;
        }
        // One detail channel is shared by the new router and the view model, so close() on the
        // view model reaches the detail router's host.
        SampleDetailEvents events;
        auto *viewModel = new SampleDetailViewModel(events);
        QObject *view = component.createWithInitialProperties(
            {{QStringLiteral("router"), QVariant::fromValue(new SampleDetailRouter(events))},
             {QStringLiteral("viewModel"), QVariant::fromValue(viewModel)},
             {QStringLiteral("title"), m_texts.value(QLatin1String(titles[int(destination)]))},
             {QStringLiteral("closeText"), m_texts.value(QStringLiteral("close"))}});
        // Parenting the view model to the view ties its lifetime to the view.
        viewModel->setParent(view);
        return qobject_cast<QQuickItem *>(view);
    }
    RouterScreenPresentationType getScreenPresentationType(const SampleDestination &destination) const override
    {
        switch (destination) {
        case SampleDestination::details:
            return RouterScreenPresentationType::sheet;
        case SampleDestination::cover:
            return RouterScreenPresentationType::fullScreenCover;
        case SampleDestination::destination:
            return RouterScreenPresentationType::navigationDestination;
        case SampleDestination::link:
            return RouterScreenPresentationType::navigationLink;
        case SampleDestination::pushed:
            return RouterScreenPresentationType::iosPushViewController;
        }
        // Reached only for a value outside the five enumerators, and falls back to a sheet.
        return RouterScreenPresentationType::sheet;
    }
    // Records each closed destination in order; the tests read the last entry.
    void onScreenDismiss(const SampleDestination &destination) override { dismissed.append(destination); }
    // Every link value maps to the same help address.
    QString getLink(const SampleLink &) const override { return QStringLiteral("https://help.varnhold.example/"); }

    QList<SampleDestination> dismissed;

private:
    // Held by reference, so the engine must outlive the router.
    QQmlEngine &m_engine;
    QVariantMap m_texts;
};
