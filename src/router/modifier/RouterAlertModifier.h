#pragma once

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

#include "router/core/RouterAlertContent.h"

// The alert of one screen: the alert value on display, if any, and what it shows. A new
// value replaces the one on display; a clear, a button or any other closing takes it away.
class RouterAlertModifier final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by RouterHost")
    Q_PROPERTY(bool isPresented READ isPresented WRITE setPresented NOTIFY screenTypeChanged)
    Q_PROPERTY(QString titleText READ titleText NOTIFY screenTypeChanged)
    Q_PROPERTY(bool hasMessage READ hasMessage NOTIFY screenTypeChanged)
    Q_PROPERTY(QString messageText READ messageText NOTIFY screenTypeChanged)
    // [{text, role: "normal" | "cancel" | "destructive"}], in order
    Q_PROPERTY(QVariantList actions READ actionList NOTIFY screenTypeChanged)

public:
    using ContentBuilder = std::function<RouterAlertContent(const QVariant &)>;

    explicit RouterAlertModifier(ContentBuilder content, QObject *parent = nullptr);

    void receive(const QVariant &alert);
    void clear() { setPresented(false); }
    bool isPresented() const { return m_screenType.has_value(); }
    // False takes the alert away; true changes nothing.
    void setPresented(bool presented);
    // A button was used: the alert closes and the button's action runs.
    Q_INVOKABLE void triggerAction(int index);

    const std::optional<QVariant> &screenType() const { return m_screenType; }
    const RouterAlertContent &content() const { return m_content; }
    QString titleText() const { return m_content.title.value_or(QString()); }
    bool hasMessage() const { return m_content.message.has_value(); }
    QString messageText() const { return m_content.message.value_or(QString()); }
    QVariantList actionList() const;

signals:
    void screenTypeChanged();

private:
    ContentBuilder m_buildContent;
    std::optional<QVariant> m_screenType;
    RouterAlertContent m_content;
};
