/*
 * Reports the localization chosen from the user's preferred languages, its layout direction and
 * the Localizable string table, and re-emits PreferredLanguages' languagesChanged as
 * languageChanged so readers can refresh.
 */
#include "resources/text/TextsBase.h"

#include "resources/configuration/LocalizationManager.h"
#include "resources/text/PreferredLanguages.h"
#include "resources/text/TextBundle.h"
#include "resources/text/TextCatalog.h"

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
    // A localization with no matching Language falls back to left-to-right.
    return language ? language->layoutDirection() : Qt::LeftToRight;
}

LocalizableTable TextsBase::table() const
{
    return R::string().localizable();
}
