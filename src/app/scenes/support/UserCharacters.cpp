/*
 * Walks grapheme boundaries to count or cut text by user-perceived characters, and applies the
 * support forms' five-character rule.
 */
#include "app/scenes/support/UserCharacters.h"

#include <QTextBoundaryFinder>

#include "text/TextCatalog.h"

qsizetype userCharacterCount(const QString &text, qsizetype limit)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    // Each boundary crossed is one character, and the position check ends the walk at the text's
    // end; for example, "e" plus a combining accent counts 1.
    while (count < limit && finder.position() < text.size() && finder.toNextBoundary() != -1)
        ++count;
    return count;
}

QString leadingUserCharacters(const QString &text, qsizetype count)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype taken = 0;
    while (taken < count && finder.position() < text.size() && finder.toNextBoundary() != -1)
        ++taken;
    // position() sits after the last character taken, so a count of 0 gives an empty string.
    return text.left(finder.position());
}

std::optional<QString> supportTextValidationError(bool attempted, const QString &text)
{
    if (!attempted || userCharacterCount(text, minimumSupportTextLength) >= minimumSupportTextLength)
        return std::nullopt;
    return R::string().localizable().min_5_characters().text();
}
