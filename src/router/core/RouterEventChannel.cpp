#include "core/RouterEventChannel.h"

RouterEventChannel::RouterEventChannel(bool screenIsEmpty, bool linkIsEmpty)
    : m_screenIsEmpty(screenIsEmpty)
    , m_linkIsEmpty(linkIsEmpty)
{
}
