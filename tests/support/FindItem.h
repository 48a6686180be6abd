#pragma once

#include <QQuickItem>
#include <QString>

// The item named `name` at or below `root`. Repeater delegates are no QObject children, so this
// walks the item tree rather than using findChild.
inline QQuickItem *findItem(QQuickItem *root, const QString &name)
{
    if (!root || root->objectName() == name)
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}
