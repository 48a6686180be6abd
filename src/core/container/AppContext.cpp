/*
 * The container's fatal error path, its teardown order, a weak snapshot of built services and a
 * process-wide current pointer that setCurrent replaces unguarded.
 */
#include "core/container/AppContext.h"

#include <QtGlobal>

namespace {
AppContext *s_current = nullptr;
}

void detail::containerFatal(const std::string &message)
{
    qFatal("%s", message.c_str());
}

AppContext::~AppContext()
{
    // first: a wait that a service's destruction ends must already find its container gone
    m_lifetime.reset();
    m_factories.clear();
    // Pops from the back so later services, which may hold earlier ones by reference, are released
    // first.
    while (!m_built.empty())
        m_built.pop_back();
}

std::vector<AppContext::BuiltService> AppContext::builtServices() const
{
    std::vector<BuiltService> services;
    services.reserve(m_built.size());
    for (const Built &built : m_built)
        services.push_back({built.key, built.service});
    return services;
}

AppContext *AppContext::current()
{
    return s_current;
}

void AppContext::setCurrent(AppContext *context)
{
    s_current = context;
}
