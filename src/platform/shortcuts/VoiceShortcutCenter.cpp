/*
 * Keeps donated activities in memory, at most one per activity type. allVoiceShortcuts always
 * answers an empty list.
 */
#include "platform/shortcuts/VoiceShortcutCenter.h"

void DesktopVoiceShortcutCenter::becomeCurrent(const UserActivity &activity)
{
    // Dropping earlier donations of the same type means a repeated donation replaces the old one
    // and moves to the end.
    m_donated.removeIf([&](const UserActivity &a) { return a.activityType == activity.activityType; });
    m_donated.append(activity);
}

void DesktopVoiceShortcutCenter::invalidate(const UserActivity &activity)
{
    m_donated.removeIf([&](const UserActivity &a) { return a.activityType == activity.activityType; });
}

QCoro::Task<QList<VoiceShortcut>> DesktopVoiceShortcutCenter::allVoiceShortcuts()
{
    co_return {};
}
