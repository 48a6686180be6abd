#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// A navigation stack without navigation controls: its own children are the root, each
// pushed screen fills the stack and hides what lies below it. Nothing shows a back button;
// a screen goes back through its router's dismissal or through pop().
class RouterNavigationStack : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int depth READ depth NOTIFY depthChanged)

public:
    explicit RouterNavigationStack(QQuickItem *parent = nullptr);

    void push(QQuickItem *screen);
    // Takes `screen` and whatever was pushed after it off the stack.
    void remove(QQuickItem *screen);
    // Back navigation: the top screen goes.
    Q_INVOKABLE void pop();
    bool contains(const QQuickItem *screen) const;
    int depth() const { return int(m_pushed.size()); }

    // The nearest stack around `item`; null when there is none.
    static RouterNavigationStack *enclosing(const QQuickItem *item);

signals:
    void depthChanged();
    // A screen left the stack, by back navigation or removal.
    void removed(QQuickItem *screen);

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void takeFrom(qsizetype index);
    void showTopOnly();
    QList<QPointer<QQuickItem>> m_pushed;
    QList<QPointer<QQuickItem>> m_hiddenRoot;
};
