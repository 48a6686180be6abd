#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <memory>

class AuthServiceProtocol;
class KeyChainStorageProtocol;
class QQuickItem;
class StateServiceProtocol;
class StatisticsAPIServiceProtocol;
class TokenFileStorageProtocol;
class TokenRepositoryProtocol;

// Stands in for the test accounts' token tool until it exists: it holds the services the tool
// works with and offers only its close control.
class TokenToolStubViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the map screen's router")

public:
    struct Services
    {
        std::shared_ptr<KeyChainStorageProtocol> keychainStorage;
        std::shared_ptr<TokenFileStorageProtocol> tokenFileStorage;
        std::shared_ptr<StateServiceProtocol> stateService;
        std::shared_ptr<AuthServiceProtocol> authService;
        std::shared_ptr<StatisticsAPIServiceProtocol> statisticsService;
        std::shared_ptr<TokenRepositoryProtocol> tokenRepository;
    };

    explicit TokenToolStubViewModel(Services services, QObject *parent = nullptr);
    // Over the current container's services.
    static std::unique_ptr<TokenToolStubViewModel> make();

    const Services &services() const { return m_services; }
    // Closes the presentation `view` is shown in.
    Q_INVOKABLE void close(QQuickItem *view);

private:
    Services m_services;
};
