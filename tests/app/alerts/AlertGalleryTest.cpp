/*
 * Renders the alert screens in each combination of text direction and theme and saves them as
 * images. The card test lays out one card for each state from everyAlertState and waits for every
 * card to finish growing in before it saves. ToastScreen loads the toast gallery view bound to a
 * CustomAlertManager on a ManualClock, so toast phases advance only when a test moves the clock.
 * The toast tests raise alerts, advance past the opening animation, and then check what is drawn,
 * whether the open width keeps a message on one line, and that nothing is left once every toast
 * has expired.
 */
#include <QQuickItem>
#include <gtest/gtest.h>

#include "app/alerts/AlertState.h"
#include "app/alerts/CustomAlertManager.h"
#include "text/TextCatalog.h"
#include "tests/support/FindItem.h"
#include "tests/support/Harness.h"
#include "tests/support/ManualClock.h"
#include "tests/support/view/ViewFixture.h"

using namespace Qt::StringLiterals;

namespace {
// Parameterised on ViewOptions; the four instances at the end cover both languages in light and
// dark.
class AlertGallery : public testing::TestWithParam<ViewOptions>
{};

// Six states, one for each kind of in-window alert; the card test loops over exactly six cards.
QVariantList everyAlertState()
{
    // No button is ever pressed in the gallery, so every callback does nothing.
    const auto none = [] {};
    return {QVariant::fromValue(AlertState::autoConnect([](AutoConnectOption) {})),
            QVariant::fromValue(AlertState::autoConnectConfigurationChangeWarning(none, none)),
            QVariant::fromValue(AlertState::connectionError(u"The server could not be reached (code 503)."_s)),
            QVariant::fromValue(AlertState::autoConnectDisconnectWarning(none, none)),
            QVariant::fromValue(AlertState::autoConnectServerSwitchWarning(none, none)),
            QVariant::fromValue(AlertState::noInternet())};
}
// The main window's toast overlay over a screen, its toasts on a clock of the test's.
struct ToastScreen
{
    // Members initialise in declaration order (clock, toasts, fixture, shown), so the manager
    // exists before the view is loaded with a pointer to it.
    explicit ToastScreen(ViewOptions options)
        : fixture(withToastSize(options))
        , shown(fixture.show(fixture.loader().load(u"qrc:/testviews/alerts/views/ToastGallery.qml"_s,
                                                   ViewProperties().with(u"toasts"_s, &toasts)))
                != nullptr)
    {
    }
    // Returns references to three members so a test can unpack them with structured bindings; the
    // screen must outlive those bindings.
    auto parts() { return std::tie(fixture, clock, toasts); }
    static ViewOptions withToastSize(ViewOptions options)
    {
        // Overrides any size in the parameter with the toast view's smaller canvas.
        options.size = {768, 420};
        return options;
    }

    ManualClock clock;
    CustomAlertManager toasts{clock};
    ViewFixture fixture;
    // False when show returned null; every toast test asserts it before touching the view.
    bool shown;
};
} // namespace

// Renders the six in-window alert cards and the toasts of each type for review (VARNHOLD_SCREENSHOTS).
TEST_P(AlertGallery, RendersTheSixCards)
{
    ViewOptions options = GetParam();
    // Replaces the parameter's size with the larger canvas the card gallery needs.
    options.size = {1320, 900};
    ViewFixture fixture(options);
    ASSERT_NE(fixture.show(fixture.loader().load(u"qrc:/testviews/alerts/views/AlertGallery.qml"_s,
                                                 ViewProperties().with(u"states"_s, everyAlertState()))),
              nullptr);
    // Six, matching the number of states from everyAlertState.
    for (int card = 0; card < 6; ++card) {
        QQuickItem *view = fixture.item(u"galleryCard%1"_s.arg(card));
        ASSERT_NE(view, nullptr);
        QQuickItem *box = findItem(view, u"alertCardBox"_s);
        // Polling until the entry animation ends means the saved image shows settled cards, not
        // cards caught mid-growth.
        EXPECT_TRUE(waitUntil([&] { return box->scale() == 1 && box->opacity() == 1; }));  // grown in
    }
    EXPECT_TRUE(fixture.save(u"alerts"_s));
}

TEST_P(AlertGallery, RendersTheToastsOfEachType)
{
    ToastScreen screen(GetParam());
    ASSERT_TRUE(screen.shown);
    auto [fixture, clock, toasts] = screen.parts();
    const LocalizableTable texts = R::string().localizable();
    // Four toasts, one of each type; durations are in seconds, and the Info toast is the shorter
    // one.
    toasts.showAlert(CustomAlertType::Error, texts.error().text(), texts.failed_to_send_report().text(), 4);
    toasts.showAlert(CustomAlertType::Success, texts.copied().text(), texts.referral_step_invite_friend_description().text(), 4);
    toasts.showAlert(CustomAlertType::Info, texts.unauthorized().text(), texts.you_didnt_login().text(), 2);
    toasts.showAlert(CustomAlertType::Warning, texts.attention().text(), texts.referral_description().text(), 4);
    // On the manual clock, 300 ms brings every toast to its expanding phase, so the saved image
    // shows them open.
    clock.advance(300ms);
    EXPECT_TRUE(fixture.save(u"toasts"_s));
    ASSERT_NE(fixture.item(u"toast"_s), nullptr);
    // 300 + 4700 = 5000 ms; a 4 s toast is removed at 4000 + 700 = 4700 ms and the 2 s one sooner,
    // so by then every toast is gone.
    clock.advance(4700ms);  // all gone, and nothing is left behind on screen
    EXPECT_EQ(fixture.item(u"toast"_s), nullptr);
}

// The pill is as wide as its longest text on one line: a message that fits never wraps its last word.
TEST_P(AlertGallery, AMessageThatFitsTheOpenToastStaysOnOneLine)
{
    ToastScreen screen(GetParam());
    ASSERT_TRUE(screen.shown);
    auto [fixture, clock, toasts] = screen.parts();
    const LocalizableTable texts = R::string().localizable();
    toasts.showAlert(CustomAlertType::Error, texts.error().text(), texts.failed_to_send_report().text(), 4);
    clock.advance(300ms);
    QQuickItem *toast = nullptr;
    // The pill item is named toast; its parent holds the openness and width properties, and
    // openness reaches 1 when the open animation ends.
    ASSERT_TRUE(waitUntil([&] {
        QQuickItem *pill = fixture.item(u"toast"_s);
        toast = pill ? pill->parentItem() : nullptr;
        return toast && toast->property("openness").toReal() == 1;
    }));
    // If the open width were capped at the maximum, wrapping would be expected, so the test first
    // establishes that the message fits.
    ASSERT_LT(toast->property("openWidth").toReal(), toast->property("maximumWidth").toReal()) << "the message fits";
    EXPECT_EQ(findItem(toast, u"toastMessage"_s)->property("lineCount").toInt(), 1);
}

// Each option set's suffix names its test, with hyphens turned into underscores because test names
// allow only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Gallery, AlertGallery, testing::Values(
    ViewOptions{.arabic = false, .dark = false}, ViewOptions{.arabic = false, .dark = true},
    ViewOptions{.arabic = true, .dark = false}, ViewOptions{.arabic = true, .dark = true}),
    [](const auto &info) { return info.param.suffix().replace(u'-', u'_').toStdString(); });
