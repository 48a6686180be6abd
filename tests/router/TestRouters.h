#pragma once

#include <QQuickItem>
#include <QThread>

#include "router/core/RouterModifier.h"
#include "router/core/RouterWebLink.h"

// A screen value that says itself how it is presented, so tests can route any kind.
struct TestScreen
{
    int id = 0;
    RouterScreenPresentationType kind = RouterScreenPresentationType::sheet;
    bool operator==(const TestScreen &) const = default;
};

struct TestLink
{
    QString address;
};

enum class OwnEmptyScreen {};
enum class OwnEmptyLink {};

// Answers from the values and records what the presenters asked, and on which thread.
template <typename Screen = TestScreen, typename Link = TestLink>
class RecordingRouter final : public RouterModifier<Screen, RouterDefaultAlert, Link>
{
public:
    using Base = RouterModifier<Screen, RouterDefaultAlert, Link>;
    using Base::Base;

    // Builds the view of a screen; a plain item unless a test wants its own.
    std::function<QQuickItem *(const Screen &)> makeView = [](const Screen &) { return new QQuickItem; };

    QQuickItem *getScreen(const Screen &screen) override
    {
        built.append(screen);
        builtOn.append(QThread::currentThread());
        return makeView(screen);
    }
    RouterScreenPresentationType getScreenPresentationType(const Screen &screen) const override
    {
        if constexpr (std::is_same_v<Screen, TestScreen>)
            return screen.kind;
        return Base::getScreenPresentationType(screen);
    }
    void onScreenDismiss(const Screen &screen) override { dismissed.append(screen); }
    QString getLink(const Link &link) const override
    {
        if constexpr (std::is_same_v<Link, TestLink>)
            return link.address;
        return Base::getLink(link);
    }

    QList<Screen> built;
    QList<QThread *> builtOn;
    QList<Screen> dismissed;
};

using TestEvents = RouterEvents<TestScreen, RouterDefaultAlert, TestLink>;
