#include "app/shell/RootViewModel.h"

RootViewModel::RootViewModel(Output output, RootRouterEvents router, QObject *parent)
    : QObject(parent)
    , m_output(std::move(output))
    , m_router(std::move(router))
{
}

void RootViewModel::handleOnAppear()
{
    if (m_output.isLoading) {
        m_output.isLoading = false;
        emit outputChanged();
    }
    m_router.routeTo(RootRouterScreenType::tabBar);
}
