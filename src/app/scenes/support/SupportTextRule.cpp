/*
 * There is no message before an attempt; afterwards four characters, say "abcd", return the
 * message and five clear it.
 */
#include "app/scenes/support/SupportTextRule.h"

#include "app/utilities/UserCharacters.h"
#include "text/TextCatalog.h"

std::optional<QString> supportTextValidationError(bool attempted, const QString &text)
{
    if (!attempted || userCharacterCount(text, minimumSupportTextLength) >= minimumSupportTextLength)
        return std::nullopt;
    return R::string().localizable().min_5_characters().text();
}
