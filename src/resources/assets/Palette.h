#pragma once

#include <QColor>
#include <QObject>
#include <QUrl>

#include "resources/assets/AssetCatalog.h"
#include "resources/assets/AssetNames.h"
#include "resources/assets/PaletteTypes.h"

// The catalog's colours and images in the current appearance, switchable at run time.
// QML binds to `colors.<name>` (or `colors[role]`) and `images.<name>`, which follow every switch.
class Palette : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool dark READ isDark WRITE setDark NOTIFY paletteChanged)
    Q_PROPERTY(PaletteColors colors READ colors NOTIFY paletteChanged)
    Q_PROPERTY(PaletteImages images READ images NOTIFY paletteChanged)
public:
    explicit Palette(const AssetCatalog &catalog = AssetCatalog::application(), QObject *parent = nullptr);

    // The palette of the application's screens and tray icon (GUI thread).
    static Palette &application();

    Appearance appearance() const { return m_appearance; }
    void setAppearance(Appearance appearance);
    bool isDark() const { return m_appearance == Appearance::dark; }
    void setDark(bool dark) { setAppearance(dark ? Appearance::dark : Appearance::light); }

    QColor color(const ColorResource &resource) const;
    Q_INVOKABLE QColor color(const QString &name) const;
    QColor screenColor(const QString &name) const;
    QUrl image(const ImageResource &resource) const;
    Q_INVOKABLE QUrl image(const QString &name) const;
    // A country's flag in either appearance; empty when there is none.
    Q_INVOKABLE QUrl flag(const QString &countryCode) const { return m_catalog.flagUrl(countryCode); }

    const PaletteColors &colors() const { return m_colors; }
    const PaletteImages &images() const { return m_images; }

signals:
    void paletteChanged();

private:
    void refill();

    const AssetCatalog &m_catalog;
    Appearance m_appearance = Appearance::light;
    // filled once per appearance: every binding to `colors.<name>` reads them whole
    PaletteColors m_colors;
    PaletteImages m_images;
};
