#pragma once

#include <memory>

#include <qcorotask.h>

#include "app/window/Tab.h"

class StateServiceProtocol;

// What picking a tab refreshes: the whole account state for the profile, the throttled public
// IP for any other tab. Holds the service until it ends, since nobody awaits it.
QCoro::Task<> refreshAccountForTab(std::shared_ptr<StateServiceProtocol> stateService, Tab tab);
