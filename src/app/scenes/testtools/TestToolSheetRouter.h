#pragma once

#include <QtQml/qqmlregistration.h>
#include <functional>

#include "router/core/RouterModifier.h"

// The router of a test-user tool's sheet: it presents nothing, and its close button closes the
// sheet through the presenter's handler.
class TestToolSheetRouter final : public RouterModifier<RouterEmptyScreen, RouterEmptyAlert, RouterEmptyLink>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its builder")
public:
    explicit TestToolSheetRouter(std::function<void()> dismissHandler, QObject *parent = nullptr);

    Q_INVOKABLE void dismiss();

private:
    std::function<void()> m_dismissHandler;
};
