#pragma once

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

// The in-app push stack of one flow: pushed views, oldest first. A push trims the oldest
// views once the stack grows beyond cleanupThreshold, down to maxStackSize. Main thread only.
class IOSNavigationController final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the container that owns the flow")
    Q_PROPERTY(QList<QQuickItem *> stack READ stack NOTIFY stackChanged)
    Q_PROPERTY(bool isPopping READ isPopping NOTIFY isPoppingChanged)
    Q_PROPERTY(QQuickItem *topView READ topView NOTIFY stackChanged)
    Q_PROPERTY(bool isAtRoot READ isAtRoot NOTIFY stackChanged)
    Q_PROPERTY(QList<QQuickItem *> displayStack READ displayStack NOTIFY stackChanged)

public:
    IOSNavigationController(int maxStackSize, int cleanupThreshold, QObject *parent = nullptr);

    // The controller of views that find none in their environment, made on first use.
    static IOSNavigationController *shared();

    // Takes ownership of `view`.
    Q_INVOKABLE void push(QQuickItem *view);
    Q_INVOKABLE void pop();
    Q_INVOKABLE void popToRoot();

    const QList<QQuickItem *> &stack() const { return m_stack; }
    bool isPopping() const { return m_isPopping; }
    QQuickItem *topView() const { return m_stack.isEmpty() ? nullptr : m_stack.constLast(); }
    bool isAtRoot() const { return m_stack.isEmpty(); }
    // The top two views, the one below the top first.
    QList<QQuickItem *> displayStack() const { return m_stack.mid(qMax(0, m_stack.size() - 2)); }

signals:
    void stackChanged();
    // Sent on every setting, also when the value stays the same.
    void isPoppingChanged();

private:
    void setPopping(bool popping);
    void discard(const QList<QQuickItem *> &views);
    const int m_maxStackSize;
    const int m_cleanupThreshold;
    QList<QQuickItem *> m_stack;
    bool m_isPopping = false;
};
