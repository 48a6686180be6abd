/*
 * Defines the tasks logging category and logs failures of detached tasks: a warning while the
 * owner lives, debug afterwards.
 */
#include "foundation/async/StartDetached.h"

Q_LOGGING_CATEGORY(lcTasks, "varnhold.tasks")

namespace detail {
void logDetachedFailure(const QByteArray &what, const char *error, bool contextAlive)
{
    if (contextAlive)
        qCWarning(lcTasks).noquote() << "failure of" << what << ":" << error;
    else
        qCDebug(lcTasks).noquote() << "failure of" << what << "after its owner went:" << error;
}
} // namespace detail
