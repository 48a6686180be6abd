#pragma once

#include <memory>

#include "core/container/AppContext.h"

// Makes `instance`, owned by the caller and outliving `context`, the container's T.
template <typename T>
void registerInstance(AppContext &context, T &instance)
{
    context.registerLazy<T>([&instance] { return std::shared_ptr<T>(&instance, [](T *) {}); });
}
