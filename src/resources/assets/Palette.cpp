/*
 * Keeps one appearance and answers colour and image lookups in it: lookups by resource ask the
 * resource's own catalog, lookups by name ask m_catalog. setAppearance refills the cached m_colors
 * and m_images before emitting paletteChanged.
 */
#include "resources/assets/Palette.h"

Palette::Palette(const AssetCatalog &catalog, QObject *parent)
    : QObject(parent)
    , m_catalog(catalog)
{
    refill();
}

Palette &Palette::application()
{
    static Palette palette;
    return palette;
}

void Palette::setAppearance(Appearance appearance)
{
    // Setting the same appearance neither refills nor emits.
    if (m_appearance == appearance)
        return;
    m_appearance = appearance;
    refill();
    emit paletteChanged();
}

void Palette::refill()
{
    m_colors = paletteColors(*this);
    m_images = paletteImages(*this);
}

QColor Palette::color(const ColorResource &resource) const
{
    return resource.bundle->color(resource.name, m_appearance);
}

QColor Palette::color(const QString &name) const
{
    return m_catalog.color(name, m_appearance);
}

QColor Palette::screenColor(const QString &name) const
{
    return m_catalog.screenColor(name, m_appearance);
}

QUrl Palette::image(const ImageResource &resource) const
{
    return resource.bundle->imageUrl(resource.name, m_appearance);
}

QUrl Palette::image(const QString &name) const
{
    return m_catalog.imageUrl(name, m_appearance);
}
