#include "UserJourneys.h"

// A new user: the map before sign-in, the browser's sign-in page, the callback of a second
// launch, then the signed-in window with the account's state and public address.
TEST_F(UserJourneys, FirstStartSignedOutThenSignedInThroughTheBrowser)
{
    ASSERT_NO_FATAL_FAILURE(signInJourney());
}
