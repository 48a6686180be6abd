/*
 * Stores the chosen theme, announces it and maps it to a window appearance. Applying that
 * appearance is deferred to the event loop, and it is dropped when no window is set.
 */
#include "core/appearance/AppearanceService.h"

#include <QMetaObject>

#include "core/settings/UserDefaultsStorageProtocol.h"

AppearanceService::AppearanceService(UserDefaultsStorageProtocol &userDefaultsStorage, QObject *parent)
    : AppearanceServiceProtocol(parent)
    , m_userDefaultsStorage(userDefaultsStorage)
    , m_currentAppearance(userDefaultsStorage.appearance())
{
}

WindowAppearanceProtocol::Appearance AppearanceService::windowAppearance(AppearanceOption option)
{
    switch (option) {
    case AppearanceOption::system:
        return WindowAppearanceProtocol::Appearance::vibrantLight;
    case AppearanceOption::light:
        return WindowAppearanceProtocol::Appearance::aqua;
    case AppearanceOption::dark:
        return WindowAppearanceProtocol::Appearance::darkAqua;
    }
    // Reached only when the option holds a value outside its listed cases.
    return WindowAppearanceProtocol::Appearance::vibrantLight;
}

void AppearanceService::setAppearance(AppearanceOption option)
{
    // The store is written before the signal, so listeners reading storage see the new value.
    m_userDefaultsStorage.setAppearance(option);
    m_currentAppearance = option;
    emit currentAppearanceSent(option);
    updateSystemAppearance(option);
}

void AppearanceService::updateSystemAppearance(AppearanceOption option)
{
    const auto appearance = windowAppearance(option);
    // Queued, so the window changes after setAppearance returns; a window set before the queued
    // call runs still receives it.
    QMetaObject::invokeMethod(
        this,
        [this, appearance] {
            // The window is read when the queued call runs, not when it is queued.
            if (m_window)
                m_window->applyToMainWindow(appearance);
        },
        Qt::QueuedConnection);
}
