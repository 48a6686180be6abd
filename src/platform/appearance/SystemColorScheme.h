#pragma once

#include <QDBusConnection>
#include <QDBusVariant>
#include <QObject>

// Whether the desktop prefers dark: the appearance the "system" theme follows. Main thread only.
class SystemColorSchemeProtocol : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual bool prefersDark() const = 0;

signals:
    void prefersDarkChanged(bool prefersDark);
};

// The desktop's preference from the freedesktop settings portal ("color-scheme" of
// "org.freedesktop.appearance": 1 prefers dark, anything else light): read once at start, then
// followed. Light until the portal answers, and for good without a portal.
class PortalColorScheme final : public SystemColorSchemeProtocol
{
    Q_OBJECT
public:
    explicit PortalColorScheme(QDBusConnection bus = QDBusConnection::sessionBus(), QObject *parent = nullptr);

    bool prefersDark() const override { return m_prefersDark; }

private slots:
    // the portal's SettingChanged signal
    void settingChanged(const QString &nameSpace, const QString &key, const QDBusVariant &value);

private:
    void apply(const QVariant &value);

    QDBusConnection m_bus;
    bool m_prefersDark = false;
};
