#pragma once

#include <QObject>

class QQuickItem;

// Closes the presentation that shows the host's screen (sheet, cover, navigation
// destination or link); nothing happens when nothing presents it.
class RouterDismissModifier final : public QObject
{
    Q_OBJECT

public:
    RouterDismissModifier(QQuickItem *host, QObject *parent);
    void receive();

private:
    QQuickItem *m_host;
};
