/*
 * Command-line tool that reads an optional argument-kinds file and the .ts tables given as
 * positional arguments, then checks them. It writes output only when no problem was found and an
 * output directory was given. Every problem is printed to standard error and makes the exit status
 * 1.
 */
#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

#include "CodeWriter.h"
#include "TsTable.h"

// Checks the "Localizable" tables and writes their compiled form and typed accessors.
// The first table is the development localization; the build fails on any problem.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Compiles the Localizable tables into typed accessors"));
    parser.addHelpOption();
    const QCommandLineOption argumentsOption(QStringLiteral("arguments"),
                                             QStringLiteral("The argument kinds of the keys that take values."),
                                             QStringLiteral("file"));
    const QCommandLineOption outputOption(QStringLiteral("output"),
                                          QStringLiteral("Where to write the sources (check only without it)."),
                                          QStringLiteral("directory"));
    parser.addOptions({argumentsOption, outputOption});
    parser.addPositionalArgument(QStringLiteral("tables"), QStringLiteral("The .ts tables, development first."));
    parser.process(app);

    QStringList problems;
    // Without --arguments every key takes no arguments, so any placeholder in a text becomes a
    // problem.
    const ArgumentKinds kinds = parser.isSet(argumentsOption)
                                    ? readArgumentKinds(parser.value(argumentsOption), &problems)
                                    : ArgumentKinds{};
    QList<TsTable> tables;
    // With no positional arguments the list stays empty, and checkTables reports that.
    for (const QString &fileName : parser.positionalArguments())
        tables << readTsTable(fileName);
    problems << checkTables(tables, kinds);
    // Writing is skipped after any reading or checking problem, so nothing is written from tables
    // that failed the checks.
    if (problems.isEmpty() && parser.isSet(outputOption))
        problems << writeAccessors(parser.value(outputOption), tables, kinds);

    for (const QString &problem : std::as_const(problems))
        std::fprintf(stderr, "textgen: %s\n", qPrintable(problem));
    return problems.isEmpty() ? 0 : 1;
}
