/*
 * Checks the generated asset accessors against the catalog they come from. Each colour and image
 * accessor returns a resource whose name exists in the one shared bundle, tray images resolve to
 * distinct dark files, and repeated calls return the same objects. Palette is then shown switching
 * appearance with a single paletteChanged signal. flagUrl is shown to accept only two- or
 * three-letter codes in either case, mapping aliases to one file and returning an empty URL
 * otherwise.
 */
#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "resources/assets/AssetCatalog.h"
#include "resources/assets/AssetNames.h"
#include "resources/assets/Palette.h"
#include "tests/support/Harness.h"

TEST(AssetNames, EveryColourAccessorNamesAColourOfTheCatalog)
{
    // Pairs each accessor with the catalog name it must carry; the number of pairs also feeds the
    // completeness check below.
    const QList<std::pair<const ColorResource *, const char *>> colours = {
        {&AssetNames::tolvaneBlueMain(), "tolvaneBlueMain"}, {&AssetNames::appBaseBg(), "app_base_bg"},
        {&AssetNames::appTextBase(), "app_text_base"}, {&AssetNames::background(), "background"},
        {&AssetNames::bgForTables(), "bgForTables"}, {&AssetNames::ctaButtonText(), "ctaButtonText"},
        {&AssetNames::disabledButton(), "disabledButton"}, {&AssetNames::handle(), "handle"},
        {&AssetNames::linkBG(), "linkBG"}, {&AssetNames::linkBORDER(), "linkBORDER"},
        {&AssetNames::mBGFT(), "mBGFT"}, {&AssetNames::mBGFT2(), "mBGFT2"},
        {&AssetNames::mainBlue(), "mainBlue"}, {&AssetNames::mainGreen(), "mainGreen"},
        {&AssetNames::popUpRed(), "popUpRed"}, {&AssetNames::popupBackground(), "popupBackground"},
        {&AssetNames::primaryText(), "primaryText"}, {&AssetNames::secondaryText(), "secondaryText"},
        {&AssetNames::separators(), "separators"}, {&AssetNames::tintedBlueButton(), "tintedBlueButton"}};
    for (const auto &[resource, name] : colours) {
        EXPECT_EQ(resource->name, QString::fromLatin1(name));
        EXPECT_EQ(resource->bundle, &AssetNames::bundle());
        EXPECT_TRUE(AssetNames::bundle().hasColor(resource->name)) << name;
    }
    EXPECT_TRUE(AssetNames::bundle().hasColor(QStringLiteral("yellow")));
    // Only "yellow" has no accessor, so the catalog must hold exactly one colour more than this
    // list; a catalog colour added without an accessor breaks the count.
    EXPECT_EQ(AssetNames::bundle().colorNames().size(), colours.size() + 1);  // nothing unnamed
}

TEST(AssetNames, EveryImageAccessorNamesAnImageAndTrayImagesHaveDarkForms)
{
    for (const ImageResource *image : {&AssetNames::done(), &AssetNames::emptyTreyIcon(), &AssetNames::launchLogo(),
                                       &AssetNames::logApp(), &AssetNames::menuAppIcon()}) {
        EXPECT_TRUE(image->bundle->hasImage(image->name)) << image->name.toStdString();
    }
    const AssetCatalog &catalog = AssetNames::bundle();
    for (const QString &tray : {QStringLiteral("emptyTreyIcon"), QStringLiteral("menuAppIcon")}) {
        // The two tray icons need separate dark files, while "done" resolves to one path in both
        // appearances.
        EXPECT_NE(catalog.imagePath(tray, Appearance::dark), catalog.imagePath(tray, Appearance::light));
        EXPECT_TRUE(QFile::exists(catalog.imagePath(tray, Appearance::dark)));
    }
    EXPECT_EQ(catalog.imagePath(QStringLiteral("done"), Appearance::dark),
              catalog.imagePath(QStringLiteral("done"), Appearance::light));
    EXPECT_TRUE(catalog.hasImage(QStringLiteral("varnhold")));  // the application icon
    EXPECT_FALSE(catalog.hasImage(QStringLiteral("nothing")));
}

TEST(AssetNames, ResolveTheirBundleOnceAndKeepTheirPairs)
{
    // Equal addresses show each accessor returns a reference to one object rather than a fresh
    // copy per call.
    EXPECT_EQ(&AssetNames::bundle(), &AssetNames::bundle());
    EXPECT_EQ(&AssetNames::mainBlue(), &AssetNames::mainBlue());
    EXPECT_EQ(&AssetNames::done(), &AssetNames::done());
}

TEST(Palette, SwitchesAppearanceAtRunTimeWithOneSignal)
{
    Palette palette;
    QSignalSpy changed(&palette, &Palette::paletteChanged);
    const QColor light = palette.color(AssetNames::background());
    const QUrl lightTray = palette.image(AssetNames::menuAppIcon());

    // setAppearance(Appearance::dark) after setDark(true) changes nothing, so the spy still holds
    // one signal.
    palette.setDark(true);
    palette.setAppearance(Appearance::dark);  // no change, no signal
    EXPECT_EQ(changed.size(), 1);
    EXPECT_NE(palette.color(AssetNames::background()), light);
    // A colour without an accessor is reached by name and follows the appearance the same way.
    EXPECT_EQ(palette.color(QStringLiteral("yellow")), AssetNames::bundle().color(QStringLiteral("yellow"), Appearance::dark));
    EXPECT_EQ(palette.image(AssetNames::menuAppIcon()), QUrl(QStringLiteral("qrc:/assets/images/menuAppIcon-dark.svg")));
    EXPECT_NE(palette.image(AssetNames::menuAppIcon()), lightTray);
    EXPECT_EQ(palette.colors().background,
              palette.color(AssetNames::background()));
    // An unknown name yields an invalid QColor rather than some fallback colour.
    EXPECT_FALSE(palette.color(QStringLiteral("nothing")).isValid());
}

TEST(AssetCatalogFlags, AreFoundByTwoOrThreeLettersInEitherCaseAndNothingElse)
{
    const AssetCatalog &catalog = AssetNames::bundle();
    const QUrl germany = catalog.flagUrl(QStringLiteral("DE"));
    ASSERT_FALSE(germany.isEmpty());
    // Putting ':' before the URL path gives the Qt resource path the flag file must exist at.
    EXPECT_TRUE(QFile::exists(u':' + germany.path()));
    EXPECT_EQ(catalog.flagUrl(QStringLiteral("de")), germany);

    // alpha-3 codes and the data centres' own two name the same files
    EXPECT_EQ(catalog.flagUrl(QStringLiteral("DEU")), germany);
    EXPECT_EQ(catalog.flagUrl(QStringLiteral("deu")), germany);
    // UK and SP are aliases resolving to the same files as GB and ES.
    EXPECT_EQ(catalog.flagUrl(QStringLiteral("UK")), catalog.flagUrl(QStringLiteral("GB")));
    EXPECT_EQ(catalog.flagUrl(QStringLiteral("GBR")), catalog.flagUrl(QStringLiteral("GB")));
    EXPECT_EQ(catalog.flagUrl(QStringLiteral("SP")), catalog.flagUrl(QStringLiteral("ES")));
    EXPECT_FALSE(catalog.flagUrl(QStringLiteral("USA")).isEmpty());

    // a path smuggled in as a code, a blank, one letter, four, an unknown code, a non-ASCII letter
    for (const QString &code : {QStringLiteral("../images/done"), QStringLiteral(""), QStringLiteral("D"),
                                QStringLiteral("DEUX"), QStringLiteral("QQ"), QStringLiteral("D\u00c9")})
        EXPECT_TRUE(catalog.flagUrl(code).isEmpty()) << code.toStdString();
}
