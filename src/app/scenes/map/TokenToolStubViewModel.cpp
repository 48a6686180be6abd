/*
 * Builds the view model from the current AppContext and closes the presentation its view appears
 * in. make resolves each of the six services by its protocol and dereferences
 * AppContext::current() without a check, so it must run while a context is current. The view model
 * only holds the services; close asks RouterScreenModifier for the modifier presenting the view
 * and does nothing when there is none.
 */
#include "app/scenes/map/TokenToolStubViewModel.h"

#include "core/account/StateServiceProtocol.h"
#include "core/api/clients/profile/ProfileAPIService.h"
#include "core/auth/AuthServiceProtocol.h"
#include "core/auth/TokenRepository.h"
#include "core/container/AppContext.h"
#include "core/tokens/KeyChainStorageProtocol.h"
#include "core/tokens/TokenFileStorageProtocol.h"
#include "router/modifier/RouterScreenModifier.h"

TokenToolStubViewModel::TokenToolStubViewModel(Services services, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
{
}

std::unique_ptr<TokenToolStubViewModel> TokenToolStubViewModel::make()
{
    AppContext &context = *AppContext::current();
    Services services;
    services.keychainStorage = context.resolve<KeyChainStorageProtocol>();
    services.tokenFileStorage = context.resolve<TokenFileStorageProtocol>();
    services.stateService = context.resolve<StateServiceProtocol>();
    services.authService = context.resolve<AuthServiceProtocol>();
    services.statisticsService = context.resolve<StatisticsAPIServiceProtocol>();
    services.tokenRepository = context.resolve<TokenRepositoryProtocol>();
    return std::make_unique<TokenToolStubViewModel>(std::move(services));
}

void TokenToolStubViewModel::close(QQuickItem *view)
{
    if (RouterScreenModifier *presenter = RouterScreenModifier::presenting(view))
        presenter->setPresented(false);
}
