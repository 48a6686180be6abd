#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/async/Lifetime.h"

namespace detail {
[[noreturn]] void containerFatal(const std::string &message);

// The bare, unqualified name of T, taken from the compiler's own signature text.
template <typename T>
constexpr std::string_view bareTypeName()
{
    std::string_view text = __PRETTY_FUNCTION__;
    const auto start = text.find("T = ") + 4;
    auto end = text.find_first_of(";]", start);
    text = text.substr(start, end - start);
    // strip template arguments before looking for the last scope
    const auto angle = text.find('<');
    const auto scope = text.substr(0, angle).rfind("::");
    return scope == std::string_view::npos ? text : text.substr(scope + 2);
}
} // namespace detail

// Maps a service type's bare name to a factory; lazy entries build once and live
// as long as the container. Main thread only.
class AppContext
{
public:
    AppContext() = default;
    ~AppContext();
    AppContext(const AppContext &) = delete;
    AppContext &operator=(const AppContext &) = delete;

    template <typename T>
    static std::string keyOf() { return std::string(detail::bareTypeName<T>()); }

    // A factory that runs on every resolution.
    template <typename T>
    void registerFactory(std::function<std::shared_ptr<T>()> factory)
    {
        m_factories[keyOf<T>()] = [factory = std::move(factory)]() -> std::any {
            return std::shared_ptr<T>(factory());
        };
    }

    // A factory that runs at the first resolution; later ones return the same instance.
    template <typename T, typename Factory>
    void registerLazy(Factory factory)
    {
        auto slot = std::make_shared<std::shared_ptr<T>>();
        registerFactory<T>([this, slot, factory = std::move(factory)]() -> std::shared_ptr<T> {
            if (!*slot) {
                *slot = std::shared_ptr<T>(factory());
                m_built.push_back({keyOf<T>(), *slot});
            }
            return *slot;
        });
    }

    template <typename T>
    std::shared_ptr<T> resolve()
    {
        const std::string key = keyOf<T>();
        const auto found = m_factories.find(key);
        if (found == m_factories.end())
            detail::containerFatal("No registered factory for " + key);
        // copy: the factory may register or resolve while it runs
        const auto factory = found->second;
        const std::any value = factory();
        const auto *typed = std::any_cast<std::shared_ptr<T>>(&value);
        if (!typed || !*typed)
            detail::containerFatal("Failed to cast " + key + " to expected type");
        return *typed;
    }

    struct BuiltService
    {
        std::string key;
        std::weak_ptr<void> service;
    };
    // The lazily built services in order of construction, weakly: nothing else should keep one
    // once the container has gone, as each holds its peers by reference.
    std::vector<BuiltService> builtServices() const;

    // Gone as the container starts to go, before any of its services: the waits of tasks that
    // outlive it check it before resuming into the services it owned.
    const QObject *lifetimeOwner() const { return m_lifetime ? m_lifetime->owner() : nullptr; }

    static AppContext *current();
    static void setCurrent(AppContext *context);

private:
    std::unordered_map<std::string, std::function<std::any()>> m_factories;
    // lazily built services in order of construction, released in reverse
    struct Built
    {
        std::string key;
        std::shared_ptr<void> service;
    };
    std::vector<Built> m_built;
    std::unique_ptr<Lifetime> m_lifetime = std::make_unique<Lifetime>();
};
