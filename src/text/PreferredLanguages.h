#pragma once

#include <QObject>
#include <QStringList>

// The user's language preference order that picks the localization of the screens' texts.
// It starts as the system's order; tests and previews set their own. Readable from any thread.
class PreferredLanguages : public QObject
{
    Q_OBJECT
public:
    static PreferredLanguages &instance();

    QStringList languages() const;
    void setLanguages(const QStringList &languages);

signals:
    void languagesChanged();

private:
    PreferredLanguages();
};
