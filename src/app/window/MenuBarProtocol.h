#pragma once

// What the shell asks of the menu bar: its set-up after launch, and whether its icon is on
// show, which decides if closing the main window may hide the application.
class MenuBarProtocol
{
public:
    virtual ~MenuBarProtocol() = default;
    virtual void setupStatusBar() = 0;
    virtual bool isStatusItemShown() const = 0;
};
