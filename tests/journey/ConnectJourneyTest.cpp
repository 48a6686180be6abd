#include "UserJourneys.h"

// Connecting from the list as a user does: search, pick the city, see it connected on the panel,
// in the tab bar's status line, in the tray's popover and on the statistics cards; then another
// city picked on the map, a pause that ends by itself, a disconnect that shrinks its marker back
// with no pointer over the map, a connect elsewhere from the list and a last disconnect.
TEST_F(UserJourneys, ConnectFromTheListSwitchOnTheMapPauseResumeAndDisconnect)
{
    ASSERT_NO_FATAL_FAILURE(connectJourney());
}
