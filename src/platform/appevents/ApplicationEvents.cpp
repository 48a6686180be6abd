/*
 * Hands out the one process-wide event hub, created on first use, that the shell emits on and
 * services connect to.
 */
#include "platform/appevents/ApplicationEvents.h"

ApplicationEvents &ApplicationEvents::shared()
{
    static ApplicationEvents events;
    return events;
}
