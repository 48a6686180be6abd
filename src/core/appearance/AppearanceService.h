#pragma once

#include <QObject>

#include "core/model/Options.h"

class UserDefaultsStorageProtocol;

// The main window's content as the appearance service changes it; the shell implements it.
class WindowAppearanceProtocol
{
public:
    enum class Appearance { vibrantLight, aqua, darkAqua };

    virtual ~WindowAppearanceProtocol() = default;
    // Applies to the main window's content only; without a main window it does nothing.
    virtual void applyToMainWindow(Appearance appearance) = 0;
};

class AppearanceServiceProtocol : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual AppearanceOption currentAppearance() const = 0;
    virtual void setAppearance(AppearanceOption option) = 0;

signals:
    // Sent on every set, equal or not.
    void currentAppearanceSent(AppearanceOption option);
};

// Keeps the theme choice: stores it, sends it and applies it to the main window later on
// the event loop. Reads the store once, when built; building applies nothing.
class AppearanceService final : public AppearanceServiceProtocol
{
    Q_OBJECT
public:
    explicit AppearanceService(UserDefaultsStorageProtocol &userDefaultsStorage, QObject *parent = nullptr);

    static WindowAppearanceProtocol::Appearance windowAppearance(AppearanceOption option);

    // Not owned; null (the default) until the shell has a window: nothing is applied then.
    void setWindow(WindowAppearanceProtocol *window) { m_window = window; }

    AppearanceOption currentAppearance() const override { return m_currentAppearance; }
    void setAppearance(AppearanceOption option) override;

private:
    void updateSystemAppearance(AppearanceOption option);

    UserDefaultsStorageProtocol &m_userDefaultsStorage;
    AppearanceOption m_currentAppearance;
    WindowAppearanceProtocol *m_window = nullptr;
};
