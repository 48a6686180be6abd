#pragma once

#include <QObject>
#include <QString>

#include "tools/screenshot/previews/TabBarPreview.h"

class QQuickItem;
class ScreenLoader;

// The support screens for the screenshot tool, over the main window's services at rest (signed
// in) and a repository that takes every request at once. It lives as long as the screen it made.
class SupportPreview : public QObject
{
public:
    explicit SupportPreview(ScreenLoader &loader);

    // "contact-us", "report-problem", "suggest-new-feature", "delete-my-account",
    // "contact-us-result-feedback" and "contact-us-result-deleted".
    static const QStringList &names();
    // The screen of that name with its preview attached; null for another name or a screen
    // that cannot be made.
    static QQuickItem *make(const QString &name, ScreenLoader &loader);

private:
    QQuickItem *build(const QString &name);

    ScreenLoader &m_loader;
    TabBarPreview m_services;
};
