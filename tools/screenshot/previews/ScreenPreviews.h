#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

class QQuickItem;
class ScreenLoader;

// Screens in a given state under a name, with their view models, for the screenshot tool. Each
// screen adds its own states to the list in ScreenPreviews.cpp.
class ScreenPreviews
{
public:
    using Make = std::function<QQuickItem *(ScreenLoader &)>;

    static const ScreenPreviews &all();

    QStringList names() const { return m_previews.keys(); }
    // Null for an unknown name or a view that cannot be made; the caller owns the screen.
    QQuickItem *make(const QString &name, ScreenLoader &loader) const;

private:
    ScreenPreviews();
    QMap<QString, Make> m_previews;
};
