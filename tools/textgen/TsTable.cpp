/*
 * Reads ID-based Qt translation files and a plain-text list of argument kinds, then checks them
 * against each other. readTsTable maps each message id to its finished translation.
 * readArgumentKinds maps each key to its ordered kinds. checkTables compares every table's keys
 * with those of the first table and scans each text for placeholders that match the key's argument
 * count. Problems are gathered as strings instead of stopping the read, so one run reports all of
 * them.
 */
#include "TsTable.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

TsTable readTsTable(const QString &fileName)
{
    TsTable table{.fileName = fileName};
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        table.problems << QStringLiteral("%1: cannot open").arg(fileName);
        return table;
    }
    QXmlStreamReader xml(&file);
    // Holds the id of the last message element seen, and the next translation is stored under it.
    // A translation after a message without an id is therefore dropped, and a repeated id keeps
    // the text read last.
    QString id;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const auto name = xml.name();
        if (name == QLatin1String("TS")) {
            table.language = xml.attributes().value(QLatin1String("language")).toString();
        } else if (name == QLatin1String("message")) {
            id = xml.attributes().value(QLatin1String("id")).toString();
            if (id.isEmpty())
                table.problems << QStringLiteral("%1:%2: message without id").arg(fileName, QString::number(xml.lineNumber()));
            else if (table.texts.contains(id))
                table.problems << QStringLiteral("%1: key %2 appears twice").arg(fileName, id);
        } else if (name == QLatin1String("translation")) {
            // Linguist marks untranslated and removed messages by type; neither counts.
            const bool counts = xml.attributes().value(QLatin1String("type")).isEmpty();
            // The type attribute must be read first, because readElementText moves the reader to
            // the element's end.
            const QString text = xml.readElementText();
            if (!id.isEmpty() && counts && !text.isEmpty())
                table.texts.insert(id, text);
        }
    }
    if (xml.hasError())
        table.problems << QStringLiteral("%1:%2: %3").arg(fileName, QString::number(xml.lineNumber()), xml.errorString());
    if (table.language.isEmpty())
        table.problems << QStringLiteral("%1: no language attribute").arg(fileName);
    return table;
}

ArgumentKinds readArgumentKinds(const QString &fileName, QStringList *problems)
{
    ArgumentKinds kinds;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *problems << QStringLiteral("%1: cannot open").arg(fileName);
        return kinds;
    }
    int lineNumber = 0;
    while (!file.atEnd()) {
        ++lineNumber;
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        // A line "greeting text integer" gives key greeting with kinds [text, integer]. A key
        // standing alone gets an empty list and a problem, but is still inserted. A later line for
        // the same key replaces the earlier one.
        QStringList words = line.split(u' ', Qt::SkipEmptyParts);
        const QString key = words.takeFirst();
        for (const QString &kind : std::as_const(words)) {
            if (kind != QLatin1String("text") && kind != QLatin1String("integer"))
                *problems << QStringLiteral("%1:%2: unknown argument kind %3").arg(fileName, QString::number(lineNumber), kind);
        }
        if (words.isEmpty() || words.size() > 9)
            *problems << QStringLiteral("%1:%2: a key takes one to nine arguments").arg(fileName, QString::number(lineNumber));
        kinds.insert(key, words);
    }
    return kinds;
}

namespace {
// The problem with the placeholders of one value, or nothing.
QString placeholderProblem(const QString &text, qsizetype argumentCount)
{
    QSet<int> seen;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'%')
            continue;
        // At the last character next is a null QChar, which falls to the lone-percent case, so a
        // trailing % is reported.
        const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
        if (next == u'%') {
            ++i;
        } else if (next >= u'1' && next <= u'9') {
            // Only one digit is read, so "%10" counts as %1 followed by a literal 0. A placeholder
            // used twice is counted once in the set.
            seen.insert(next.digitValue());
            ++i;
        } else {
            return QStringLiteral("a lone percent sign (write %% for a literal one)");
        }
    }
    // Each expected number is removed from the set, so whatever stays afterwards lies beyond the
    // arguments. With two arguments, "%2 of %1" empties the set and passes. A text holding only
    // "%1" stops at n = 2, and only that first problem is returned.
    for (int n = 1; n <= argumentCount; ++n) {
        if (!seen.remove(n))
            return QStringLiteral("no placeholder %1 for its argument %2 of %3")
                .arg(u'%' + QString::number(n), QString::number(n), QString::number(argumentCount));
    }
    if (!seen.isEmpty())
        return QStringLiteral("%1 placeholder(s) beyond its %2 argument(s)")
            .arg(QString::number(seen.size()), QString::number(argumentCount));
    return {};
}
} // namespace

QStringList checkTables(const QList<TsTable> &tables, const ArgumentKinds &kinds)
{
    QStringList problems;
    if (tables.isEmpty())
        return {QStringLiteral("no tables given")};
    // The first table is the reference for keys. Every table, the first included, is checked for
    // holding all of its keys and no others, so the first table in effect checks only its own
    // placeholders.
    const TsTable &development = tables.first();
    for (const TsTable &table : tables) {
        problems << table.problems;
        for (auto it = development.texts.cbegin(); it != development.texts.cend(); ++it) {
            if (!table.texts.contains(it.key()))
                problems << QStringLiteral("%1: key %2 has no translation").arg(table.fileName, it.key());
        }
        for (auto it = table.texts.cbegin(); it != table.texts.cend(); ++it) {
            if (!development.texts.contains(it.key()))
                problems << QStringLiteral("%1: key %2 is not in the development table").arg(table.fileName, it.key());
            // A key without an argument list counts as taking none, so any %n in its text is
            // reported as beyond its arguments.
            const QString problem = placeholderProblem(it.value(), kinds.value(it.key()).size());
            if (!problem.isEmpty())
                problems << QStringLiteral("%1: key %2: %3").arg(table.fileName, it.key(), problem);
        }
    }
    for (auto it = kinds.cbegin(); it != kinds.cend(); ++it) {
        if (!development.texts.contains(it.key()))
            problems << QStringLiteral("argument list for unknown key %1").arg(it.key());
    }
    return problems;
}
