/*
 * Checks the event side of the router: the RouterEvents copies that a view model and a router each
 * hold, the defaults a RouterModifier subclass inherits when it overrides nothing, the content
 * built for alerts, and the parsing of RouterWebLink strings. Events go out on one shared
 * RouterEventChannel as Qt signals, so QSignalSpy can watch them directly. Whether the screen and
 * link types are empty is checked both at compile time and through the channel at run time.
 */
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "TestRouters.h"
#include "tests/support/Harness.h"

using namespace Qt::StringLiterals;

// Only RouterEmptyScreen and RouterEmptyLink mark a slot as empty; the test types OwnEmptyScreen
// and OwnEmptyLink count as real types, which also decides which presenters a host attaches.
static_assert(RouterEvents<RouterEmptyScreen, RouterDefaultAlert, TestLink>::screenIsEmpty());
static_assert(!RouterEvents<OwnEmptyScreen, RouterDefaultAlert, TestLink>::screenIsEmpty());
static_assert(RouterEvents<TestScreen, RouterDefaultAlert, RouterEmptyLink>::linkIsEmpty());
static_assert(!RouterEvents<TestScreen, RouterDefaultAlert, OwnEmptyLink>::linkIsEmpty());

TEST(RouterEvents, CopiesShareOneChannelAndNothingIsKept)
{
    TestEvents viewModelCopy;
    const TestEvents routerCopy = viewModelCopy;
    // Copies compare equal by channel pointer, so an event sent through either copy reaches
    // whoever listens on the one shared channel.
    ASSERT_EQ(viewModelCopy.channel(), routerCopy.channel());

    viewModelCopy.routeTo({1});  // nobody listens yet: lost
    QSignalSpy screens(routerCopy.channel(), &RouterEventChannel::screenSent);
    // Pumping the loop shows the first event was dropped when it was sent, not queued and
    // delivered later.
    pumpEvents();
    EXPECT_EQ(screens.size(), 0);

    viewModelCopy.routeTo({2});
    // No pump is needed here because the channel emits inside routeTo, so the spy records the
    // event at once; argument 0 carries the TestScreen with id 2.
    ASSERT_EQ(screens.size(), 1);
    EXPECT_EQ(screens.at(0).at(0).value<TestScreen>().id, 2);
}

TEST(RouterEvents, EmptinessIsVisibleToTheHost)
{
    // The channel object exposes the same emptiness the static_asserts check, so code that holds
    // only the channel can still tell at run time which slots are empty.
    EXPECT_TRUE((RouterEvents<RouterEmptyScreen, RouterDefaultAlert, RouterEmptyLink>().channel()->screenIsEmpty()));
    EXPECT_TRUE((RouterEvents<RouterEmptyScreen, RouterDefaultAlert, RouterEmptyLink>().channel()->linkIsEmpty()));
    EXPECT_FALSE(TestEvents().channel()->screenIsEmpty());
    EXPECT_FALSE(TestEvents().channel()->linkIsEmpty());
}

TEST(RouterModifier, DefaultsAnswerSheetNoLinkAndEmptyViews)
{
    class PlainRouter final : public RouterModifier<TestScreen, RouterDefaultAlert, TestLink>
    {
        using RouterModifier::RouterModifier;
    } router{TestEvents()};
    // With nothing overridden, every screen is presented as a sheet, every link maps to an empty
    // string, and screenFor returns a fresh item with no children.
    EXPECT_EQ(router.presentationTypeFor(QVariant::fromValue(TestScreen{1})), RouterScreenPresentationType::sheet);
    EXPECT_EQ(router.linkFor(QVariant::fromValue(TestLink{"https://example.com"})), QString());
    // The caller owns the returned item, hence the unique_ptr.
    std::unique_ptr<QQuickItem> view(router.screenFor(QVariant::fromValue(TestScreen{1})));
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->childItems().isEmpty());
}

struct DefaultAlertCase
{
    const char *name;
    RouterDefaultAlert alert;
    std::optional<QString> title, message;
};

class DefaultAlertContent : public testing::TestWithParam<DefaultAlertCase>
{};

TEST_P(DefaultAlertContent, ShowsTheTextsVerbatimWithOneCancelButton)
{
    const auto &[name, alert, title, message] = GetParam();
    const RecordingRouter<> router{TestEvents()};
    const RouterAlertContent content = router.alertFor(QVariant::fromValue(alert));
    EXPECT_EQ(content.title, title);
    EXPECT_EQ(content.message, message);
    // There is exactly one button, whatever the title and message are: its label is the alert's
    // cancelText and its role is cancel.
    ASSERT_EQ(content.actions.size(), 1);
    EXPECT_EQ(content.actions.at(0).text, alert.cancelText);
    EXPECT_EQ(content.actions.at(0).role, RouterAlertRole::cancel);
}

// The lambda names each instance after the case's name field.
INSTANTIATE_TEST_SUITE_P(RouterModifier, DefaultAlertContent, testing::Values(
    // a title that looks like a text key stays as it is
    DefaultAlertCase{"titleOnly", {u"alert_error_title"_s, std::nullopt, u"OK"_s}, u"alert_error_title"_s, std::nullopt},
    DefaultAlertCase{"messageOnly", {std::nullopt, u"Try again"_s, u"Close"_s}, std::nullopt, u"Try again"_s},
    DefaultAlertCase{"neither", {std::nullopt, std::nullopt, u"Cancel"_s}, std::nullopt, std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(RouterModifier, OtherAlertTypesGetNoTitleMessageOrButton)
{
    enum class OwnAlert { failed };
    class OwnAlertRouter final : public RouterModifier<TestScreen, OwnAlert, TestLink>
    {
        using RouterModifier::RouterModifier;
    } router{RouterEvents<TestScreen, OwnAlert, TestLink>()};
    // An alert type other than RouterDefaultAlert gets nothing from the default: both texts are
    // empty and there is no action, so with the defaults such an alert has no button at all.
    const RouterAlertContent content = router.alertFor(QVariant::fromValue(OwnAlert::failed));
    EXPECT_EQ(content.title, std::nullopt);
    EXPECT_EQ(content.message, std::nullopt);
    EXPECT_TRUE(content.actions.isEmpty());
}

struct WebLinkCase
{
    const char *name, *string;
    bool valid;
};

class RouterWebLinkFromString : public testing::TestWithParam<WebLinkCase>
{};

TEST_P(RouterWebLinkFromString, AcceptsAbsoluteAddressesOnly)
{
    const auto &[name, string, valid] = GetParam();
    // fromString returns an empty optional for anything it rejects; on success it keeps the parsed
    // URL and the title it was given.
    const auto link = RouterWebLink::fromString(QString::fromUtf8(string), u"Help"_s);
    ASSERT_EQ(link.has_value(), valid);
    if (valid) {
        EXPECT_EQ(link->url, QUrl(QString::fromUtf8(string)));
        EXPECT_EQ(link->title, u"Help"_s);
    }
}

// A mailto address has a scheme but no host and passes; an https address with an empty host, a
// relative path, an empty string and a space inside the host all fail.
INSTANTIATE_TEST_SUITE_P(RouterWebLink, RouterWebLinkFromString, testing::Values(
    WebLinkCase{"web", "https://help.varnhold.example/articles?id=3", true},
    WebLinkCase{"mail", "mailto:support@varnhold.example", true},
    WebLinkCase{"empty", "", false},
    WebLinkCase{"relative", "help/articles", false},
    WebLinkCase{"noHost", "https:///path", false},
    WebLinkCase{"spaces", "https://exa mple.com", false}),
    [](const auto &info) { return std::string(info.param.name); });
