#pragma once

#include <QString>
#include <optional>

// The user-perceived characters of `text` (an emoji, or a letter with its combining marks, is
// one), counted no further than `limit`, so a huge paste costs no more than a short one.
qsizetype userCharacterCount(const QString &text, qsizetype limit);

// The first `count` user-perceived characters of `text`, all of it when it has no more.
QString leadingUserCharacters(const QString &text, qsizetype count);

// The submit rule of the support forms: a text needs this many user-perceived characters.
inline constexpr qsizetype minimumSupportTextLength = 5;

// The "min_5_characters" message, present once a submit was attempted on too short a text.
std::optional<QString> supportTextValidationError(bool attempted, const QString &text);
