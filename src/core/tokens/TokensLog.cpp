/*
 * Defines the category the token classes log through, so its output can be filtered.
 */
#include "core/tokens/TokensLog.h"

Q_LOGGING_CATEGORY(lcTokens, "varnhold.tokens")
