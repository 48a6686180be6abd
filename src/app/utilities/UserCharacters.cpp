/*
 * Counts and cuts text by grapheme boundaries rather than by UTF-16 code units.
 */
#include "app/utilities/UserCharacters.h"

#include <QTextBoundaryFinder>

qsizetype userCharacterCount(const QString &text, qsizetype limit)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    // The loop stops at the limit, at the end of the text or when there is no further boundary.
    // For example, "e" with a combining acute accent followed by "x" has 3 code units and counts
    // 2.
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
    // The finder stands after the last boundary taken, so a count of 0 or an empty text gives an
    // empty string.
    return text.left(finder.position());
}
