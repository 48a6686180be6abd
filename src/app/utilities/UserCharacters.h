#pragma once

#include <QString>

// The user-perceived characters of `text` (an emoji, or a letter with its combining marks, is
// one), counted no further than `limit`, so a huge paste costs no more than a short one.
qsizetype userCharacterCount(const QString &text, qsizetype limit);

// The first `count` user-perceived characters of `text`, all of it when it has no more.
QString leadingUserCharacters(const QString &text, qsizetype count);
