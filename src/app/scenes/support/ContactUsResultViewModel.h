#pragma once

#include <QObject>
#include <QPointer>

#include "app/scenes/support/SupportRouterTypes.h"

class IOSNavigationController;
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

public:
    using Output = ContactUsResultViewModelOutput;

    ContactUsResultViewModel(ContactUsResultRouterEvents router, ContactUsFlowType flowType, TabBarManager &tabManager,
                             QObject *parent = nullptr);

    const Output &output() const { return m_output; }
    // The push stack the flow lives on; the view hands it in from its environment.
    void setNavigationController(IOSNavigationController *navigationController);
    void handleFinishButtonDidTap();

private:
    Output m_output;
    ContactUsResultRouterEvents m_router;
    TabBarManager &m_tabManager;
    QPointer<IOSNavigationController> m_navigationController;
};
