/*
 * Defines the logging category under which the interceptor writes its trace lines.
 */
#include "core/interceptor/InterceptorLog.h"

Q_LOGGING_CATEGORY(lcInterceptor, "varnhold.interceptor")
