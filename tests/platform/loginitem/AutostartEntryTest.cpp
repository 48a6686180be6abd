/*
 * Tests the autostart desktop entry: how a program path is quoted into its Exec line, that
 * registering writes a single entry file and unregistering removes it, how an existing file is
 * read into a status, and that paths which cannot be written or removed raise LoginItemError. A
 * local reader, programRead, undoes the quoting the way a desktop would, so each quoting case is
 * checked against the exact expected text and by reading the program back. The entry lives in a
 * temporary home whose autostart folder the tests create or block as they need.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/loginitem/AutoLaunchControlManager.h"
#include "platform/loginitem/LoginItemError.h"
#include "tests/support/QtPrinters.h"

namespace {
// How a desktop reads an Exec value: string escapes first, then the quoting, then %%.
QString programRead(const QString &value)
{
    QString unescaped;
    for (qsizetype i = 0; i < value.size(); ++i) {
        // A lone backslash at the end is kept as it stands.
        if (value[i] != u'\\' || i + 1 == value.size()) {
            unescaped += value[i];
            continue;
        }
        const QChar next = value[++i];
        // Only n, t and r become control characters; any other escaped character, a second
        // backslash included, stands for itself. Example: four backslashes become two here, and
        // the quoting pass below makes them one.
        unescaped += next == u'n' ? QChar(u'\n') : next == u't' ? QChar(u'\t') : next == u'r' ? QChar(u'\r') : next;
    }
    // A value not wrapped in double quotes gives a text that no program path in the cases equals.
    if (!unescaped.startsWith(u'"') || !unescaped.endsWith(u'"'))
        return QStringLiteral("<unquoted>");
    QString program;
    // Walks between the quotes; a backslash or a percent sign is dropped and the next character
    // kept, so a quoted backslash-quote gives a quote.
    for (qsizetype i = 1; i + 1 < unescaped.size(); ++i) {
        if (unescaped[i] == u'\\')
            ++i;
        else if (unescaped[i] == u'%')
            ++i;  // "%%" is a literal percent sign
        program += unescaped[i];
    }
    return program;
}

QString readFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    // A fatal assertion in a void helper ends only the helper; the calling test goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

struct ExecCase
{
    const char *name;
    const char *program;
    const char *exec;  // as it stands in the file
};

class ExecQuoting : public testing::TestWithParam<ExecCase> {};

class AutostartEntryTest : public testing::Test
{
protected:
    QTemporaryDir home;
    // Not created by the fixture; registering has to create it.
    QString folder = home.filePath(QStringLiteral("config/autostart"));
    // The second argument is the program written into Exec, as the first test shows.
    AutostartEntry entry{folder, QStringLiteral("/opt/varnhold/varnhold")};
};
} // namespace

TEST_P(ExecQuoting, QuotesEveryReservedCharacterSoTheDesktopReadsTheProgramBack)
{
    const ExecCase &param = GetParam();
    const QString program = QString::fromUtf8(param.program);
    EXPECT_EQ(AutostartEntry::execValue(program), QString::fromUtf8(param.exec));
    EXPECT_EQ(programRead(AutostartEntry::execValue(program)), program);
}

INSTANTIATE_TEST_SUITE_P(
    AutostartEntry, ExecQuoting,
    testing::Values(ExecCase{"plain", "/usr/bin/varnhold", R"("/usr/bin/varnhold")"},
                    ExecCase{"spaces", "/opt/My Apps/var nhold", R"("/opt/My Apps/var nhold")"},
                    ExecCase{"doubleQuote", "/tmp/a\"b", R"("/tmp/a\\"b")"},
                    ExecCase{"dollar", "/tmp/$HOME/x", R"("/tmp/\\$HOME/x")"},
                    ExecCase{"backtick", "/tmp/`id`", R"("/tmp/\\`id\\`")"},
                    // one backslash becomes four: quoting doubles it, the string escape doubles again
                    ExecCase{"backslash", "/tmp/back\\slash", R"("/tmp/back\\\\slash")"},
                    ExecCase{"percent", "/tmp/100%/%U", R"("/tmp/100%%/%%U")"},
                    ExecCase{"singleQuote", "/tmp/it's", R"("/tmp/it's")"},
                    ExecCase{"newline", "/tmp/two\nlines", R"("/tmp/two\nlines")"},
                    ExecCase{"unicode", "/home/مستخدم/varnhold", R"("/home/مستخدم/varnhold")"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(AutostartEntryTest, RegisteringWritesTheEntryUnregisteringRemovesIt)
{
    // With no file yet, the status equals a default-built one.
    EXPECT_EQ(entry.status(), AutostartEntry::Status{});
    entry.registerItem();
    EXPECT_EQ(entry.path(), folder + QStringLiteral("/varnhold.desktop"));
    const QString content = readFile(entry.path());
    EXPECT_TRUE(content.startsWith(QStringLiteral("[Desktop Entry]\n")));
    EXPECT_TRUE(content.contains(QStringLiteral("\nExec=\"/opt/varnhold/varnhold\"\n")));
    EXPECT_TRUE(content.contains(QStringLiteral("\nType=Application\n")));
    EXPECT_TRUE(entry.status().isEnabled());
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("varnhold.desktop")});  // no temporary left

    entry.registerItem();  // again: replaced, still one
    EXPECT_TRUE(entry.status().isEnabled());

    entry.unregisterItem();
    EXPECT_FALSE(QFile::exists(entry.path()));
    EXPECT_NO_THROW(entry.unregisterItem());  // already gone
}

namespace {
struct StatusCase
{
    const char *name;
    const char *content;
    // As the cases show, the first flag is true whenever a file exists, the second only with Exec
    // in the [Desktop Entry] group, the third only with Hidden=true.
    AutostartEntry::Status expected;
};

class EntryStatus : public AutostartEntryTest, public testing::WithParamInterface<StatusCase> {};
} // namespace

TEST_P(EntryStatus, ReadsWhetherTheDesktopWouldStartIt)
{
    // Made by hand because the file is written directly rather than through registerItem.
    QDir().mkpath(folder);
    writeFile(entry.path(), GetParam().content);
    EXPECT_EQ(entry.status(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    AutostartEntry, EntryStatus,
    testing::Values(
        StatusCase{"enabled", "# mine\n[Desktop Entry]\nType=Application\nExec=varnhold\n", {true, true, false}},
        StatusCase{"hidden", "[Desktop Entry]\nExec=varnhold\nHidden=true\n", {true, true, true}},
        StatusCase{"hiddenFalse", "[Desktop Entry]\nExec=varnhold\nHidden=false\n", {true, true, false}},
        StatusCase{"noExec", "[Desktop Entry]\nType=Application\n", {true, false, false}},
        StatusCase{"execInAnotherGroup", "[Desktop Action x]\nExec=varnhold\n", {true, false, false}},
        StatusCase{"garbage", "\x7f""ELF binary junk\n", {true, false, false}},
        StatusCase{"empty", "", {true, false, false}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(AutostartEntryTest, AFolderThatCannotBeWrittenFailsWithAClearErrorAndALaterTryWorks)
{
    QDir().mkpath(home.filePath(QStringLiteral("config")));
    // A plain file where the autostart folder should be makes creating the folder fail.
    writeFile(folder, "a file where the folder should be");
    AutoLaunchControlManager manager(entry);
    try {
        manager.launchEnableAtStartup();
        // Reached only when no exception was thrown.
        FAIL() << "no error";
    } catch (const LoginItemError &error) {
        // The error's message has to contain the folder's path.
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains(folder)) << error.what();
    }
    EXPECT_FALSE(entry.status().exists);

    // With the blocking file gone, the same manager succeeds, so the earlier failure leaves
    // nothing behind that stops a retry.
    QFile::remove(folder);
    manager.launchEnableAtStartup();
    EXPECT_TRUE(entry.status().isEnabled());
    manager.launchDisableAtStartup();
    EXPECT_FALSE(entry.status().exists);
}

TEST_F(AutostartEntryTest, AnEntryThatCannotBeRemovedFailsWithAClearError)
{
    // A non-empty folder at the entry's path cannot be removed as a file nor replaced by one, so
    // both calls throw.
    QDir().mkpath(entry.path() + QStringLiteral("/blocked"));  // a folder by the entry's name
    EXPECT_THROW(entry.unregisterItem(), LoginItemError);
    EXPECT_THROW(entry.registerItem(), LoginItemError);
}
