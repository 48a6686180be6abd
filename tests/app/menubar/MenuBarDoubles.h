/*
 * Test doubles for the menu-bar tests: a tray icon, a desktop colour scheme, an activation policy,
 * a taskbar presence and a popover view model, each of which the test drives directly.
 * FakeStatusItem, RecordingActivationPolicy and RecordingPopoverViewModel record the calls they
 * get through CallRecorder, so a test can compare the recorded lines. FakeStatusItem and
 * FakeColorScheme raise their protocol's signals (clicked, prefersDarkChanged) when the test calls
 * click or set, and that is how the code under test hears a click or a scheme change.
 * MenuBarLogEntries reads the shared debug logger and keeps only the menu-bar events logged after
 * it was built.
 */
#pragma once

#include <QMetaEnum>
#include <QStringList>
#include <memory>

#include "app/connection/ConnectionStatusManager.h"
#include "app/connection/PopoverViewModelProtocol.h"
#include "app/menubar/StatusItemProtocol.h"
#include "core/diagnostics/VPNDebugLogger.h"
#include "platform/appearance/SystemColorScheme.h"
#include "platform/placement/ActivationPolicy.h"
#include "router/core/RouterModifier.h"
#include "tests/support/doubles/CallRecorder.h"

// A tray icon whose host, place and clicks the test decides; records what it is asked.
class FakeStatusItem final : public StatusItemProtocol, public CallRecorder
{
public:
    QString image() const override { return m_image; }
    // Stores the path for image() but records only the bare name "setImage", so tests check that
    // an image was set through calls and check which one through image().
    void setImage(const QString &path) override
    {
        m_image = path;
        record(QStringLiteral("setImage"));
    }
    bool isVisible() const override { return m_visible; }
    // Visibility changes are kept but not recorded, so tests read them through isVisible().
    void setVisible(bool visible) override { m_visible = visible; }
    // The geometry is the public place field, so a test can move the icon; the default rect spans
    // x 590 to 612, which holds click()'s default pointer (600, 10).
    QRect geometry() const override { return place; }
    // Read live on every call, so a test that clears hostAvailable after set-up changes the next
    // answer at once.
    bool isHostAvailable() const override { return hostAvailable; }

    void click(QPoint pointer = {600, 10}) { emit clicked(pointer); }

    bool hostAvailable = true;
    QRect place{590, 0, 22, 22};

private:
    QString m_image;
    bool m_visible = true;
};

class FakeColorScheme final : public SystemColorSchemeProtocol
{
public:
    bool prefersDark() const override { return m_dark; }
    // Emits prefersDarkChanged even when the value does not change.
    void set(bool dark)
    {
        m_dark = dark;
        emit prefersDarkChanged(dark);
    }

private:
    bool m_dark = false;
};

class RecordingActivationPolicy final : public ActivationPolicyProtocol, public CallRecorder
{
public:
    ActivationPolicy activationPolicy() const override { return policy; }
    void setActivationPolicy(ActivationPolicy next) override
    {
        policy = next;
        // The enum is recorded as its integer, so tests build the expected line with the same
        // int(policy) formatting.
        record(QStringLiteral("setActivationPolicy %1").arg(int(next)));
    }
    // Public, so a test can preset the policy without leaving a recorded call.
    ActivationPolicy policy = ActivationPolicy::regular;
};

class NoTaskbar final : public TaskbarPresenceProtocol
{
public:
    // Ignores every request, so no window's taskbar state is touched.
    void setSkipTaskbar(QWindow &, bool) override {}
};

// The popover's view model as a recorder: every input, favourite question and tap it gets, as
// lines "dispatchInput <input> <payload>".
class RecordingPopoverViewModel final : public PopoverViewModelProtocol, public CallRecorder
{
public:
    // Owns the connection status manager; vpnState is held by reference and must outlive this
    // object.
    RecordingPopoverViewModel(std::unique_ptr<ConnectionStatusManager> manager, VPNStateServiceProtocol &vpnState)
        : m_manager(std::move(manager)), m_vpnState(vpnState)
    {
    }

    // A QVariantList payload becomes its parts' strings joined by commas, and any other value
    // becomes one part. A default QVariant gives an empty part, so the trailing space is trimmed.
    // For example, (serverConnectTapped, [Oslo, 1]) records "dispatchInput serverConnectTapped
    // Oslo,1", and (connectionPanelButtonTapped) records "dispatchInput
    // connectionPanelButtonTapped". The key name comes from QMetaEnum, which needs Input to be
    // registered with the meta-object system.
    void dispatchInput(Input input, const QVariant &value = {}) override
    {
        QStringList payload;
        for (const QVariant &part : value.typeId() == QMetaType::QVariantList ? value.toList() : QVariantList{value})
            payload.append(part.toString());
        record((QStringLiteral("dispatchInput ") + QMetaEnum::fromType<Input>().valueToKey(int(input)) + u' '
                + payload.join(u','))
                   .trimmed());
    }
    bool isFavorite(const QVariant &server, bool isCountry) const override
    {
        // True only when the server's string equals favourite and isCountry is set, so the same
        // name asked as a non-country is false.
        return server.toString() == favourite && isCountry;
    }
    void toggleFavorite(const QVariant &server, bool isCountry) override
    {
        // The bool is formatted as a number, so a country toggle records "... 1".
        record(QStringLiteral("toggleFavorite %1 %2").arg(server.toString()).arg(isCountry));
    }
    void handleUpdateButtonTapped() override { record(QStringLiteral("handleUpdateButtonTapped")); }
    void clearAlert() override { record(QStringLiteral("clearAlert")); }
    // Each call builds a new router over the empty screen, alert and link types.
    std::unique_ptr<RouterModifierProtocol> makeRouter() override
    {
        return std::make_unique<RouterModifier<RouterEmptyScreen, RouterEmptyAlert, RouterEmptyLink>>(
            RouterEvents<RouterEmptyScreen, RouterEmptyAlert, RouterEmptyLink>());
    }
    ConnectionStatusManager &connectionStatusManager() override { return *m_manager; }
    VPNStateServiceProtocol &vpnStateService() override { return m_vpnState; }

    // The one name isFavorite accepts; a test sets it directly.
    QString favourite;

private:
    std::unique_ptr<ConnectionStatusManager> m_manager;
    VPNStateServiceProtocol &m_vpnState;
};

// The menu bar's entries in the diagnostic log from its creation on ("open", "close", "notShowed").
class MenuBarLogEntries
{
public:
    QStringList entries() const
    {
        // Walks only the events logged after construction and maps the three menu-bar types to
        // short words, skipping every other type.
        QStringList found;
        const QList<DebugEvent> &events = VPNDebugLogger::shared().events();
        for (qsizetype i = m_start; i < events.size(); ++i) {
            switch (events[i].type) {
            case DebugEvent::EventType::openMenuStatusBar:
                found << QStringLiteral("open");
                break;
            case DebugEvent::EventType::closeMenuStatusBar:
                found << QStringLiteral("close");
                break;
            case DebugEvent::EventType::statusBarNotShowed:
                found << QStringLiteral("notShowed");
                break;
            default:
                break;
            }
        }
        return found;
    }

private:
    // The logger is shared across the process, so its size at construction marks where this
    // object's window starts; earlier events from other tests are never counted.
    qsizetype m_start = VPNDebugLogger::shared().events().size();
};
