#include "app/scenes/profile/ProfileState.h"

#include <QColor>
#include <QVariantMap>

#include "app/scenes/profile/OverViewAction.h"

using namespace ProfileEntity;

namespace {

// The control panel's look per row: symbol, then icon background and tint, dark and light.
struct ControlPanelLook
{
    const char *symbol;
    const char *backgroundDark;
    const char *backgroundLight;
    const char *tintDark;
    const char *tintLight;
};

ControlPanelLook lookOf(ControlPanelBtns button)
{
    switch (button) {
    case ControlPanelBtns::settings:
        return {"gearshape", nullptr, nullptr, nullptr, nullptr};  // the catalog's "handle" and "primaryText"
    case ControlPanelBtns::helpCenter:
        return {"questionmark.bubble", "#2F6F86", "#D3F0FA", "#39C5F4", "#4092AD"};
    case ControlPanelBtns::multifactor:
        return {"checkmark.rectangle.stack", "#245236", "#E5F8E7", "#83C088", "#60B266"};
    case ControlPanelBtns::contuctus:
        break;
    }
    return {"text.bubble", "#5E4B8B", "#F3E7F6", "#BA95DF", "#9C7ABE"};
}

// What a tap on the row asks for; the settings row asks for nothing.
std::optional<OverViewAction> actionOf(ControlPanelBtns button)
{
    switch (button) {
    case ControlPanelBtns::settings:
        return std::nullopt;
    case ControlPanelBtns::helpCenter:
        return OverViewAction::open(OverViewAction::ScreenToOpen::HelpCenter);
    case ControlPanelBtns::multifactor:
        return OverViewAction::open(OverViewAction::ScreenToOpen::Multifactor);
    case ControlPanelBtns::contuctus:
        break;
    }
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

QVariant colorOrNone(const char *hex)
{
    return hex ? QVariant(QColor(QLatin1String(hex))) : QVariant();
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
    for (const auto &card : {userInfoCard, statisticInfoCard}) {
        if (card && card->icon == QLatin1String("person.fill"))
            return card;
    }
    return std::nullopt;
}

std::optional<ProfileState::Card> ProfileState::pickedUsageCard() const
{
    for (const auto &card : {userInfoCard, statisticInfoCard}) {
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
        rows.append(QVariantMap{
            {QStringLiteral("title"), title(button)},
            {QStringLiteral("symbol"), QLatin1String(look.symbol)},
            {QStringLiteral("showsState"), button == ControlPanelBtns::multifactor},
            {QStringLiteral("iconBackgroundDark"), colorOrNone(look.backgroundDark)},
            {QStringLiteral("iconBackgroundLight"), colorOrNone(look.backgroundLight)},
            {QStringLiteral("iconTintDark"), colorOrNone(look.tintDark)},
            {QStringLiteral("iconTintLight"), colorOrNone(look.tintLight)},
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
    const auto row = [this](ProfileViewTab tab, const char *icon, const char *background) {
        return QVariantMap{{QStringLiteral("tab"), int(tab)},
                           {QStringLiteral("title"), title(tab)},
                           {QStringLiteral("icon"), QLatin1String(icon)},
                           {QStringLiteral("iconBackground"), QColor(QLatin1String(background))},
                           {QStringLiteral("isSelected"), selectedTab == tab}};
    };
    return {row(ProfileViewTab::overview, "person", "#35A7FF"), row(ProfileViewTab::referrals, "megaphone", "#5DD77C")};
}
