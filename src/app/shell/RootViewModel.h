#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include "app/shell/RootRouter.h"

struct RootViewModelOutput
{
    Q_GADGET
    QML_VALUE_TYPE(rootViewModelOutput)
    Q_PROPERTY(bool isLoading MEMBER isLoading)
public:
    bool isLoading = true;
    std::optional<QString> error;  // nothing sets or shows it

    bool operator==(const RootViewModelOutput &) const = default;
};

// The first screen of every main window: a spinner until it comes on screen, then the tab bar.
class RootViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its builder")
    Q_PROPERTY(RootViewModelOutput output READ output NOTIFY outputChanged)
public:
    using Output = RootViewModelOutput;

    RootViewModel(Output output, RootRouterEvents router, QObject *parent = nullptr);

    const Output &output() const { return m_output; }

    // The view came on screen: the spinner goes and the tab bar is pushed.
    Q_INVOKABLE void handleOnAppear();

signals:
    void outputChanged();

private:
    Output m_output;
    RootRouterEvents m_router;
};
