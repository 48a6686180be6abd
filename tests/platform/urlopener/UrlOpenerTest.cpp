#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <unistd.h>

#include "TestDesktop.h"
#include "platform/urlopener/UrlOpener.h"
#include "tests/support/Harness.h"

using namespace Qt::StringLiterals;

namespace {
// A page whose address a shell would split or cut short.
const QUrl kPage(u"https://localhost:47360/web/privacy?lang=en&theme=dark;x=a b"_s);

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

// A browser that cannot open the page says so only after openUrl has returned: the run command's
// stand-in, say, on any page but the local service's sign-in page.
TEST(UrlOpener, ReportsABrowserThatEndsWithAnError)
{
    const TestDesktop desktop;
    qputenv("BROWSER", QFile::encodeName(desktop.addProgram(u"run/browser"_s, u"exit 1"_s)));
    UrlOpener opener;
    QSignalSpy failed(&opener, &UrlOpener::openFailed);

    EXPECT_TRUE(opener.openUrl(kPage));

    ASSERT_TRUE(waitUntil([&] { return !failed.isEmpty(); }));
    EXPECT_EQ(failed.takeFirst().at(0).toUrl(), kPage);
}

TEST(UrlOpener, SaysAtOnceWhenNoBrowserIsThere)
{
    const TestDesktop desktop;
    UrlOpener opener;
    EXPECT_FALSE(opener.openUrl(kPage));
}

// The client quits while the user reads the page: the browser stays open, and can still write to
// the console it was started from. It is out of the client's process group, which a Ctrl-C or the
// run command's stop of the client reaches.
TEST(UrlOpener, LeavesABrowserStillOpenRunningWhenItGoes)
{
    const TestDesktop desktop;
    const QString opened = desktop.file(u"opened"_s), go = desktop.file(u"go"_s), read = desktop.file(u"read"_s);
    qputenv("BROWSER", QFile::encodeName(desktop.addProgram(u"run/browser"_s, uR"(
read -r pid name state parent group rest < /proc/$$/stat
printf '%s' "$group" > "%1.part" && mv "%1.part" "%1"
i=0
while [ ! -e "%2" ] && [ $i -lt 600 ]; do sleep 0.05; i=$((i + 1)); done
echo "the browser shows $1"
printf '%s' "$#:$1" > "%3.part" && mv "%3.part" "%3")"_s.arg(opened, go, read))));
    auto opener = std::make_unique<UrlOpener>();

    ASSERT_TRUE(opener->openUrl(kPage));
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(opened); }));
    opener.reset();
    QFile(go).open(QIODevice::WriteOnly);

    ASSERT_TRUE(waitUntil([&] { return QFile::exists(read); }));
    EXPECT_EQ(contents(read), "1:" + kPage.toEncoded());
    EXPECT_NE(contents(opened).toInt(), getpgrp());
}
