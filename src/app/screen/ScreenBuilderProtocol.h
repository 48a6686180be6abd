#pragma once

#include <functional>

class QQuickItem;

// The one shape of a screen's builder: made once with the container, it resolves the services
// of its screen there and, on each call, returns a new view that owns its view model and
// router; the caller owns the view, null when it cannot be made. `Inputs` are only what the
// presenter alone holds (the tab bar's status manager, the handler that closes a sheet).
// A screen that presents another is handed that one's builder in this shape by the shell, so
// no screen reaches into another screen's folder.
template <typename... Inputs>
class ScreenBuilderProtocol
{
public:
    virtual ~ScreenBuilderProtocol() = default;
    virtual QQuickItem *build(Inputs... inputs) = 0;
};

// A sheet's builder: its input closes the sheet.
using SheetBuilderProtocol = ScreenBuilderProtocol<std::function<void()>>;
