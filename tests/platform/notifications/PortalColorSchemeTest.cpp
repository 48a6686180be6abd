/*
 * Drives PortalColorScheme against FakeSettingsPortal on a private bus. The fake exports Read and
 * SettingChanged at the portal's object path under its service name. The tests check that the
 * first read arrives after construction and that only org.freedesktop.appearance/color-scheme
 * changes count. They also check that only an unsigned 1 means dark, and that with no portal the
 * scheme stays light. Each test is skipped without dbus-daemon.
 */
#include <QDBusVariant>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "platform/appearance/SystemColorScheme.h"
#include "tests/support/Harness.h"
#include "tests/support/PrivateBus.h"

namespace {
// The settings portal's one method and signal the colour scheme needs, answering as Debian 12's
// portal does: `Read` gives the value in a second variant.
class FakeSettingsPortal : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    // The value Read hands out. Tests set it before serving, since the scheme reads it when it is
    // made.
    QVariant colorScheme = QVariant::fromValue(uint(1));

    // Emits the change with the value wrapped once, unlike Read, which wraps it twice.
    void change(const QString &nameSpace, const QString &key, const QVariant &value)
    {
        emit SettingChanged(nameSpace, key, QDBusVariant(value));
    }

public slots:
    QDBusVariant Read(const QString &nameSpace, const QString &key)
    {
        if (nameSpace == QLatin1String("org.freedesktop.appearance") && key == QLatin1String("color-scheme"))
            return QDBusVariant(QVariant::fromValue(QDBusVariant(colorScheme)));
        // Any other key gets an empty string rather than a D-Bus error.
        return QDBusVariant(QVariant::fromValue(QDBusVariant(QString())));
    }

signals:
    void SettingChanged(const QString &nameSpace, const QString &key, const QDBusVariant &value);
};

class PortalColorSchemeTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!bus.isUp())
            GTEST_SKIP() << "no dbus-daemon";
        client = bus.connect(QStringLiteral("client"));
    }

    // The object is registered before the service name; the name is claimed only when the object
    // is in place.
    bool servePortal()
    {
        QDBusConnection service = bus.connect(QStringLiteral("portal"));
        return service.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal,
                                      QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals)
            && service.registerService(QStringLiteral("org.freedesktop.portal.Desktop"));
    }

    PrivateBus bus;
    FakeSettingsPortal portal;
    // Starts as a named connection that was never connected, and is replaced in SetUp.
    QDBusConnection client{QString()};
};
} // namespace

TEST_F(PortalColorSchemeTest, ReadsTheSchemeAtStartThenFollowsItsChanges)
{
    ASSERT_TRUE(servePortal());
    PortalColorScheme scheme(client);
    EXPECT_FALSE(scheme.prefersDark());  // light until the portal answers
    ASSERT_TRUE(waitUntil([&] { return scheme.prefersDark(); }));

    QSignalSpy changes(&scheme, &SystemColorSchemeProtocol::prefersDarkChanged);
    // 2 means light, so the first change flips the scheme from dark to light.
    portal.change(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"), uint(2));
    ASSERT_TRUE(waitUntil([&] { return !scheme.prefersDark(); }));
    // These three changes are ignored: another key, another namespace, and 0, which is light too.
    portal.change(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("accent-color"), uint(1));
    portal.change(QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("color-scheme"), uint(1));
    portal.change(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"), uint(0));
    // Gives the three ignored signals 100 ms to arrive before checking.
    pumpEvents(100ms);
    EXPECT_FALSE(scheme.prefersDark());
    portal.change(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"), uint(1));
    ASSERT_TRUE(waitUntil([&] { return scheme.prefersDark(); }));
    EXPECT_EQ(changes.count(), 2);  // dark to light, light to dark: the others changed nothing
}

// One value for the portal to hand out, and whether it should count as dark. The name becomes the
// test's suffix.
struct SchemeValueCase
{
    const char *name;
    QVariant value;
    bool dark;
};

class PortalSchemeValues : public PortalColorSchemeTest, public testing::WithParamInterface<SchemeValueCase> {};

// The value is set before the portal is served, so the scheme's first read finds it.
TEST_P(PortalSchemeValues, OnlyANumberOneIsDark)
{
    portal.colorScheme = GetParam().value;
    ASSERT_TRUE(servePortal());
    PortalColorScheme scheme(client);
    // The scheme reads asynchronously, so the test pumps events for 200 ms before checking.
    pumpEvents(200ms);
    EXPECT_EQ(scheme.prefersDark(), GetParam().dark);
}

INSTANTIATE_TEST_SUITE_P(PortalColorScheme, PortalSchemeValues,
                         testing::Values(SchemeValueCase{"preferDark", QVariant::fromValue(uint(1)), true},
                                         SchemeValueCase{"preferLight", QVariant::fromValue(uint(2)), false},
                                         SchemeValueCase{"noPreference", QVariant::fromValue(uint(0)), false},
                                         SchemeValueCase{"text", QVariant(QStringLiteral("1")), false}),
                         [](const auto &info) { return std::string(info.param.name); });

// No portal is served, so Read never gets an answer.
TEST_F(PortalColorSchemeTest, WithoutAPortalTheSchemeStaysLight)
{
    PortalColorScheme scheme(client);
    pumpEvents(200ms);
    EXPECT_FALSE(scheme.prefersDark());
}

#include "PortalColorSchemeTest.moc"
