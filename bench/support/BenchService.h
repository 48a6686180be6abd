#pragma once

#include <memory>

class ServiceSim;

// The local service with every module, serving TLS with the test CA; null (with a message) when it
// did not start.
std::unique_ptr<ServiceSim> startLocalService();
