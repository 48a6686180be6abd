#pragma once

#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "core/model/StatisticsRecords.h"

// The value types of the profile tab: its pages, the overview's cards and control-panel rows, the
// referral steps and the week's usage. Titles are looked up anew at every call, in the current
// language.
namespace ProfileEntity {

enum class ProfileViewTab { overview, referrals, signInPrompt };
QString title(ProfileViewTab tab);
const QList<ProfileViewTab> &allProfileViewTabs();

enum class ControlPanelBtns { settings, helpCenter, multifactor, contuctus };
// The multifactor row reads "2-Factor Authentication" in every language.
QString title(ControlPanelBtns button);

enum class ReferFriendStep { first, second, third };
QString title(ReferFriendStep step);
QString description(ReferFriendStep step);
const QList<ReferFriendStep> &allReferFriendSteps();

// One card of the account overview.
struct AccountInfoCardData
{
    Q_GADGET
    QML_VALUE_TYPE(accountInfoCard)
    Q_PROPERTY(QString icon MEMBER icon)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString subtitle READ subtitleText)
public:
    // The card's second line; its one form is text(title:).
    struct SubtitleType
    {
        QString title;

        static SubtitleType text(QString title) { return {std::move(title)}; }
        bool operator==(const SubtitleType &) const = default;
    };

    QString icon;  // a symbol name: "person.fill", "clock"
    QString title;
    SubtitleType subtitle;

    QString subtitleText() const { return subtitle.title; }
    bool operator==(const AccountInfoCardData &) const = default;

    // Built once, at the first use, in the language then current; they do not follow a later change.
    static const AccountInfoCardData &initialEmailCard();
    static const AccountInfoCardData &initialStatisticsCard();
    // Built anew at each call.
    static AccountInfoCardData emailCard(const QString &email);
    static AccountInfoCardData statisticsCard(const QString &usage);
};

// One day of usage, field by field from the core's entry.
struct DailyStatistic
{
    QString day;
    qint64 downloadedBytes = 0;
    qint64 sessionsTime = 0;  // seconds
    qint64 uploadedBytes = 0;

    static DailyStatistic from(const DailyStatisticModel &model);
    bool operator==(const DailyStatistic &) const = default;
};

// The week's usage as the profile keeps it; the entries in the order received.
struct StatisticsUI
{
    qint64 lastWeekSessionTime = 0;
    QList<DailyStatistic> weeklyStatistics;

    static StatisticsUI from(const StatisticsModel &model);
    // The card shows the sum of the days, whatever the reported week total says.
    qint64 summedSessionsTime() const;
    bool operator==(const StatisticsUI &) const = default;
};

} // namespace ProfileEntity
