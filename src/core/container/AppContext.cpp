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
    m_factories.clear();
    while (!m_built.empty())
        m_built.pop_back();
}

std::vector<std::string> AppContext::builtKeys() const
{
    std::vector<std::string> keys;
    keys.reserve(m_built.size());
    for (const Built &built : m_built)
        keys.push_back(built.key);
    return keys;
}

AppContext *AppContext::current()
{
    return s_current;
}

void AppContext::setCurrent(AppContext *context)
{
    s_current = context;
}
