/*
 * Derives the view-ready lists QML binds to from the profile state: control-panel rows with their
 * look and tap action, referral steps with icons, and sidebar page rows. It also picks the e-mail
 * and usage cards from the two card slots. The look, action and icon tables are switches keyed by
 * enum, each with a shared return for the last value. Rows are rebuilt as maps of plain values on
 * every property read.
 */
#include "app/scenes/profile/ProfileState.h"

#include <QVariantMap>

#include "app/scenes/profile/OverViewAction.h"

using namespace ProfileEntity;

namespace {

// The control panel's look per row: symbol, then the palette's roles of its icon background and tint.
struct ControlPanelLook
{
    // Pointers to string literals, so a look can be returned by value with nothing to own or free.
    const char *symbol;
    const char *background;
    const char *tint;
};

ControlPanelLook lookOf(ControlPanelBtns button)
{
    switch (button) {
    case ControlPanelBtns::settings:
        return {"gearshape", "handle", "primaryText"};
    case ControlPanelBtns::helpCenter:
        return {"questionmark.bubble", "helpCenterTile", "helpCenterSymbol"};
    case ControlPanelBtns::multifactor:
        return {"checkmark.rectangle.stack", "multifactorTile", "multifactorSymbol"};
    case ControlPanelBtns::contuctus:
        break;
    }
    // The contact-us row and any unknown value use this last look.
    return {"text.bubble", "contactUsTile", "contactUsSymbol"};
}

// What a tap on the row asks for; the settings row asks for nothing.
std::optional<OverViewAction> actionOf(ControlPanelBtns button)
{
    switch (button) {
    case ControlPanelBtns::settings:
        // The settings row has no action, so its map carries an invalid QVariant under "action".
        return std::nullopt;
    case ControlPanelBtns::helpCenter:
        return OverViewAction::open(OverViewAction::ScreenToOpen::HelpCenter);
    case ControlPanelBtns::multifactor:
        return OverViewAction::open(OverViewAction::ScreenToOpen::Multifactor);
    case ControlPanelBtns::contuctus:
        break;
    }
    // Contact us is its own kind, not an Open screen, so the view model routes it through the
    // router.
    return OverViewAction::of(OverViewAction::Kind::ContactUS);
}

QString stepIcon(ReferFriendStep step)
{
    switch (step) {
    case ReferFriendStep::first:
        return QStringLiteral("paperplane.circle.fill");
    case ReferFriendStep::second:
        return QStringLiteral("person.2.circle.fill");
    case ReferFriendStep::third:
        break;
    }
    return QStringLiteral("gift.circle.fill");
}

} // namespace

QList<ControlPanelBtns> ProfileState::displayedControlButtons() const
{
    if (isLoggedIn)
        return controlButtons;
    return {ControlPanelBtns::helpCenter, ControlPanelBtns::contuctus};
}

std::optional<ProfileState::Card> ProfileState::pickedEmailCard() const
{
    // Both slots are searched in the same order, so a usage card held in userInfoCard is still
    // found: the icon decides, not the slot.
    for (const auto &card : {userInfoCard, statisticInfoCard}) {
        if (card && card->icon == QLatin1String("person.fill"))
            return card;
    }
    return std::nullopt;
}

std::optional<ProfileState::Card> ProfileState::pickedUsageCard() const
{
    for (const auto &card : {userInfoCard, statisticInfoCard}) {
        // Either icon name counts as a usage card, and the first match wins.
        if (card && (card->icon == QLatin1String("clock") || card->icon == QLatin1String("chart.bar.xaxis.ascending")))
            return card;
    }
    return std::nullopt;
}

QVariantList ProfileState::controlRows() const
{
    QVariantList rows;
    for (const ControlPanelBtns button : displayedControlButtons()) {
        const ControlPanelLook look = lookOf(button);
        const auto action = actionOf(button);
        // The action is serialised with toVariant so that QML can hand it back to dispatchAction,
        // where fromVariant parses it. showsState is true for the multifactor row alone.
        rows.append(QVariantMap{
            {QStringLiteral("title"), title(button)},
            {QStringLiteral("symbol"), QLatin1String(look.symbol)},
            {QStringLiteral("showsState"), button == ControlPanelBtns::multifactor},
            {QStringLiteral("iconBackground"), QLatin1String(look.background)},
            {QStringLiteral("iconTint"), QLatin1String(look.tint)},
            {QStringLiteral("action"), action ? action->toVariant() : QVariant()},
        });
    }
    return rows;
}

QVariantList ProfileState::referralSteps() const
{
    QVariantList steps;
    for (const ReferFriendStep step : referralProgramSteps) {
        steps.append(QVariantMap{{QStringLiteral("title"), title(step)},
                                 {QStringLiteral("description"), description(step)},
                                 {QStringLiteral("icon"), stepIcon(step)}});
    }
    return steps;
}

QVariantList ProfileState::sidebarTabs() const
{
    // The lambda captures this only to compare selectedTab for the isSelected flag.
    const auto row = [this](ProfileViewTab tab, const char *icon, const char *backgroundRole) {
        return QVariantMap{{QStringLiteral("tab"), int(tab)},
                           {QStringLiteral("title"), title(tab)},
                           {QStringLiteral("icon"), QLatin1String(icon)},
                           {QStringLiteral("iconBackground"), QLatin1String(backgroundRole)},
                           {QStringLiteral("isSelected"), selectedTab == tab}};
    };
    // The sign-in prompt has no row, so while it is the selected tab neither row is marked
    // selected.
    return {row(ProfileViewTab::overview, "person", "overviewTabTile"),
            row(ProfileViewTab::referrals, "megaphone", "referralsTabTile")};
}
