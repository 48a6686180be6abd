/*
 * Drives the support screens through their QML views: each builder's screen is shown in a
 * ViewFixture window, then clicked, hovered and typed into. The tests check item properties, saved
 * pictures, the requests the simulated service received, and the test's own push stack. Before
 * each test the fixture registers the fake auth service and a lazy TabBarManager and stores
 * signed-in tokens. After each test it pops the stack and flushes deferred deletes before the base
 * teardown runs. The parametrised tests repeat in English and Arabic, light and dark. Fault plans
 * on the simulated service make a submit fail, and the tests check that a failure raises the
 * router alert and pushes no result.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>

#include "app/scenes/support/ContactUsBuilder.h"
#include "app/scenes/support/SupportFlowBuilders.h"
#include "app/window/TabBarManager.h"
#include "core/account/StateServiceProtocol.h"
#include "core/tokens/KeyChainStorageProtocol.h"
#include "text/TextCatalog.h"
#include "router/navigation/RouterEnvironment.h"
#include "tests/app/scenes/support/SupportFlowFixture.h"
#include "tests/support/ManualClock.h"
#include "tests/support/view/HairlineCheck.h"
#include "tests/support/view/PictureCheck.h"
#include "tests/support/view/ViewFixture.h"

namespace {

// The support screens as their builders make them, on the real container over the local
// service, inside a push stack of the test's own.
class SupportViews : public SupportFlowFixture
{
protected:
    // Runs the base SetUp first, then adds registrations to the container it holds.
    void SetUp() override
    {
        SupportFlowFixture::SetUp();
        // The factory hands out the fixture's own auth service, so every screen resolves the
        // instance that the tests flip with setAuthorized.
        context->registerFactory<AuthServiceProtocol>([this] { return authService; });
        // Lazy registration builds the tab manager on its first resolve, from whatever
        // StateServiceProtocol the container holds at that point.
        context->registerLazy<TabBarManager>(
            [this] { return std::make_shared<TabBarManager>(context->resolve<StateServiceProtocol>()); });
        // The deletion title shows this name, underlined.
        authService->setUserName(email);
        // Waits for the token save. A failed save aborts the test here instead of surfacing later
        // inside a screen.
        ASSERT_TRUE(awaitOutcome(resolve<KeyChainStorageProtocol>()->saveTokenDataModel(signedInTokens())).ok());
    }
    void TearDown() override
    {
        // the pushed screens' view models hold services
        navigation.popToRoot();
        // Delivering the posted DeferredDelete events now destroys anything scheduled with
        // deleteLater, so popped screens and their view models go before the base teardown.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SupportFlowFixture::TearDown();
    }

    // Shows `screen` with the test's push stack in its environment.
    QQuickItem *show(ViewFixture &fixture, QQuickItem *screen)
    {
        // A null screen skips the environment and is passed on, so the caller's ASSERT on the
        // result decides.
        if (screen)
            RouterEnvironment::of(screen)->setIosNavigationController(&navigation);
        return fixture.show(screen);
    }
    // Returns -1 for a missing item. No height or opacity checked here equals -1, so a missing
    // item fails the comparison instead of crashing.
    static qreal number(ViewFixture &fixture, const QString &name, const char *property)
    {
        QQuickItem *item = fixture.item(name);
        return item ? item->property(property).toReal() : -1;
    }
    // A missing item counts as hidden, so tests can check rows a signed-out hub never creates.
    static bool isShown(ViewFixture &fixture, const QString &name)
    {
        QQuickItem *item = fixture.item(name);
        return item && item->isVisible();
    }
    static QString text(ViewFixture &fixture, const QString &name)
    {
        // A missing item reads as an empty string.
        QQuickItem *item = fixture.item(name);
        return item ? item->property("text").toString() : QString();
    }
    // Clicks into the editor named `name` and types `typed` there.
    static void typeInto(ViewFixture &fixture, const QString &name, const QString &typed)
    {
        // ASSERT returns only from this helper, so after a missed click the calling test goes on
        // without typing.
        ASSERT_TRUE(fixture.click(name));
        fixture.type(typed);
    }
    static bool alertShown(ViewFixture &fixture)
    {
        // Polls on the event loop until the router's alert message item becomes visible.
        return waitUntil([&] { return isShown(fixture, QStringLiteral("routerAlertMessage")); });
    }

    // Only the hub builder takes the clock, for its tap guard.
    ManualClock clock;
    IOSNavigationController navigation{20, 15};
};

struct LookCase
{
    const char *name;
    ViewOptions options;
};
// Four runs: English and Arabic, each in light and dark. lookName turns each case name into the
// test suffix.
const auto looks = testing::Values(LookCase{"enLight", {}}, LookCase{"enDark", {.dark = true}},
                                   LookCase{"arLight", {.arabic = true}},
                                   LookCase{"arDark", {.arabic = true, .dark = true}});
const auto lookName = [](const auto &info) { return std::string(info.param.name); };

class SupportLooks : public SupportViews, public testing::WithParamInterface<LookCase>
{
};

TEST_P(SupportLooks, TheHubListsTheFlowsAndPushesOneAtATime)
{
    ViewFixture fixture(GetParam().options);
    ASSERT_TRUE(show(fixture, ContactUsBuilder(*context, fixture.loader(), clock).build()));
    // save stores a picture of the window under that name. It is expected rather than asserted, so
    // a failed save does not stop the checks.
    EXPECT_TRUE(fixture.save(QStringLiteral("contact-us")));
    EXPECT_EQ(missingHairlines(fixture.window()), QStringList());
    // Three rows need two separators, so separator 2, under the last row, must not show.
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(isShown(fixture, QStringLiteral("flowSeparator%1").arg(row)), row < 2) << row;
    const bool dark = GetParam().options.dark;
    // Row 2 is the deletion row, as the push below shows; its icon colours differ between the dark
    // and light schemes.
    EXPECT_EQ(fixture.item(QStringLiteral("flowRow2"))->property("iconBackgroundColor").value<QColor>(),
              dark ? QColor(0xA05A5A) : QColor(0xFBE9E9));
    EXPECT_EQ(fixture.item(QStringLiteral("flowRow2"))->property("iconTintColor").value<QColor>(),
              dark ? QColor(0xFEA8A8) : QColor(0xD96C6C));
    // moving from one row to the next leaves only the second lit
    ASSERT_TRUE(fixture.hover(QStringLiteral("flowRow0")));
    ASSERT_TRUE(fixture.hover(QStringLiteral("flowRow1")));
    // Alpha 0 is the unlit row; any other alpha is the hover highlight.
    EXPECT_EQ(fixture.item(QStringLiteral("flowRow0"))->property("color").value<QColor>().alpha(), 0);
    EXPECT_GT(fixture.item(QStringLiteral("flowRow1"))->property("color").value<QColor>().alpha(), 0);
    EXPECT_TRUE(fixture.save(QStringLiteral("contact-us-hover")));

    // Row 2 is clicked inside the guard, so only the report is pushed.
    ASSERT_TRUE(fixture.click(QStringLiteral("flowRow0")));
    ASSERT_TRUE(fixture.click(QStringLiteral("flowRow2")));
    ASSERT_TRUE(waitUntil([&] { return navigation.stack().size() == 1; }));
    // 450 ms releases the hub's guard, so the next click on row 2 pushes the deletion screen on
    // top.
    clock.advance(450ms);
    ASSERT_TRUE(fixture.click(QStringLiteral("flowRow2")));
    ASSERT_TRUE(waitUntil([&] { return navigation.stack().size() == 2; }));
    // Each pushed screen exposes its view model as `viewModel`, and its class name tells which
    // flow was pushed.
    EXPECT_EQ(navigation.stack().first()->property("viewModel").value<QObject *>()->metaObject()->className(),
              std::string_view("ReportProblemViewModel"));
    EXPECT_EQ(navigation.stack().last()->property("viewModel").value<QObject *>()->metaObject()->className(),
              std::string_view("DeleteMyAccountViewModel"));

    ASSERT_TRUE(fixture.click(QStringLiteral("contactUsBack")));
    EXPECT_EQ(navigation.stack().size(), 1) << "the back header pops the environment's stack";
}

TEST_P(SupportLooks, TheReportShowsItsPickerAndTheMessageUnderTheDescriptionOnly)
{
    ViewOptions options = GetParam().options;
    options.size = {900, 960};  // the whole form, picker open
    ViewFixture fixture(options);
    ASSERT_TRUE(show(fixture, ReportProblemBuilder(*context, fixture.loader()).build()));
    // 33 is the closed picker's height and 297 the open one. The first type starts selected, and
    // submit starts dimmed at 0.5.
    EXPECT_EQ(number(fixture, QStringLiteral("problemTypePicker"), "height"), 33);
    EXPECT_EQ(text(fixture, QStringLiteral("selectedProblemTitle")), QStringLiteral("Cannot connect to VPN"));
    EXPECT_EQ(number(fixture, QStringLiteral("reportSubmit"), "opacity"), 0.5);
    EXPECT_TRUE(fixture.save(QStringLiteral("report-problem")));

    // The picker animates, so its height is polled until it settles at the new value.
    ASSERT_TRUE(fixture.click(QStringLiteral("problemTypeHeader")));
    ASSERT_TRUE(waitUntil([&] { return number(fixture, QStringLiteral("problemTypePicker"), "height") == 297; }));
    EXPECT_TRUE(fixture.save(QStringLiteral("report-problem-picker")));
    // Choosing entry 4 closes the picker and makes that entry the selected title.
    ASSERT_TRUE(fixture.click(QStringLiteral("problemType4")));
    ASSERT_TRUE(waitUntil([&] { return number(fixture, QStringLiteral("problemTypePicker"), "height") == 33; }));
    EXPECT_EQ(text(fixture, QStringLiteral("selectedProblemTitle")), QStringLiteral("Login or authentication problem"));

    // Only field 0 is held to the minimum: four characters fail there, while three spaces in field
    // 3 pass.
    typeInto(fixture, QStringLiteral("reportField0"), QStringLiteral("abcd"));
    typeInto(fixture, QStringLiteral("reportField1"), QStringLiteral("none"));
    typeInto(fixture, QStringLiteral("reportField2"), QStringLiteral("Cairo"));
    typeInto(fixture, QStringLiteral("reportField3"), QStringLiteral("   "));
    // With every field filled, submit is at full opacity before any validation has run.
    EXPECT_EQ(number(fixture, QStringLiteral("reportSubmit"), "opacity"), 1.0);
    // The click validates instead of sending. The error shows under field 0 alone, submit dims and
    // disables, and the reports endpoint receives nothing.
    ASSERT_TRUE(fixture.click(QStringLiteral("reportSubmit")));
    for (int field = 0; field < 4; ++field)
        EXPECT_EQ(isShown(fixture, QStringLiteral("reportFieldError%1").arg(field)), field == 0) << field;
    EXPECT_EQ(text(fixture, QStringLiteral("reportFieldError0")), R::string().localizable().min_5_characters().text());
    EXPECT_EQ(number(fixture, QStringLiteral("reportSubmit"), "opacity"), 0.5);
    EXPECT_FALSE(fixture.item(QStringLiteral("reportSubmit"))->isEnabled());
    EXPECT_TRUE(fixture.save(QStringLiteral("report-problem-invalid")));
    EXPECT_TRUE(sim->requests(reports).isEmpty());
}

TEST_P(SupportLooks, TheSuggestionAndTheDeletionShowTheirForms)
{
    ViewFixture fixture(GetParam().options);
    ASSERT_TRUE(show(fixture, DeleteMyAccountBuilder(*context, fixture.loader()).build()));
    // The title ends with the user name wrapped in an underline tag.
    EXPECT_TRUE(text(fixture, QStringLiteral("deletionTitle")).endsWith(QStringLiteral("<u>user@example.com</u>")));
    EXPECT_TRUE(fixture.save(QStringLiteral("delete-my-account")));
    // Any picture the check lists fails the test.
    EXPECT_EQ(oversizedPictures(fixture.window()), QStringList());

    // A second fixture shows the suggestion form in its own window, with the same look.
    ViewFixture suggestion(GetParam().options);
    ASSERT_TRUE(show(suggestion, SuggestNewFeatureBuilder(*context, suggestion.loader()).build()));
    EXPECT_EQ(number(suggestion, QStringLiteral("suggestionSubmit"), "opacity"), 0.5);
    // Four characters are one short, so the click shows the error instead of sending.
    typeInto(suggestion, QStringLiteral("suggestionText"), QStringLiteral("abcd"));
    ASSERT_TRUE(suggestion.click(QStringLiteral("suggestionSubmit")));
    EXPECT_TRUE(isShown(suggestion, QStringLiteral("suggestionError")));
    EXPECT_TRUE(suggestion.save(QStringLiteral("suggest-new-feature-invalid")));
}

INSTANTIATE_TEST_SUITE_P(Support, SupportLooks, looks, lookName);

TEST_F(SupportViews, TheHubOffersNoDeletionWhileSignedOut)
{
    // Signed out before the hub is built, so it starts with two rows.
    authService->setAuthorized(false);
    ViewFixture fixture;
    ASSERT_TRUE(show(fixture, ContactUsBuilder(*context, fixture.loader(), clock).build()));
    EXPECT_TRUE(isShown(fixture, QStringLiteral("flowRow1")));
    // With two rows, the separator under row 1 is hidden and the deletion row is not created at
    // all.
    EXPECT_FALSE(isShown(fixture, QStringLiteral("flowSeparator1")));
    EXPECT_EQ(fixture.item(QStringLiteral("flowRow2")), nullptr);
    // Signing in adds the third row to the screen already shown.
    authService->setAuthorized(true);
    EXPECT_TRUE(waitUntil([&] { return isShown(fixture, QStringLiteral("flowRow2")); }));
}

TEST_F(SupportViews, AReportTheServiceTookEndsOnTheResultWithTheTypesKey)
{
    // A tall window so the open picker fits.
    ViewFixture fixture({.size = {900, 960}});
    ASSERT_TRUE(show(fixture, ReportProblemBuilder(*context, fixture.loader()).build()));
    ASSERT_TRUE(fixture.click(QStringLiteral("problemTypeHeader")));
    ASSERT_TRUE(waitUntil([&] { return number(fixture, QStringLiteral("problemTypePicker"), "height") == 297; }));
    // Entry 5's key, cant_login, must appear in the request body.
    ASSERT_TRUE(fixture.click(QStringLiteral("problemType5")));
    ASSERT_TRUE(waitUntil([&] { return number(fixture, QStringLiteral("problemTypePicker"), "height") == 33; }));
    typeInto(fixture, QStringLiteral("reportField0"), QStringLiteral("It stops"));
    typeInto(fixture, QStringLiteral("reportField1"), QStringLiteral("E42"));
    typeInto(fixture, QStringLiteral("reportField2"), QStringLiteral("Oslo"));
    typeInto(fixture, QStringLiteral("reportField3"), QStringLiteral("Fiber"));
    ASSERT_TRUE(fixture.click(QStringLiteral("sendLogsSwitch")));  // changes nothing in the report

    // A 500 from the reports endpoint must end in the failed-to-send alert, with nothing pushed.
    sim->setFault(reports, FaultPlan{.status = 500});
    ASSERT_TRUE(fixture.click(QStringLiteral("reportSubmit")));
    ASSERT_TRUE(alertShown(fixture));
    EXPECT_EQ(text(fixture, QStringLiteral("routerAlertMessage")),
              R::string().localizable().failed_to_send_report().text());
    EXPECT_TRUE(navigation.stack().isEmpty()) << "a failure never shows as success";
    // The alert is dismissed and the faults are cleared before the same, unchanged form is
    // submitted again.
    ASSERT_TRUE(fixture.click(QStringLiteral("routerAlertButton")));
    ASSERT_TRUE(waitUntil([&] { return !isShown(fixture, QStringLiteral("routerAlertMessage")); }));
    sim->clearFaults();

    ASSERT_TRUE(fixture.click(QStringLiteral("reportSubmit")));
    // Success pushes exactly one screen: the feedback result.
    ASSERT_TRUE(waitUntil([&] { return navigation.stack().size() == 1; }));
    const auto requests = sim->requests(reports);
    // The body carries the selected type's key, not its title, and the description exactly as
    // typed.
    EXPECT_TRUE(requests.last().body.contains("cant_login"));
    EXPECT_TRUE(requests.last().body.contains("It stops"));
    EXPECT_EQ(navigation.stack().first()->property("viewModel").value<QObject *>()->property("title").toString(),
              R::string().localizable().contact_us_result_feedback_title().text());
}

TEST_F(SupportViews, ASuggestionIsSentOnlyOnceValidAndAFailureStaysOnTheForm)
{
    ViewFixture fixture;
    ASSERT_TRUE(show(fixture, SuggestNewFeatureBuilder(*context, fixture.loader()).build()));
    // After abcd fails, the button stays disabled until the text changes.
    typeInto(fixture, QStringLiteral("suggestionText"), QStringLiteral("abcd"));
    ASSERT_TRUE(fixture.click(QStringLiteral("suggestionSubmit")));
    EXPECT_FALSE(fixture.item(QStringLiteral("suggestionSubmit"))->isEnabled());
    // A fifth character makes the text valid and hides the error without another submit.
    fixture.type(QStringLiteral("e"));
    EXPECT_FALSE(isShown(fixture, QStringLiteral("suggestionError")));
    // With the anonymous switch on, the request must carry `fallback` in place of the user's
    // email.
    ASSERT_TRUE(fixture.click(QStringLiteral("anonymousSwitch")));

    // Close drops the connection without an answer. That must also raise an alert and push
    // nothing.
    sim->setFault(suggestions, FaultPlan{.action = FaultPlan::Action::Close});
    ASSERT_TRUE(fixture.click(QStringLiteral("suggestionSubmit")));
    ASSERT_TRUE(alertShown(fixture));
    EXPECT_TRUE(navigation.stack().isEmpty()) << "a failure never shows as success";
    ASSERT_TRUE(fixture.click(QStringLiteral("routerAlertButton")));
    sim->clearFaults();

    ASSERT_TRUE(fixture.click(QStringLiteral("suggestionSubmit")));
    ASSERT_TRUE(waitUntil([&] { return navigation.stack().size() == 1; }));
    const auto requests = sim->requests(suggestions);
    ASSERT_FALSE(requests.isEmpty());
    // Parses the last request body as a JSON object.
    const QJsonObject body = QJsonDocument::fromJson(requests.last().body).object();
    EXPECT_EQ(body.value("email").toString(), fallback) << "sent anonymously";
    EXPECT_EQ(body.value("message").toString(), QStringLiteral("abcde"));
}

TEST_F(SupportViews, ADeletionDimsItsButtonAndEndsOnTheResultOnlyWhenTheServiceTookItAndCancelPops)
{
    // A name containing markup checks that the title escapes it.
    authService->setUserName(QStringLiteral("<b>user</b>@example.com"));
    ViewFixture fixture;
    ASSERT_TRUE(show(fixture, DeleteMyAccountBuilder(*context, fixture.loader()).build()));
    EXPECT_TRUE(text(fixture, QStringLiteral("deletionTitle"))
                    .endsWith(QStringLiteral("<u>&lt;b&gt;user&lt;/b&gt;@example.com</u>")))
        << "the user name is underlined and shown as typed, never read as markup";
    // While the request runs, confirm dims to 0.5 and is disabled, so the deletion cannot be sent
    // twice.
    ASSERT_TRUE(fixture.click(QStringLiteral("deletionConfirm")));
    EXPECT_EQ(number(fixture, QStringLiteral("deletionConfirm"), "opacity"), 0.5);
    EXPECT_FALSE(fixture.item(QStringLiteral("deletionConfirm"))->isEnabled());
    ASSERT_TRUE(waitUntil([&] { return navigation.stack().size() == 1; }));
    EXPECT_EQ(navigation.stack().first()->property("viewModel").value<QObject *>()->property("title").toString(),
              R::string().localizable().contact_us_result_account_deleted_title().text());
    // Pops the result so the next failure shows as an empty stack.
    navigation.pop();

    // the service refuses a second request of the account with "success": false
    ASSERT_TRUE(fixture.click(QStringLiteral("deletionConfirm")));
    ASSERT_TRUE(alertShown(fixture));
    EXPECT_EQ(text(fixture, QStringLiteral("routerAlertMessage")),
              R::string().localizable().failed_to_delete_account().text());
    EXPECT_TRUE(navigation.stack().isEmpty()) << "a failure never shows as success";
    // After the failure, confirm is back at full opacity and usable.
    EXPECT_EQ(number(fixture, QStringLiteral("deletionConfirm"), "opacity"), 1.0);
    ASSERT_TRUE(fixture.click(QStringLiteral("routerAlertButton")));

    // A placeholder screen gives cancel something to pop; an empty stack afterwards proves it
    // popped.
    navigation.push(new QQuickItem);
    ASSERT_TRUE(fixture.click(QStringLiteral("deletionCancel")));
    EXPECT_TRUE(navigation.stack().isEmpty()) << "cancel pops the environment's stack";
}

} // namespace
