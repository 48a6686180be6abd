/*
 * Builds the channel with its two constant emptiness flags and, as the deleter of RouterEvents'
 * shared pointer, destroys it on the thread it lives in.
 */
#include "router/core/RouterEventChannel.h"

#include <QThread>

RouterEventChannel::RouterEventChannel(bool screenIsEmpty, bool linkIsEmpty)
    : m_screenIsEmpty(screenIsEmpty)
    , m_linkIsEmpty(linkIsEmpty)
{
}

void RouterEventChannel::release(RouterEventChannel *channel)
{
    if (channel->thread() == QThread::currentThread())
        delete channel;
    else
        channel->deleteLater();
}
