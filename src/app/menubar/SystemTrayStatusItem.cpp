#include "app/menubar/SystemTrayStatusItem.h"

#include <QCoreApplication>
#include <QCursor>
#include <QIcon>

#include "app/connection/MenuBarTexts.h"

SystemTrayStatusItem::SystemTrayStatusItem(QObject *parent) : StatusItemProtocol(parent)
{
    // no application menu on this desktop: the tray's own menu is the way to quit
    m_menu.addAction(MenuBarTexts::quit(), qApp, &QCoreApplication::quit);
    m_icon.setContextMenu(&m_menu);
    m_icon.setToolTip(QStringLiteral("Varnhold"));
    // a quick second click arrives as a double click: it toggles the popover back like any other
    connect(&m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
            emit clicked(QCursor::pos());
    });
}

void SystemTrayStatusItem::setImage(const QString &path)
{
    m_image = path;
    m_icon.setIcon(QIcon(path));
    m_icon.setVisible(m_visible);
}

void SystemTrayStatusItem::setVisible(bool visible)
{
    m_visible = visible;
    if (!m_image.isEmpty())
        m_icon.setVisible(visible);
}
