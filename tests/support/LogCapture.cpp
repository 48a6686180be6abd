/*
 * Captures Qt log messages through one static handler that walks a chain of live captures, newest
 * first, linked by m_outer. Each constructor pushes itself onto the chain, and each destructor
 * pops it and restores the handler it displaced, so captures must end in reverse order of
 * creation.
 */
#include "tests/support/LogCapture.h"

namespace {
LogCapture *g_current = nullptr;
}

LogCapture::LogCapture(QByteArray category)
    : m_category(std::move(category))
    , m_previous(qInstallMessageHandler(&LogCapture::handle))
    , m_outer(g_current)
{
    g_current = this;
}

LogCapture::~LogCapture()
{
    g_current = m_outer;
    qInstallMessageHandler(m_previous);
}

bool LogCapture::contains(const QString &part) const
{
    for (const QString &line : m_lines) {
        if (line.contains(part))
            return true;
    }
    return false;
}

void LogCapture::clear()
{
    m_lines.clear();
    m_warnings.clear();
}

void LogCapture::handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // nested captures all see the message; the outermost passes it to the default handler
    LogCapture *capture = g_current;
    QtMessageHandler previous = nullptr;
    for (; capture; capture = capture->m_outer) {
        // An empty category collects every message; otherwise only an exact category match is
        // kept.
        if (capture->m_category.isEmpty() || QByteArrayView(context.category) == capture->m_category) {
            capture->m_lines.append(message);
            if (type != QtDebugMsg && type != QtInfoMsg)
                capture->m_warnings.append(message);
        }
        previous = capture->m_previous;
    }
    if (previous)
        previous(type, context, message);
}
