/*
 * Runs the textgen tool on small English and Arabic tables and checks that it exits with 0 for
 * complete tables and with 1, plus a matching message on standard error, for each fault. tsTable
 * writes a table as TS XML, and runCheck writes both tables and the argument list into a temporary
 * directory and runs the tool on them. Each fault case varies only the Arabic value of
 * connected_to.
 */
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "tests/support/Harness.h"

// The build runs textgen on the shipped tables; these fixtures prove it refuses faulty ones.
namespace {
// Each message becomes one element with an empty source and the text as translation; the text is
// HTML-escaped but the id is inserted as given.
QString tsTable(const char *language, const QList<std::pair<const char *, const char *>> &messages)
{
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TS version=\"2.1\" language=\"%1\">\n"
                                 "<context><name>Localizable</name>\n")
                      .arg(QString::fromLatin1(language));
    for (const auto &[id, text] : messages) {
        xml += QStringLiteral("<message id=\"%1\"><source/><translation>%2</translation></message>\n")
                   .arg(QString::fromUtf8(id), QString::fromUtf8(text).toHtmlEscaped());
    }
    return xml + QStringLiteral("</context>\n</TS>\n");
}

struct CheckResult
{
    int exitCode;
    QString errors;
};

// The temporary directory lives until the function returns, so the written files outlast the
// tool's run.
CheckResult runCheck(const QString &english, const QString &arabic, const QString &arguments)
{
    QTemporaryDir dir;
    // Writes one file into the directory and returns its full path for the command line.
    const auto write = [&](const QString &name, const QString &content) {
        QFile file(dir.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(content.toUtf8());
        return file.fileName();
    };
    QProcess textgen;
    textgen.start(QStringLiteral(VARNHOLD_TEXTGEN),
                  {QStringLiteral("--arguments"), write(QStringLiteral("keys.args"), arguments),
                   QStringLiteral("--output"), dir.filePath(QStringLiteral("out")),
                   write(QStringLiteral("en.ts"), english), write(QStringLiteral("ar.ts"), arabic)});
    // A run longer than five seconds is reported as exit code -1 with a message of its own.
    if (!textgen.waitForFinished(5000))
        return {-1, QStringLiteral("textgen did not finish")};
    return {textgen.exitCode(), QString::fromUtf8(textgen.readAllStandardError())};
}

// Each line pairs a key with its argument kind; text and integer are known kinds, and the leading
// line starting with # is accepted by the passing case.
const QString arguments = QStringLiteral("# kinds\nconnected_to text\nstep integer\n");
} // namespace

TEST(TableCheck, AcceptsCompleteTables)
{
    // The English step value has a doubled percent sign, which passes; the Arabic value leaves it
    // out.
    const auto result = runCheck(
        tsTable("en", {{"cancel", "Cancel"}, {"connected_to", "Connected to %1"}, {"step", "Step %1 of 100%%"}}),
        tsTable("ar", {{"cancel", "إلغاء"}, {"connected_to", "متصل بـ %1"}, {"step", "الخطوة %1"}}), arguments);
    EXPECT_EQ(result.exitCode, 0) << result.errors.toStdString();
}

struct FaultCase
{
    const char *name;
    const char *arabicConnected;  // the Arabic value of connected_to, or null to leave the key out
    const char *expectedError;
};

class TableCheckFault : public testing::TestWithParam<FaultCase> {};

TEST_P(TableCheckFault, FailsTheBuild)
{
    const auto &[name, arabicConnected, expectedError] = GetParam();
    // connected_to is added only when the case gives a value, so a null leaves the key out and an
    // empty string keeps it empty.
    QList<std::pair<const char *, const char *>> arabic = {{"cancel", "إلغاء"}, {"step", "الخطوة %1"}};
    if (arabicConnected)
        arabic.append(std::pair<const char *, const char *>("connected_to", arabicConnected));
    const auto result = runCheck(
        tsTable("en", {{"cancel", "Cancel"}, {"connected_to", "Connected to %1"}, {"step", "Step %1"}}),
        tsTable("ar", arabic), arguments);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.errors.contains(QString::fromLatin1(expectedError))) << result.errors.toStdString();
}

// connected_to takes one text argument, so the Arabic value must hold exactly %1 and no other
// placeholder or lone percent sign.
INSTANTIATE_TEST_SUITE_P(TableCheck, TableCheckFault, testing::Values(
    FaultCase{"missingTranslation", nullptr, "key connected_to has no translation"},
    FaultCase{"emptyTranslation", "", "key connected_to has no translation"},
    FaultCase{"missingPlaceholder", "متصل", "no placeholder %1 for its argument 1 of 1"},
    FaultCase{"extraPlaceholder", "متصل بـ %1 و %2", "1 placeholder(s) beyond its 1 argument(s)"},
    FaultCase{"lonePercent", "متصل بـ %1 بنسبة 100%", "a lone percent sign"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(TableCheck, RejectsArgumentsForUnknownKeysAndUnknownKinds)
{
    const QString english = tsTable("en", {{"cancel", "Cancel"}});
    const auto result = runCheck(english, tsTable("ar", {{"cancel", "إلغاء"}}),
                                 QStringLiteral("ghost text\ncancel number\n"));
    // ghost is not in the tables and number is not a known kind; both errors are reported by one
    // run.
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.errors.contains(QStringLiteral("argument list for unknown key ghost")));
    EXPECT_TRUE(result.errors.contains(QStringLiteral("unknown argument kind number")));
}
