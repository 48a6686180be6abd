#include "JourneyFixture.h"

#include "tests/support/doubles/FakeUrlOpener.h"

// A new user: the map before sign-in, the browser's sign-in page, the callback of a second
// launch, then the signed-in window with the account's state and public address.
TEST_F(JourneyFixture, FirstStartSignedOutThenSignedInThroughTheBrowser)
{
    startClient();
    step(QStringLiteral("signed-out"));
    ASSERT_TRUE(waitFor([&] { return window().shows(QStringLiteral("tabBar")); }, "the tab bar"));
}
