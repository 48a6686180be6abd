/*
 * Checks three app utilities from the outside. The first is withLatestFrom, which pairs each value
 * one object emits with the latest value another object emitted. The second is the location
 * manager, which grants access for the authorizedAlways status alone and picks up a status change
 * only on a later event-loop turn. The third is the active-app tracker, which emits exactly one
 * optional identifier per activation, whatever the user info holds. Each parameterised suite names
 * its cases from their name field, so a failing case is reported by that word.
 */
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "app/utilities/ActiveAppTracker.h"
#include "app/utilities/LocationManager.h"
#include "app/utilities/WithLatestFrom.h"
#include "tests/support/Harness.h"

using namespace Qt::StringLiterals;

TEST(WithLatestFrom, PairsEachUpstreamValueWithTheOthersLatestFromItsFirstOn)
{
    QObject upstream;
    QObject other;
    QStringList pairs;
    // Only upstream's signal produces output; a change on other only replaces the remembered
    // latest value, and the callback gets the upstream value first.
    withLatestFrom<QString, QString>(&upstream, &QObject::objectNameChanged, &other, &QObject::objectNameChanged,
                                     &upstream, [&](const QString &value, const QString &latest) {
                                         pairs.append(value + u',' + latest);
                                     });
    upstream.setObjectName(u"a"_s);  // before any other value: dropped
    other.setObjectName(u"x"_s);
    upstream.setObjectName(u"b"_s);
    other.setObjectName(u"y"_s);  // alone: nothing
    upstream.setObjectName(u"c"_s);
    // Trace: a comes before any latest value and is dropped, b pairs with x, y only replaces x,
    // and c pairs with y, so exactly two pairs come out.
    EXPECT_EQ(pairs, (QStringList{u"b,x"_s, u"c,y"_s}));
}

namespace {
// An authorization source whose status the test sets; change() stores the new status before
// emitting authorizationChanged, so a listener that reads authorizationStatus() sees the new
// value.
class FakeAuthorization final : public LocationAuthorizationProtocol
{
public:
    explicit FakeAuthorization(LocationAuthorizationStatus status) : status(status) {}
    LocationAuthorizationStatus authorizationStatus() const override { return status; }
    void change(LocationAuthorizationStatus next)
    {
        status = next;
        emit authorizationChanged();
    }
    LocationAuthorizationStatus status;
};

// The name becomes the case's suffix in test output; granted is what accessGranted() must report
// for that status.
struct StatusCase
{
    const char *name;
    LocationAuthorizationStatus status;
    bool granted;
};

class LocationAccess : public testing::TestWithParam<StatusCase>
{};
} // namespace

TEST_P(LocationAccess, IsGrantedOnlyWhenAlwaysAuthorized)
{
    const StatusCase &c = GetParam();
    // A manager built on a fixed status reports the result at once, with no event-loop turn
    // needed.
    EXPECT_EQ(LocationManager(std::make_unique<FakeAuthorization>(c.status)).accessGranted(), c.granted);

    // a change is read on the next turn
    auto source = std::make_unique<FakeAuthorization>(LocationAuthorizationStatus::notDetermined);
    FakeAuthorization &changing = *source;
    LocationManager manager(std::move(source));
    // Right after the signal the manager still reports the result for notDetermined, which is
    // false even in the always case; the new status counts only after pumpEvents.
    changing.change(c.status);
    EXPECT_FALSE(manager.accessGranted());
    pumpEvents();
    EXPECT_EQ(manager.accessGranted(), c.granted);
}

// Only authorizedAlways grants access; authorizedWhenInUse is refused just like the three
// unauthorized statuses.
INSTANTIATE_TEST_SUITE_P(LocationManager, LocationAccess, testing::Values(
    StatusCase{"notDetermined", LocationAuthorizationStatus::notDetermined, false},
    StatusCase{"restricted", LocationAuthorizationStatus::restricted, false},
    StatusCase{"denied", LocationAuthorizationStatus::denied, false},
    StatusCase{"always", LocationAuthorizationStatus::authorizedAlways, true},
    StatusCase{"whenInUse", LocationAuthorizationStatus::authorizedWhenInUse, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(LocationManager, OnThisDesktopAccessIsNeverDetermined)
{
    // Neither the default-constructed manager nor the desktop authorization source grants
    // anything, and the desktop status stays notDetermined.
    EXPECT_FALSE(LocationManager().accessGranted());
    EXPECT_EQ(DesktopLocationAuthorization().authorizationStatus(), LocationAuthorizationStatus::notDetermined);
}

namespace {
// A userInfo of nullopt means the activation has no user info at all; sent is the optional
// identifier the tracker must emit.
struct ActivationCase
{
    const char *name;
    std::optional<QVariantMap> userInfo;
    std::optional<QString> sent;
};

class AppActivation : public testing::TestWithParam<ActivationCase>
{};

// Builds user info holding a single entry under the tracker's application key, so the cases differ
// only in the type and content of that value.
QVariantMap withApplication(QVariant application)
{
    return {{QString::fromLatin1(ActiveAppTracker::kApplicationKey), std::move(application)}};
}
} // namespace

TEST_P(AppActivation, SendsTheIdentifierOrNoneButAlwaysSends)
{
    ActiveAppTracker tracker;
    QSignalSpy sent(&tracker, &ActiveAppTracker::activeAppBundleIdPublisher);
    tracker.applicationDidActivate(GetParam().userInfo);
    // ASSERT rather than EXPECT, so the test stops before first() reads from an empty spy if no
    // signal came.
    ASSERT_EQ(sent.count(), 1);
    EXPECT_EQ(sent.first().first().value<std::optional<QString>>(), GetParam().sent);
}

// Only a RunningApplication that has an identifier yields one. An empty RunningApplication, a
// plain string under the key, a map without the key and missing user info all yield nullopt.
INSTANTIATE_TEST_SUITE_P(ActiveAppTracker, AppActivation, testing::Values(
    ActivationCase{"application", withApplication(QVariant::fromValue(RunningApplication{u"org.example.Editor"_s})),
                   u"org.example.Editor"_s},
    ActivationCase{"applicationWithoutIdentifier", withApplication(QVariant::fromValue(RunningApplication{})),
                   std::nullopt},
    ActivationCase{"anotherType", withApplication(u"org.example.Editor"_s), std::nullopt},
    ActivationCase{"noEntry", QVariantMap{{u"other"_s, 1}}, std::nullopt},
    ActivationCase{"noUserInfo", std::nullopt, std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });
