/*
 * Checks StatusLine's popover and window forms for each status: what each shows as text, server
 * and IP, and its colours from the application palette. It also checks that the literal menu texts
 * follow the preferred language and fall back to the English text. Every status case runs inside
 * an English language scope.
 */
#include <gtest/gtest.h>

#include "app/connection/MenuBarTexts.h"
#include "app/connection/StatusLine.h"
#include "ConnectionTestSupport.h"
#include "resources/assets/Palette.h"
#include "tests/support/PreferredLanguagesScope.h"

namespace {
const QString kIP = QStringLiteral("203.0.113.7");
const QColor kWhite(Qt::white);
const QColor kBlack(Qt::black);

// Looks up an application palette colour by its name.
QColor named(const char *name)
{
    return Palette::application().color(QString::fromLatin1(name));
}

// What a line shows, flattened: text | server | label ip
QString shown(const StatusLine &line)
{
    // Trimming drops the joining space when both the label and the IP are empty.
    return QStringList{line.text, line.server, (line.ipLabel + QLatin1Char(' ') + line.ip).trimmed()}.join(u'|');
}

struct LineCase
{
    const char *name;
    StatusBarState state;
    std::optional<QString> ipAddress;
    const char *popover;
    const char *window;
    const char *background;  // a palette name; empty for the standard red
    QColor foreground;        // invalid: the palette's primary text
};

class StatusLines : public testing::TestWithParam<LineCase>
{
protected:
    PreferredLanguagesScope english{{QStringLiteral("en")}};
};
} // namespace

TEST_P(StatusLines, ShowWhatEachLineShowsInItsColours)
{
    const LineCase &param = GetParam();
    // Both forms are built from the same state and IP, so each case shows where they differ.
    const StatusLine popover = StatusLine::popover(param.state, param.ipAddress);
    const StatusLine window = StatusLine::window(param.state, param.ipAddress);
    EXPECT_EQ(shown(popover), QString::fromUtf8(param.popover));
    EXPECT_EQ(shown(window), QString::fromUtf8(param.window));

    // An invalid QColor in a case stands for the palette's primary text colour.
    const QColor foreground = param.foreground.isValid() ? param.foreground : named("primaryText");
    for (const StatusLine &line : {popover, window}) {
        EXPECT_EQ(line.foreground, foreground);
        // A non-empty name is compared with the palette; an empty one checks only the red channel
        // of the standard red.
        if (*param.background)
            EXPECT_EQ(line.background, named(param.background));
        else
            EXPECT_EQ(line.background.red(), 0xE5);
    }
}

INSTANTIATE_TEST_SUITE_P(
    StatusLine, StatusLines,
    testing::Values(
        // the popover keeps a blank line's height until the IP is known
        LineCase{"connectedWithoutIP", StatusBarState::connected(QStringLiteral("Sweden")), std::nullopt, " ||",
                 "Connected to|Sweden|", "mainGreen", kWhite},
        LineCase{"connectedEmptyIP", StatusBarState::connected(QStringLiteral("Sweden")), QString(), " ||",
                 "Connected to|Sweden|", "mainGreen", kWhite},
        LineCase{"connectedWithIP", StatusBarState::connected(QStringLiteral("Sweden"), kIP), kIP,
                 "||IP address: 203.0.113.7", "Connected to|Sweden|IP address: 203.0.113.7", "mainGreen", kWhite},
        // paused: the popover never shows the IP, the window does
        LineCase{"pausedWithIP", StatusBarState::paused(QStringLiteral("Sweden")), kIP, "VPN paused||",
                 "VPN paused||IP address: 203.0.113.7", "yellow", kBlack},
        LineCase{"connecting", StatusBarState::connecting(QStringLiteral("Sweden")), kIP, "Connecting to Sweden||",
                 "Connecting to Sweden||", "handle", QColor()},
        LineCase{"switching", StatusBarState::switching(QStringLiteral("Oslo"), QStringLiteral("Sweden")), std::nullopt,
                 "Connecting to Sweden||", "Connecting to Sweden||", "handle", QColor()},
        LineCase{"notConnected", StatusBarState::notConnected(), std::nullopt, "Not connected||", "Not connected||",
                 "handle", QColor()},
        LineCase{"noInternet", StatusBarState::noInternet(), kIP, "No internet connection||",
                 "No internet connection||", "", kWhite}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(MenuBarTexts, TheLiteralTextsFollowThePreferredLanguage)
{
    {
        PreferredLanguagesScope arabic({QStringLiteral("ar")});
        // The IP label and the connected text are both read from the Arabic table inside this
        // scope.
        const StatusLine line = StatusLine::window(StatusBarState::connected(QStringLiteral("Sweden")), kIP);
        EXPECT_EQ(line.text, QStringLiteral("متصل بـ"));
        EXPECT_EQ(line.ipLabel, QStringLiteral("عنوان IP:"));
        EXPECT_EQ(MenuBarTexts::quit(), QStringLiteral("إنهاء"));
    }
    PreferredLanguagesScope german({QStringLiteral("de")});  // no table: the text itself
    EXPECT_EQ(MenuBarTexts::connectedTo(), QStringLiteral("Connected to"));
}
