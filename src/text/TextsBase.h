#pragma once

#include <QObject>
#include <QString>

#include "text/LocalizableTable.h"

// What the generated QML texts stand on: the localization the user's preferences pick, its
// reading direction for LayoutMirroring on window roots, and a signal when it changes.
class TextsBase : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString localization READ localization NOTIFY languageChanged)
    Q_PROPERTY(Qt::LayoutDirection layoutDirection READ layoutDirection NOTIFY languageChanged)
    Q_PROPERTY(bool mirrored READ isMirrored NOTIFY languageChanged)
public:
    explicit TextsBase(QObject *parent = nullptr);

    QString localization() const;
    Qt::LayoutDirection layoutDirection() const;
    bool isMirrored() const { return layoutDirection() == Qt::RightToLeft; }

signals:
    void languageChanged();

protected:
    LocalizableTable table() const;
};
