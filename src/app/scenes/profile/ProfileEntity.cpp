/*
 * Supplies the localised titles and descriptions for the profile's pages, control-panel rows and
 * referral steps, and their fixed orderings. It also builds the overview's account cards and
 * converts the core's statistics records into the profile's week structure. Each text switch ends
 * its last case with break, and one shared return after the switch serves that case.
 */
#include "app/scenes/profile/ProfileEntity.h"

#include <QtNumeric>
#include <limits>
#include <numeric>

#include "text/TextCatalog.h"

namespace ProfileEntity {

QString title(ProfileViewTab tab)
{
    const auto texts = R::string().localizable();
    switch (tab) {
    case ProfileViewTab::overview:
        return texts.overview().text();
    case ProfileViewTab::referrals:
        return texts.refer_a_friend().text();
    case ProfileViewTab::signInPrompt:
        // Breaking out instead of returning lets the return below also serve any value outside the
        // enum, so the function always yields text.
        break;
    }
    return texts.sign_in_to_access().text();
}

const QList<ProfileViewTab> &allProfileViewTabs()
{
    // Listed in declaration order, so an index into this list equals the enum's integer value. The
    // view model bounds an incoming page number by this list's size.
    static const QList<ProfileViewTab> all{ProfileViewTab::overview, ProfileViewTab::referrals,
                                           ProfileViewTab::signInPrompt};
    return all;
}

QString title(ControlPanelBtns button)
{
    const auto texts = R::string().localizable();
    switch (button) {
    case ControlPanelBtns::settings:
        return texts.settings().text();
    case ControlPanelBtns::helpCenter:
        return texts.help_center().text();
    case ControlPanelBtns::multifactor:
        return QStringLiteral("2-Factor Authentication");
    case ControlPanelBtns::contuctus:
        // As above: contact us and any unknown value share the final return.
        break;
    }
    return texts.contact_us().text();
}

QString title(ReferFriendStep step)
{
    const auto texts = R::string().localizable();
    switch (step) {
    case ReferFriendStep::first:
        return texts.referral_step_invite_friend_title().text();
    case ReferFriendStep::second:
        return texts.referral_step_wait_for_subscription_title().text();
    case ReferFriendStep::third:
        // The third step and any unknown value fall through to the enjoy-rewards title.
        break;
    }
    return texts.referral_step_enjoy_rewards_title().text();
}

QString description(ReferFriendStep step)
{
    const auto texts = R::string().localizable();
    switch (step) {
    case ReferFriendStep::first:
        return texts.referral_step_invite_friend_description().text();
    case ReferFriendStep::second:
        return texts.referral_step_wait_for_subscription_description().text();
    case ReferFriendStep::third:
        break;
    }
    return texts.referral_step_enjoy_rewards_description().text();
}

const QList<ReferFriendStep> &allReferFriendSteps()
{
    static const QList<ReferFriendStep> all{ReferFriendStep::first, ReferFriendStep::second, ReferFriendStep::third};
    return all;
}

const AccountInfoCardData &AccountInfoCardData::initialEmailCard()
{
    // The subtitle is empty text rather than absent, so the card still counts as present when
    // ProfileState picks its e-mail card.
    static const AccountInfoCardData card = emailCard(QString());
    return card;
}

const AccountInfoCardData &AccountInfoCardData::initialStatisticsCard()
{
    // Shows a fixed one-character usage text until statistics arrive and the view model puts a
    // fresh statisticsCard in its place.
    static const AccountInfoCardData card = statisticsCard(QStringLiteral("\u2014"));
    return card;
}

AccountInfoCardData AccountInfoCardData::emailCard(const QString &email)
{
    // ProfileState tells the e-mail card from the usage card by this icon name, and by "clock"
    // below, so renaming either icon breaks that picking.
    return {QStringLiteral("person.fill"), R::string().localizable().contact_information().text(),
            SubtitleType::text(email)};
}

AccountInfoCardData AccountInfoCardData::statisticsCard(const QString &usage)
{
    return {QStringLiteral("clock"), R::string().localizable().last_7_days_usage().text(), SubtitleType::text(usage)};
}

DailyStatistic DailyStatistic::from(const DailyStatisticModel &model)
{
    // The fields are read by name into DailyStatistic's order: day, downloaded, session time,
    // uploaded.
    return {model.day, model.downloadedBytes, model.sessionsTime, model.uploadedBytes};
}

StatisticsUI StatisticsUI::from(const StatisticsModel &model)
{
    // The reported week total is copied as is; the daily list starts empty and is filled in the
    // order received.
    StatisticsUI week{model.lastWeekSessionTime, {}};
    for (const DailyStatisticModel &day : model.lastWeekDaily)
        week.weeklyStatistics.append(DailyStatistic::from(day));
    return week;
}

qint64 StatisticsUI::summedSessionsTime() const
{
    // the days come from the service: a sum past 64 bits stays at the largest value, never wraps
    return std::accumulate(weeklyStatistics.cbegin(), weeklyStatistics.cend(), qint64(0),
                           [](qint64 sum, const DailyStatistic &day) {
                               qint64 next = 0;
                               // qAddOverflow returns true on overflow, which can only happen in
                               // the direction of the day's sign. A positive day therefore clamps
                               // to the maximum and a negative one to the minimum. Example: sum =
                               // max − 10 and day = 20 gives max. A later day of −5 then brings it
                               // to max − 5.
                               if (qAddOverflow(sum, day.sessionsTime, &next))
                                   return day.sessionsTime > 0 ? std::numeric_limits<qint64>::max()
                                                               : std::numeric_limits<qint64>::min();
                               return next;
                           });
}

} // namespace ProfileEntity
