/*
 * Checks screen colours, which the catalog keeps apart from its named colours. Every listed one
 * must have a valid light and dark value, and no named colour may share its name. In QML,
 * Assets.colors.systemAccent must follow Palette::application() as it switches between light and
 * dark.
 */
#include <QQmlComponent>
#include <QQmlEngine>
#include <gtest/gtest.h>

#include "resources/assets/AssetCatalog.h"
#include "resources/assets/AssetNames.h"
#include "resources/assets/Palette.h"
#include "tests/support/Harness.h"

TEST(ScreenColors, LoadWithALightAndADarkValueApartFromTheNamedColours)
{
    const AssetCatalog &catalog = AssetNames::bundle();
    const QStringList names = catalog.screenColorNames();
    ASSERT_FALSE(names.isEmpty());
    for (const QString &name : names) {
        EXPECT_TRUE(catalog.screenColor(name, Appearance::light).isValid()) << name.toStdString();
        EXPECT_TRUE(catalog.screenColor(name, Appearance::dark).isValid()) << name.toStdString();
        EXPECT_FALSE(catalog.hasColor(name)) << name.toStdString();
    }
    EXPECT_FALSE(catalog.screenColor(QStringLiteral("nothing"), Appearance::light).isValid());
    // a value with an alpha reads as #AARRGGBB, as QML reads it
    EXPECT_EQ(catalog.screenColor(QStringLiteral("secondaryLabel"), Appearance::light), QColor(0, 0, 0, 0x80));
}

TEST(ScreenColors, FollowTheAppearanceInQml)
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQml
        import Varnhold.Resources
        QtObject {
            property var accent: Assets.colors.systemAccent
        })",
                      QUrl());
    std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object) << component.errorString().toStdString();
    const AssetCatalog &catalog = AssetNames::bundle();
    const QString accent = QStringLiteral("systemAccent");
    Palette &palette = Palette::application();
    // The application palette is shared by all tests, so this test sets light first and restores
    // it at the end.
    palette.setDark(false);
    EXPECT_EQ(object->property("accent").value<QColor>(), catalog.screenColor(accent, Appearance::light));
    palette.setDark(true);
    EXPECT_EQ(object->property("accent").value<QColor>(), catalog.screenColor(accent, Appearance::dark));
    // The palette's colors() snapshot and its screenColor lookup agree for the current appearance.
    EXPECT_EQ(palette.colors().systemAccent, palette.screenColor(accent));
    palette.setDark(false);
}
