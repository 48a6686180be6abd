#pragma once

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// The one QObject behind every copy of a screen's RouterEvents. Emitting is safe from any
// thread; each presenter receives queued on the main loop, and nothing is kept for later.
class RouterEventChannel final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by RouterEvents")
    Q_PROPERTY(bool screenIsEmpty READ screenIsEmpty CONSTANT)
    Q_PROPERTY(bool linkIsEmpty READ linkIsEmpty CONSTANT)

public:
    RouterEventChannel(bool screenIsEmpty, bool linkIsEmpty);

    // Deletes the channel in its own thread, whichever thread lets go of it last.
    static void release(RouterEventChannel *channel);

    bool screenIsEmpty() const { return m_screenIsEmpty; }
    bool linkIsEmpty() const { return m_linkIsEmpty; }

signals:
    void screenSent(const QVariant &screen);
    void alertSent(const QVariant &alert);
    void alertCleared();
    void dismissSent();
    void linkSent(const QVariant &link);

private:
    const bool m_screenIsEmpty;
    const bool m_linkIsEmpty;
};
