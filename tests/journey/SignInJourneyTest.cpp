#include "UserJourneys.h"
#include "tests/support/doubles/FakeUrlOpener.h"
#include "text/TextCatalog.h"

// A new user: the map before sign-in, the browser's sign-in page, the callback of a second
// launch, then the signed-in window with the account's state and public address.
TEST_F(UserJourneys, FirstStartSignedOutThenSignedInThroughTheBrowser)
{
    ASSERT_NO_FATAL_FAILURE(signInJourney());
}

// A desktop without a browser: "Log in" opens nothing there, and the window says so.
TEST_F(JourneyFixture, LogInWhereNoBrowserOpensThePageSaysSo)
{
    startClient();
    step(QStringLiteral("log-in-without-a-browser"));
    ASSERT_TRUE(waitFor([&] { return window().shows(QStringLiteral("mainButtonTitle")); }, "the main button"));
    urlOpener().accepts = false;
    ASSERT_TRUE(click(QStringLiteral("mainButton")));
    const LocalizableTable texts = R::string().localizable();
    ASSERT_TRUE(waitFor([&] { return textOf(QStringLiteral("toastMessage")) == texts.opening_error().text(); },
                        "a toast saying the page could not be opened"));
    EXPECT_EQ(textOf(QStringLiteral("toastTitle")), texts.error().text());
    EXPECT_EQ(urlOpener().opened.size(), 1);
}
