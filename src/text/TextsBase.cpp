/*
 * Exposes the localization that the shared preference order picks from the application bundle, its
 * reading direction, and a change signal relayed from PreferredLanguages. Each value is recomputed
 * on every read.
 */
#include "text/TextsBase.h"

#include "text/LocalizationManager.h"
#include "text/PreferredLanguages.h"
#include "text/TextBundle.h"
#include "text/TextCatalog.h"

TextsBase::TextsBase(QObject *parent)
    : QObject(parent)
{
    connect(&PreferredLanguages::instance(), &PreferredLanguages::languagesChanged, this,
            &TextsBase::languageChanged);
}

QString TextsBase::localization() const
{
    return TextBundle::resources().preferredLocalization(PreferredLanguages::instance().languages());
}

Qt::LayoutDirection TextsBase::layoutDirection() const
{
    const auto language = LocalizationManager::Language::fromRawValue(localization());
    // Languages the manager does not know are read left to right.
    return language ? language->layoutDirection() : Qt::LeftToRight;
}

LocalizableTable TextsBase::table() const
{
    return R::string().localizable();
}
