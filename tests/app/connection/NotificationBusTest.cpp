/*
 * Checks that NotificationBus::shared() passes the user info to an observer only for the name it
 * observes, and stops once the observer object is destroyed.
 */
#include <QObject>
#include <gtest/gtest.h>
#include <memory>

#include "app/connection/NotificationBus.h"

TEST(NotificationBus, DeliversANameToItsObserversWithItsUserInfoWhileTheyLive)
{
    QStringList seen;
    auto observer = std::make_unique<QObject>();
    NotificationBus::shared().observe(NotificationBus::updateButtonTapped, observer.get(),
                                      [&](const QVariantMap &userInfo) {
                                          seen.append(userInfo.value(QStringLiteral("from")).toString());
                                      });

    // A different name is posted first; seen holding just one entry shows it was not delivered.
    NotificationBus::shared().post(NotificationBus::closeStatusBarPopover);
    NotificationBus::shared().post(NotificationBus::updateButtonTapped, {{QStringLiteral("from"), QStringLiteral("test")}});
    EXPECT_EQ(seen, QStringList{QStringLiteral("test")});

    observer.reset();
    NotificationBus::shared().post(NotificationBus::updateButtonTapped);
    EXPECT_EQ(seen.size(), 1);
}
