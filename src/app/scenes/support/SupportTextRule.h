#pragma once

#include <QString>
#include <optional>

// The submit rule of the support forms: a text needs this many user-perceived characters.
inline constexpr qsizetype minimumSupportTextLength = 5;

// The "min_5_characters" message, present once a submit was attempted on too short a text.
std::optional<QString> supportTextValidationError(bool attempted, const QString &text);
