#include "app/shell/RootViewModel.h"

RootViewModel::RootViewModel(Output output, RootRouterEvents router, QObject *parent)
    : QObject(parent)
    , m_output(std::move(output))
    , m_router(std::move(router))
{
}

void RootViewModel::handleOnAppear()
{
    // the tab bar is pushed once; a later showing of the window keeps it
    if (!m_output.isLoading)
        return;
    m_output.isLoading = false;
    emit outputChanged();
    m_router.routeTo(RootRouterScreenType::tabBar);
}
