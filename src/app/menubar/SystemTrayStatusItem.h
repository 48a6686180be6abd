#pragma once

#include <QMenu>
#include <QSystemTrayIcon>

#include "app/menubar/StatusItemProtocol.h"

// The status item as a tray icon of the desktop, on show from its first image even without a
// tray host (one that starts later still docks it). Its menu offers Quit.
class SystemTrayStatusItem final : public StatusItemProtocol
{
    Q_OBJECT
public:
    explicit SystemTrayStatusItem(QObject *parent = nullptr);

    QString image() const override { return m_image; }
    void setImage(const QString &path) override;
    bool isVisible() const override { return m_visible; }
    void setVisible(bool visible) override;
    QRect geometry() const override { return m_icon.geometry(); }
    bool isHostAvailable() const override { return QSystemTrayIcon::isSystemTrayAvailable(); }

private:
    QString m_image;
    bool m_visible = true;  // goes on screen with its first image
    QMenu m_menu;
    QSystemTrayIcon m_icon;
};
