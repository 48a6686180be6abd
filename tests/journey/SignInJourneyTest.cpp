#include "JourneyFixture.h"
#include "tests/support/doubles/FakeUrlOpener.h"

// A new user: the map before sign-in, the browser's sign-in page, the callback of a second
// launch, then the signed-in window with the account's state and public address.
TEST_F(JourneyFixture, FirstStartSignedOutThenSignedInThroughTheBrowser)
{
    startClient();
    step(QStringLiteral("signed-out"));
    ASSERT_TRUE(waitFor([&] { return window().shows(QStringLiteral("mainButtonTitle")); }, "the main button"));
    const QString signedOutTitle = textOf(QStringLiteral("mainButtonTitle"));

    step(QStringLiteral("sign-in-page"));
    ASSERT_TRUE(click(QStringLiteral("mainButton")));
    ASSERT_TRUE(waitFor([&] { return !urlOpener().opened.isEmpty(); }, "the browser to open"));
    EXPECT_EQ(urlOpener().opened.first().path(), QStringLiteral("/web/sign-in"));

    step(QStringLiteral("signed-in"));
    const QUrl callback = browserSignsIn(urlOpener().opened.first());
    EXPECT_EQ(callback.scheme(), QStringLiteral("varnhold"));
    ASSERT_TRUE(secondLaunch(callback));
    ASSERT_TRUE(waitFor([&] { return textOf(QStringLiteral("mainButtonTitle")) != signedOutTitle; },
                        "the main button to leave its signed-out title"));
}
