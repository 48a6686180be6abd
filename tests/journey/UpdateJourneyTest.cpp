#include <QDir>
#include <QJsonObject>
#include <QQuickItem>
#include <QSettings>

#include "JourneyFixture.h"
#include "text/TextCatalog.h"
#include "tests/support/doubles/FakeUrlOpener.h"
#include "tools/servicesim/modules/SimAppcast.h"

namespace {
// The part of `item` the user sees inside `frame`, in window coordinates.
QRectF shownWithin(QQuickItem *item, QQuickItem *frame)
{
    const QRectF own = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    return own.intersected(frame->mapRectToScene(QRectF(0, 0, frame->width(), frame->height())));
}

// The run configuration with the local service's appcast and its signing key, for a user who
// keeps automatic update checks on.
class UpdateJourney : public JourneyFixture
{
protected:
    QJsonObject runConfigurationValues() const override
    {
        QJsonObject values = JourneyFixture::runConfigurationValues();
        values.insert(QStringLiteral("DOWNLOADS_HOST"), sim->gatewayUrl(0).authority());
        values.insert(QStringLiteral("TRUSTED_UPDATE_KEY"), QString::fromLatin1(SimAppcast::publicKey(*sim).toBase64()));
        return values;
    }
    void checksForUpdates()
    {
        QSettings(QDir(home.path()).filePath(QStringLiteral("settings.ini")), QSettings::IniFormat)
            .setValue(QStringLiteral("autoUpdateAppEnable"), true);
    }
};
} // namespace

// The local service offers a newer version: its button floats over the map tab's panel, whose
// rows pass under it, and scrolled to its end the list brings its last row clear above it;
// pressing it on a desktop that cannot open the file tells the user so.
TEST_F(UpdateJourney, AnOfferedUpdateFloatsOverTheListAndAFailedInstallIsTold)
{
    const LocalizableTable texts = R::string().localizable();
    checksForUpdates();
    startClient();
    step(QStringLiteral("sign-in"));
    ASSERT_NO_FATAL_FAILURE(signInThroughTheBrowser());

    step(QStringLiteral("update-offered"));
    ASSERT_TRUE(waitFor([&] { return window().shows(QStringLiteral("updateButton")); }, "the update button", 20s));
    QQuickItem *button = window().item(QStringLiteral("updateButton"));
    QQuickItem *list = window().item(QStringLiteral("serverList"));
    ASSERT_TRUE(list && list->isVisible());
    const QRectF buttonArea = button->mapRectToScene(QRectF(0, 0, button->width(), button->height()));
    EXPECT_GT(list->mapToScene({0, list->height()}).y(), buttonArea.bottom());

    // scrolled down as far as it goes, once its last rows are made and it knows its full height
    step(QStringLiteral("list-at-its-end"));
    QMetaObject::invokeMethod(list, "positionViewAtEnd");
    ASSERT_TRUE(comesToRest("the list at its last row"));
    const auto number = [&](const char *name) { return list->property(name).toReal(); };
    list->setProperty("contentY", number("originY") + number("contentHeight") + number("bottomMargin") - list->height());
    ASSERT_TRUE(comesToRest("the list at its end"));
    EXPECT_TRUE(list->property("atYEnd").toBool());
    // the lowest row in sight lies above the button
    const QStringList rows = window().namesStartingWith(QStringLiteral("serverRow-"))
                       + window().namesStartingWith(QStringLiteral("countryHeader-"));
    QRectF lowest;
    for (const QString &name : rows) {
        const QRectF shown = shownWithin(window().item(name), list);
        if (!shown.isEmpty() && shown.bottom() > lowest.bottom())
            lowest = shown;
    }
    ASSERT_FALSE(lowest.isEmpty());
    EXPECT_LE(lowest.bottom(), buttonArea.top());

    step(QStringLiteral("install-fails"));
    urlOpener().accepts = false;
    ASSERT_TRUE(click(QStringLiteral("updateButton")));
    ASSERT_TRUE(waitFor([&] { return textOf(QStringLiteral("toastTitle")) == texts.update_varnhold().text(); },
                        "a toast saying the update failed", 30s));
    EXPECT_EQ(textOf(QStringLiteral("toastMessage")), texts.unknown_error().text());
}
