#include "app/controls/HoverIndex.h"

void HoverIndex::setIndex(int index)
{
    if (m_index == index)
        return;
    m_index = index;
    emit indexChanged();
}

// Example: enter(3) followed by leave(2) keeps 3; only leave(3) clears it.
void HoverIndex::leave(int id)
{
    if (m_index == id)
        setIndex(kNone);
}
