#pragma once

#include <QPointer>
#include <QQuickItem>

// The stable item a screen presenter shows: it holds the current screen's view, sized to
// itself, and takes its implicit size from it.
class RouterScreenHolder final : public QQuickItem
{
    Q_OBJECT

public:
    explicit RouterScreenHolder(QObject *owner);

    // Takes `view` (may be null) and discards the previous one.
    void setView(QQuickItem *view);
    QQuickItem *view() const { return m_view; }

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void followImplicitSize();
    QPointer<QQuickItem> m_view;
};
