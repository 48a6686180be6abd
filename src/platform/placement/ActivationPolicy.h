#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QWindow;

// How the application presents itself: regular windows in the taskbar, or an accessory kept
// to its tray icon. Prohibited (no presence at all) has no desktop form and counts as regular.
enum class ActivationPolicy { regular = 0, accessory = 1, prohibited = 2 };

class ActivationPolicyProtocol
{
public:
    virtual ~ActivationPolicyProtocol() = default;
    virtual ActivationPolicy activationPolicy() const = 0;
    virtual void setActivationPolicy(ActivationPolicy policy) = 0;
};

// Keeps a window in or out of the taskbar and the pager.
class TaskbarPresenceProtocol
{
public:
    virtual ~TaskbarPresenceProtocol() = default;
    virtual void setSkipTaskbar(QWindow &window, bool skip) = 0;
};

// The policy over the application's ordinary windows, those there now and those shown later:
// an accessory keeps them out of the taskbar and pager while a tray host offers the way back.
class WindowActivationPolicy final : public QObject, public ActivationPolicyProtocol
{
    Q_OBJECT
public:
    WindowActivationPolicy(TaskbarPresenceProtocol &presence, std::function<bool()> trayHostPresent,
                           QObject *parent = nullptr);

    ActivationPolicy activationPolicy() const override { return m_policy; }
    void setActivationPolicy(ActivationPolicy policy) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool skipsTaskbar() const;
    static bool isOrdinary(const QWindow &window);

    TaskbarPresenceProtocol &m_presence;
    std::function<bool()> m_trayHostPresent;
    ActivationPolicy m_policy = ActivationPolicy::regular;
};
