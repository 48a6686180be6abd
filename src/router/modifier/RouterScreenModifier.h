#pragma once

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

#include "router/modifier/RouterScreenHolder.h"

// The state of a presenter that shows one screen at a time (sheet, full-screen cover,
// navigation destination, navigation link): the screen value on display, if any. A new
// value replaces the one on display without a report; closing reports the value on display.
class RouterScreenModifier : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by RouterHost")
    Q_PROPERTY(bool isPresented READ isPresented WRITE setPresented NOTIFY screenTypeChanged)
    Q_PROPERTY(QQuickItem *screenContent READ screenContent CONSTANT)

public:
    using ScreenBuilder = std::function<QQuickItem *(const QVariant &)>;
    using DismissHandler = std::function<void(const QVariant &)>;

    RouterScreenModifier(ScreenBuilder screen, DismissHandler onDismiss, QObject *parent = nullptr);

    void receive(const QVariant &screen);
    bool isPresented() const { return m_screenType.has_value(); }
    // False reports the screen on display to onDismiss, then clears it; true changes nothing.
    void setPresented(bool presented);
    const std::optional<QVariant> &screenType() const { return m_screenType; }
    // The item that shows the current screen's view; the same item for the presenter's life.
    QQuickItem *screenContent() const { return m_holder; }

    // The presenter whose screen contains `item` (or is it), nearest first; null when none.
    static RouterScreenModifier *presenting(QQuickItem *item);

signals:
    void screenTypeChanged();

private:
    ScreenBuilder m_screen;
    DismissHandler m_onDismiss;
    std::optional<QVariant> m_screenType;
    RouterScreenHolder *m_holder;
};
