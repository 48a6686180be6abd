/*
 * Holds one screen's current alert value and the content built for it; receive replaces both,
 * closing clears both, and each change emits screenTypeChanged.
 */
#include "router/modifier/RouterAlertModifier.h"

RouterAlertModifier::RouterAlertModifier(ContentBuilder content, QObject *parent)
    : QObject(parent)
    , m_buildContent(std::move(content))
{
}

void RouterAlertModifier::receive(const QVariant &alert)
{
    m_screenType = alert;
    // Content is built once per received value, so the QML properties read a stored result rather
    // than asking the router again.
    m_content = m_buildContent(alert);
    emit screenTypeChanged();
}

void RouterAlertModifier::setPresented(bool presented)
{
    if (presented || !m_screenType)
        return;
    m_screenType.reset();
    m_content = {};
    emit screenTypeChanged();
}

void RouterAlertModifier::triggerAction(int index)
{
    if (!m_screenType || index < 0 || index >= m_content.actions.size())
        return;
    // The action is copied first because setPresented(false) clears m_content, which holds it; the
    // action then runs with the alert already closed.
    const auto action = m_content.actions.at(index).action;
    setPresented(false);
    if (action)
        action();
}

QVariantList RouterAlertModifier::actionList() const
{
    QVariantList list;
    for (const auto &action : m_content.actions) {
        const char *role = "normal";
        switch (action.role) {
        case RouterAlertRole::normal:
            break;
        case RouterAlertRole::cancel:
            role = "cancel";
            break;
        case RouterAlertRole::destructive:
            role = "destructive";
            break;
        }
        list.append(QVariantMap{{QStringLiteral("text"), action.text}, {QStringLiteral("role"), QLatin1String(role)}});
    }
    return list;
}
