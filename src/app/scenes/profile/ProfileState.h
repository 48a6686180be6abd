#pragma once

#include <QList>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include "app/scenes/profile/ProfileEntity.h"

// What the profile tab shows: the account, its cards, the control panel and the sidebar's pages.
struct ProfileState
{
    Q_GADGET
    QML_VALUE_TYPE(profileState)
    Q_PROPERTY(bool isLoggedIn MEMBER isLoggedIn)
    Q_PROPERTY(QString userName MEMBER userName)
    // The link, or "" for none.
    Q_PROPERTY(QString referalLink READ referalLinkText)
    Q_PROPERTY(bool isMultifactorEnabled MEMBER isMultifactorEnabled)
    Q_PROPERTY(int selectedTab READ selectedTabValue)
    // The refer-a-friend page is shown; any other tab shows the overview.
    Q_PROPERTY(bool showsReferrals READ showsReferrals)
    // The overview's cards, picked from userInfoCard and statisticInfoCard.
    Q_PROPERTY(bool hasEmailCard READ hasEmailCard)
    Q_PROPERTY(ProfileEntity::AccountInfoCardData emailCard READ emailCard)
    Q_PROPERTY(bool hasUsageCard READ hasUsageCard)
    Q_PROPERTY(ProfileEntity::AccountInfoCardData usageCard READ usageCard)
    // The control panel as shown: {title, symbol, showsState, iconBackground, iconTint, action} per row, the
    // colours as palette roles.
    Q_PROPERTY(QVariantList controlRows READ controlRows)
    // {title, description, icon} per step.
    Q_PROPERTY(QVariantList referralSteps READ referralSteps)
    // The signed-in sidebar's pages: {tab, title, icon, iconBackground (a palette role), isSelected}.
    Q_PROPERTY(QVariantList sidebarTabs READ sidebarTabs)
public:
    using Card = ProfileEntity::AccountInfoCardData;

    bool isLoggedIn = false;
    QString userName;
    std::optional<QString> referalLink;  // never the empty text
    bool isMultifactorEnabled = false;
    std::optional<Card> userInfoCard = Card::initialEmailCard();
    std::optional<Card> statisticInfoCard = Card::initialStatisticsCard();
    std::optional<ProfileEntity::StatisticsUI> statisticData;
    ProfileEntity::ProfileViewTab selectedTab = ProfileEntity::ProfileViewTab::signInPrompt;
    QList<ProfileEntity::ControlPanelBtns> controlButtons{ProfileEntity::ControlPanelBtns::helpCenter,
                                                          ProfileEntity::ControlPanelBtns::multifactor,
                                                          ProfileEntity::ControlPanelBtns::contuctus};
    QList<ProfileEntity::ReferFriendStep> referralProgramSteps = ProfileEntity::allReferFriendSteps();

    // Signed in, controlButtons; signed out, help centre and contact us only.
    QList<ProfileEntity::ControlPanelBtns> displayedControlButtons() const;
    // The e-mail card is the first card with the icon "person.fill", the usage card the first with
    // "clock" or "chart.bar.xaxis.ascending"; absent cards are skipped.
    std::optional<Card> pickedEmailCard() const;
    std::optional<Card> pickedUsageCard() const;
    QVariantList controlRows() const;
    QVariantList referralSteps() const;
    QVariantList sidebarTabs() const;

    bool operator==(const ProfileState &) const = default;

private:
    QString referalLinkText() const { return referalLink.value_or(QString()); }
    int selectedTabValue() const { return int(selectedTab); }
    bool showsReferrals() const { return selectedTab == ProfileEntity::ProfileViewTab::referrals; }
    bool hasEmailCard() const { return pickedEmailCard().has_value(); }
    Card emailCard() const { return pickedEmailCard().value_or(Card()); }
    bool hasUsageCard() const { return pickedUsageCard().has_value(); }
    Card usageCard() const { return pickedUsageCard().value_or(Card()); }
};
