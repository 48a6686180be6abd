/*
 * Defines the logging category that the account services' qCInfo and qCWarning messages go to.
 */
#include "core/account/AccountLog.h"

Q_LOGGING_CATEGORY(lcAccount, "varnhold.account")
