/*
 * Builds the system VPN for each backend of the end-to-end engine tests. The strongSwan backend
 * uses only the options, not its world. The NetworkManager backend gets a client bus connection
 * from its world under a fixed name.
 */
#include "EngineEndToEnd.h"

namespace {

const QString kBusName = QStringLiteral("engine");

} // namespace

std::unique_ptr<SystemVPNManagerProtocol> OnStrongSwan::makeSystemVPN(CharonPair &, StrongSwanSystemVPN::Options options,
                                                                      PathMonitorProtocol &monitor,
                                                                      SecretStoreProtocol &secrets, Clock &clock)
{
    return std::make_unique<StrongSwanSystemVPN>(std::move(options), monitor, secrets, clock);
}

std::unique_ptr<SystemVPNManagerProtocol> OnNetworkManager::makeSystemVPN(NetworkManagerWorld &world,
                                                                          NetworkManagerSystemVPN::Options options,
                                                                          PathMonitorProtocol &monitor,
                                                                          SecretStoreProtocol &secrets, Clock &clock)
{
    // This connection and the one release drops share one name, so release always acts on the
    // connection made here.
    return std::make_unique<NetworkManagerSystemVPN>(world.connectAsClient(kBusName), std::move(options), monitor,
                                                     secrets, clock);
}

void OnNetworkManager::release()
{
    QDBusConnection::disconnectFromBus(kBusName);
}
