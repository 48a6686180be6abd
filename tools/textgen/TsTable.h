#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// One "Localizable" table read from an ID-based Qt translation file.
struct TsTable
{
    QString fileName;
    QString language;
    QMap<QString, QString> texts;  // key -> text; a missing, unfinished or removed translation is absent
    QStringList problems;
};

TsTable readTsTable(const QString &fileName);

// The argument kinds of the keys that take values ("text" or "integer"), in order.
using ArgumentKinds = QMap<QString, QStringList>;

ArgumentKinds readArgumentKinds(const QString &fileName, QStringList *problems);

// Every key of the development table in every other table, and every value with exactly the
// placeholders %1..%n of its arguments (a literal percent sign written %%).
QStringList checkTables(const QList<TsTable> &tables, const ArgumentKinds &kinds);
