/*
 * Checks the Texts and Assets singletons as seen from QML. With en-US preferred, plain texts, the
 * subscripted "default" entry and format calls give English. After a switch to Arabic, plain texts
 * and mirrored follow on the live object, while format calls change only in a newly created view.
 * An accent colour read in the same view follows the palette.
 */
#include <QQmlComponent>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include "resources/assets/Palette.h"
#include "text/PreferredLanguages.h"
#include "tests/support/Harness.h"

// Links the statically built resources plugin so "import Varnhold.Resources" resolves in the
// inline QML.
Q_IMPORT_QML_PLUGIN(Varnhold_ResourcesPlugin)

// QML reaches every text through the Texts singleton; plain texts follow a change of localization.
TEST(TextsQml, BindingsFollowTheLocalization)
{
    // PreferredLanguages is process-wide, so the current list is saved here and put back at the
    // end.
    const QStringList saved = PreferredLanguages::instance().languages();
    PreferredLanguages::instance().setLanguages({QStringLiteral("en-US")});

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQml
        import Varnhold.Resources
        QtObject {
            property string cancel: Texts.cancel
            property string fallback: Texts["default"]
            property string connecting: Texts.connecting_to("Oslo")
            property string paused: Texts.paused_server_for_seconds("Oslo", 300)
            property bool mirrored: Texts.mirrored
            property var accent: Assets.colors.mainBlue
        })",
                      QUrl());
    std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object) << component.errorString().toStdString();
    EXPECT_EQ(object->property("cancel").toString(), QStringLiteral("Cancel"));
    EXPECT_EQ(object->property("fallback").toString(), QStringLiteral("Default"));
    EXPECT_EQ(object->property("connecting").toString(), QStringLiteral("Connecting to Oslo"));
    EXPECT_EQ(object->property("paused").toString(), QStringLiteral("Oslo paused for 300 seconds"));
    EXPECT_FALSE(object->property("mirrored").toBool());

    PreferredLanguages::instance().setLanguages({QStringLiteral("ar")});
    // The test waits until mirrored turns true before reading the texts, so the language switch
    // has reached the bindings.
    EXPECT_TRUE(waitUntil([&] { return object->property("mirrored").toBool(); }));
    EXPECT_EQ(object->property("cancel").toString(), QStringLiteral("إلغاء"));
    // A format call is evaluated when its view is made.
    std::unique_ptr<QObject> arabic(component.create());
    EXPECT_EQ(arabic->property("connecting").toString(), QStringLiteral("جارٍ الاتصال بـ Oslo"));

    // The same view also tracks the palette; the appearance is reset to light afterwards for later
    // tests.
    const QColor lightAccent = object->property("accent").value<QColor>();
    Palette::application().setDark(true);
    EXPECT_NE(object->property("accent").value<QColor>(), lightAccent);
    Palette::application().setDark(false);
    PreferredLanguages::instance().setLanguages(saved);
}
