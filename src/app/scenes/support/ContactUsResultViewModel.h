#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include "app/scenes/support/SupportRouterTypes.h"

class IOSNavigationController;
class QQuickItem;
class TabBarManager;

struct ContactUsResultViewModelOutput
{
    ContactUsFlowType flowType = ContactUsFlowType::reportProblem;

    ContactUsResultType resultType() const { return contactUsResultType(flowType); }
    ContactUsResultTexts texts() const { return contactUsResultTexts(resultType()); }

    bool operator==(const ContactUsResultViewModelOutput &) const = default;
};

// The screen that ends a support flow: its texts by flow, and the finish that leaves for the map
// after a deletion, else for the settings, and takes the flow's screens off the push stack.
class ContactUsResultViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its builder")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString resultDescription READ resultDescription CONSTANT)
    Q_PROPERTY(QString buttonTitle READ buttonTitle CONSTANT)

public:
    using Output = ContactUsResultViewModelOutput;

    ContactUsResultViewModel(ContactUsResultRouterEvents router, ContactUsFlowType flowType, TabBarManager &tabManager,
                             QObject *parent = nullptr);

    const Output &output() const { return m_output; }
    // The push stack the flow lives on; the view hands it in from its environment.
    void setNavigationController(IOSNavigationController *navigationController);
    // The push stack `screen` sits on, once it is shown.
    Q_INVOKABLE void followNavigationOf(QQuickItem *screen);
    Q_INVOKABLE void handleFinishButtonDidTap();

    QString title() const { return m_output.texts().title; }
    QString resultDescription() const { return m_output.texts().description; }
    QString buttonTitle() const { return m_output.texts().buttonTitle; }

private:
    Output m_output;
    ContactUsResultRouterEvents m_router;
    TabBarManager &m_tabManager;
    QPointer<IOSNavigationController> m_navigationController;
};
