#include <QDir>
#include <QUrl>
#include <gtest/gtest.h>

#include "TestDesktop.h"
#include "platform/urlopener/UrlLauncher.h"
#include "tests/support/QtPrinters.h"

namespace {
struct LauncherCase
{
    const char *name;
    std::vector<const char *> programs;  // in the desktop's folder; bin/ is the PATH
    const char *defaultBrowser;          // a name on the PATH or a path in the folder; null: unset
    const char *browser;
    const char *url;
    const char *launcher;  // the program chosen, in the folder; empty: none
};

class UrlLauncherTest : public testing::TestWithParam<LauncherCase>
{};

// A variable's value: a path in the folder made absolute, a name as it is.
QByteArray variableValue(const TestDesktop &desktop, const char *value)
{
    const QString text = QString::fromLatin1(value);
    return QFile::encodeName(text.contains(u'/') ? desktop.file(text) : text);
}
} // namespace

TEST_P(UrlLauncherTest, FindsTheProgramTheDesktopOpensAddressesWith)
{
    const LauncherCase &c = GetParam();
    const TestDesktop desktop;
    for (const char *program : c.programs)
        desktop.addProgram(QString::fromLatin1(program), QStringLiteral("exit 0"));
    if (c.defaultBrowser)
        qputenv("DEFAULT_BROWSER", variableValue(desktop, c.defaultBrowser));
    if (c.browser)
        qputenv("BROWSER", variableValue(desktop, c.browser));

    const QString expected = *c.launcher ? desktop.file(QString::fromLatin1(c.launcher)) : QString();
    EXPECT_EQ(urlLauncher(QUrl(QString::fromLatin1(c.url))), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, UrlLauncherTest,
    testing::Values(
        LauncherCase{"XdgOpenBeforeAll", {"bin/xdg-open", "bin/firefox", "bin/mine"}, "mine", "mine",
                     "https://example.com/terms", "bin/xdg-open"},
        LauncherCase{"BrowserVariableBeforeBrowsersByName", {"bin/firefox", "bin/mine"}, nullptr, "mine",
                     "https://example.com/terms", "bin/mine"},
        // the run command's stand-in, named by its path
        LauncherCase{"BrowserVariableAPathOffThePath", {"bin/firefox", "run/sign-in-browser"}, nullptr,
                     "run/sign-in-browser", "https://example.com/terms", "run/sign-in-browser"},
        LauncherCase{"DefaultBrowserBeforeBrowser", {"bin/theirs", "bin/mine"}, "mine", "theirs",
                     "https://example.com/terms", "bin/mine"},
        LauncherCase{"BrowsersByNameInTheirOrder", {"bin/opera", "bin/mozilla", "bin/firefox"}, nullptr, nullptr,
                     "https://example.com/terms", "bin/firefox"},
        LauncherCase{"ABrowserVariableOfNoProgram", {"bin/opera"}, nullptr, "absent", "https://example.com/terms",
                     "bin/opera"},
        // documents do not go to the browser variables
        LauncherCase{"FileNotToTheBrowserVariable", {"bin/google-chrome", "bin/mine"}, nullptr, "mine",
                     "file:///tmp/Varnhold.deb", "bin/google-chrome"},
        LauncherCase{"MailNotToTheBrowserVariable", {"bin/mine"}, "mine", "mine", "mailto:support@example.com", ""},
        LauncherCase{"NoBrowser", {"bin/unrelated"}, nullptr, nullptr, "https://example.com/terms", ""}),
    [](const testing::TestParamInfo<LauncherCase> &info) { return std::string(info.param.name); });
