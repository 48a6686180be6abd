#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

// In-process notifications by name, each with an optional user-info map. Observers connect to
// `posted` and pick the names they follow; delivery is synchronous, on the poster's thread.
class NotificationBus : public QObject
{
    Q_OBJECT
public:
    // Makes the popover's view model handle an update tap.
    static inline const QString updateButtonTapped = QStringLiteral("updateButtonTapped");
    // Posted by the popover's tab shortcuts when one is picked.
    static inline const QString closeStatusBarPopover = QStringLiteral("closeStatusBarPopover");

    // The one bus of the process (main thread), never destroyed.
    static NotificationBus &shared();

    void post(const QString &name, const QVariantMap &userInfo = {});

    // Runs `handler` for each later notification named `name` while `context` lives.
    template <typename Handler>
    QMetaObject::Connection observe(const QString &name, const QObject *context, Handler handler)
    {
        return connect(this, &NotificationBus::posted, context,
                       [name, handler = std::move(handler)](const QString &posted, const QVariantMap &userInfo) {
                           if (posted == name)
                               handler(userInfo);
                       });
    }

signals:
    void posted(const QString &name, const QVariantMap &userInfo);

private:
    NotificationBus() = default;
};
