/*
 * Tests AppearanceService, which reads a raw integer from settings, stores and announces a newly
 * set option at once, and applies the matching window appearance only when the event loop runs.
 * RecordingWindow records every appearance it is asked to apply.
 */
#include <gtest/gtest.h>

#include "core/appearance/AppearanceService.h"
#include "tests/support/Harness.h"
#include "tests/support/SettingsFile.h"

namespace {

using Appearance = WindowAppearanceProtocol::Appearance;

class RecordingWindow final : public WindowAppearanceProtocol
{
public:
    void applyToMainWindow(Appearance appearance) override { applied.append(appearance); }
    QList<Appearance> applied;
};

TEST(AppearanceServiceTest, BuildsWithTheStoredOption)
{
    // 0, 1 and 2 map to system, light and dark. Out-of-range values such as 7 or -1 fall back to
    // system.
    const std::pair<qint64, AppearanceOption> cases[] = {
        {0, AppearanceOption::system}, {1, AppearanceOption::light}, {2, AppearanceOption::dark},
        {7, AppearanceOption::system}, {-1, AppearanceOption::system},
    };
    for (const auto &[stored, option] : cases) {
        SCOPED_TRACE(stored);
        SettingsFile settings;
        settings.writeRaw(QStringLiteral("appearance"), stored);
        EXPECT_EQ(AppearanceService(settings.store()).currentAppearance(), option);
    }
}

TEST(AppearanceServiceTest, SetStoresAndSendsAtOnceAndAppliesLater)
{
    // Each option, its stored integer, and the window appearance applied for it.
    const std::tuple<AppearanceOption, qint64, Appearance> cases[] = {
        {AppearanceOption::system, 0, Appearance::vibrantLight},
        {AppearanceOption::light, 1, Appearance::aqua},
        {AppearanceOption::dark, 2, Appearance::darkAqua},
    };
    SettingsFile settings;
    // Starts at dark so the first case, system, is a real change.
    settings.writeRaw(QStringLiteral("appearance"), 2);
    RecordingWindow window;
    AppearanceService service(settings.store());
    service.setWindow(&window);
    QList<AppearanceOption> sent;
    QObject::connect(&service, &AppearanceServiceProtocol::currentAppearanceSent,
                     [&](AppearanceOption option) { sent.append(option); });
    for (const auto &[option, stored, applied] : cases) {
        SCOPED_TRACE(option.rawValue());
        window.applied.clear();
        service.setAppearance(option);
        EXPECT_EQ(settings.readRaw(QStringLiteral("appearance")).toLongLong(), stored);
        EXPECT_EQ(service.currentAppearance(), option);
        EXPECT_EQ(sent.last(), option);
        EXPECT_TRUE(window.applied.isEmpty()); // on the event loop, not in the call
        pumpEvents();
        EXPECT_EQ(window.applied, QList<Appearance>{applied});
    }
    service.setAppearance(AppearanceOption::dark);
    service.setAppearance(AppearanceOption::dark);
    // Three sends from the loop plus these two makes five, so repeating an option is not
    // suppressed.
    EXPECT_EQ(sent.size(), 5); // equal options are sent again
}

// No window is set, so the deferred apply runs with nothing to apply to, while storing and sending
// still happen.
TEST(AppearanceServiceTest, WithoutAWindowItStillStoresAndSends)
{
    SettingsFile settings;
    AppearanceService service(settings.store());
    int sent = 0;
    QObject::connect(&service, &AppearanceServiceProtocol::currentAppearanceSent, [&] { ++sent; });
    service.setAppearance(AppearanceOption::dark);
    pumpEvents();
    EXPECT_EQ(settings.store().appearance(), AppearanceOption::dark);
    EXPECT_EQ(sent, 1);
}

} // namespace
