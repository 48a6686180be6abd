#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>

class QSvgRenderer;

// A symbol by name in one colour, scaled to fit the item and centred; its implicit size is the
// drawing's own.
class SymbolImage : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    // Drawn flipped left to right (a direction symbol in a right-to-left layout).
    Q_PROPERTY(bool mirror READ mirror WRITE setMirror NOTIFY mirrorChanged)
public:
    explicit SymbolImage(QQuickItem *parent = nullptr);
    ~SymbolImage() override;

    const QString &name() const { return m_name; }
    void setName(const QString &name);
    const QColor &color() const { return m_color; }
    void setColor(const QColor &color);
    bool mirror() const { return m_mirror; }
    void setMirror(bool mirror);

    void paint(QPainter *painter) override;

protected:
    void componentComplete() override;

signals:
    void nameChanged();
    void colorChanged();
    void mirrorChanged();

private:
    void reload();

    QString m_name;
    QColor m_color = Qt::black;
    bool m_mirror = false;
    std::unique_ptr<QSvgRenderer> m_renderer;
};
