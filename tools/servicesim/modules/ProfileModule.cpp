/*
 * Answers the account's profile queries with fixed or generated data. These are a fixed location
 * with the sim's public address, a referral link derived from the user id, and seven days of
 * synthetic statistics unless a test has stored its own under the statistics knob. Every route
 * here except the referral link needs a valid access token.
 */
#include <QDate>
#include <QJsonArray>
#include <QJsonObject>

#include "tools/servicesim/core/ServiceSim.h"
#include "tools/servicesim/modules/Modules.h"
#include "tools/servicesim/modules/SimKnobs.h"
#include "tools/servicesim/modules/SimLocations.h"
#include "tools/servicesim/modules/SimTokens.h"

// The public address, the account state, the referral link and the week's statistics.
namespace {

// Uses the first eight characters of the user id, or fewer if the id is shorter.
QString referralLink(const SimTokens::Account &account)
{
    return QStringLiteral("https://varnhold.test/r/") + account.userId.left(8);
}

// Seven days ending today; byte counts come as text, as the service sends numbers beyond 2^53 that way.
QJsonObject weekStatistics()
{
    QJsonArray days;
    qint64 total = 0;
    qint64 longest = 0;
    const QDate today = QDate::currentDate();
    // Goes from the oldest day to today. back 6 gives 8004 % 7200 = 804 seconds, back 5 gives
    // 6770, down to 600 for today, for a total of 22914 and a longest of 6770.
    for (int back = 6; back >= 0; --back) {
        const qint64 seconds = (back * 1234 + 600) % 7200;
        total += seconds;
        longest = std::max(longest, seconds);
        days.append(QJsonObject{{QStringLiteral("day"), today.addDays(-back).toString(Qt::ISODate)},
                                {QStringLiteral("downloaded_bytes"), QString::number(seconds * 250'000)},
                                {QStringLiteral("sessions_time"), seconds},
                                {QStringLiteral("uploaded_bytes"), seconds * 40'000}});
    }
    return {{QStringLiteral("last_week_daily"), days},
            {QStringLiteral("last_week_session_time"), total},
            {QStringLiteral("longest_session_time"), longest}};
}

void installProfile(ServiceSim &sim)
{
    sim.route("GET", QStringLiteral("/v1/my-ip"),
              requireAccessToken(sim, [&sim](const SimRequest &, const SimTokens::Account &) {
                  return SimReply::envelope(QJsonObject{{QStringLiteral("ip"), publicAddress(sim)}}, QStringLiteral("OK"));
              }));

    sim.route("GET", QStringLiteral("/v1/state"),
              requireAccessToken(sim, [&sim](const SimRequest &, const SimTokens::Account &account) {
                  // Location and coordinates are fixed; only the address and the account fields
                  // vary per request.
                  const QJsonObject data{
                      {QStringLiteral("city"), QStringLiteral("Frankfurt")},
                      {QStringLiteral("country"), QStringLiteral("Germany")},
                      {QStringLiteral("coordinates"),
                       QJsonObject{{QStringLiteral("lat"), 50.1109}, {QStringLiteral("lon"), 8.6821}}},
                      {QStringLiteral("ip"), publicAddress(sim)},
                      {QStringLiteral("referral_link"), referralLink(account)},
                      {QStringLiteral("is_2fa_enabled"), account.twoFactorEnabled},
                      {QStringLiteral("is_test"), account.isTest}};
                  return SimReply::envelope(data, QStringLiteral("State"));
              }));

    // Not a protected path: a request without a valid bearer gets the service's generic link.
    sim.route("GET", QStringLiteral("/v1/referral-link"), [&sim](const SimRequest &request) {
        // A missing or unknown bearer just yields no account here, not an error reply.
        const auto account = SimTokens::of(sim).accountForAccessToken(bearerToken(request));
        const QString link = account ? referralLink(*account) : QStringLiteral("https://varnhold.test/r/");
        return SimReply::envelope(QJsonObject{{QStringLiteral("referralLink"), link}}, QStringLiteral("Referral link"));
    });

    sim.route("GET", QStringLiteral("/v1/statistics"),
              requireAccessToken(sim, [&sim](const SimRequest &, const SimTokens::Account &) {
                  // A stored value replaces the generated week as a whole; when none is stored,
                  // the week is rebuilt from today's date on each request.
                  const QVariant override = sim.state().value(SimKnobs::statistics);
                  return SimReply::envelope(override.isValid() ? override.toJsonObject() : weekStatistics(),
                                            QStringLiteral("Statistics"));
              }));
}

} // namespace

VARNHOLD_SIM_MODULE(installProfile);
