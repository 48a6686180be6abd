/*
 * Forwards the sheet's close to the builder's handler; with an empty handler, dismiss does
 * nothing.
 */
#include "app/scenes/testtools/TestToolSheetRouter.h"

TestToolSheetRouter::TestToolSheetRouter(std::function<void()> dismissHandler, QObject *parent)
    : RouterModifier(Events{}, parent)
    , m_dismissHandler(std::move(dismissHandler))
{
}

void TestToolSheetRouter::dismiss()
{
    if (m_dismissHandler)
        m_dismissHandler();
}
