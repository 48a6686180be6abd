/*
 * Checks that backgroundLook gives each server-row background its fill, outline colour and outline
 * width, with and without the pointer over it, in both the light and the dark appearance. Each
 * case names its expected colours as pointers to PaletteColors members rather than as fixed
 * colours. tone then reads those members from whichever appearance the palette holds, so one table
 * of cases serves both appearances.
 */
#include <gtest/gtest.h>

#include "app/scenes/map/list/ServerRowLook.h"
#include "resources/assets/Palette.h"
#include "tests/support/Harness.h"

using namespace ServerRowLook;

namespace {
// A background's look under the pointer or not: its fill and outline as a palette colour at an
// alpha, none for nothing drawn; the plain row's outline is its colour as it stands.
struct BackgroundCase
{
    const char *name;
    Background background;
    bool hovered;
    // A null member means nothing is drawn, and tone turns it into Qt::transparent.
    QColor PaletteColors::*fill;
    float fillAlpha;
    QColor PaletteColors::*line;
    float lineAlpha;
    double width;  // inside the row's edge
};

void PrintTo(const BackgroundCase &c, std::ostream *out)
{
    *out << c.name;
}

class ServerRowBackgroundLooks : public testing::TestWithParam<BackgroundCase>
{};

// Builds the expected colour for one case. A null member gives transparent. A negative alpha keeps
// the colour's own alpha, and any other alpha replaces it.
QColor tone(const Palette &palette, QColor PaletteColors::*name, float alpha)
{
    if (!name)
        return Qt::transparent;
    QColor color = palette.colors().*name;
    if (alpha >= 0)
        color.setAlphaF(alpha);
    return color;
}

// Being negative, this fails tone's alpha >= 0 check, so the plain hovered row's outline is
// compared at mainBlue's own alpha.
constexpr float asItStands = -1;
constexpr auto orange = &PaletteColors::systemOrange;
constexpr auto accent = &PaletteColors::systemAccent;
constexpr auto green = &PaletteColors::systemGreen;
} // namespace

TEST_P(ServerRowBackgroundLooks, TakeTheStatesToneBrighterUnderThePointerInEitherAppearance)
{
    const BackgroundCase &c = GetParam();
    Palette palette;
    // The palette is switched before backgroundLook and tone are called, so both the result and
    // the expectation read the same appearance's colours.
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        palette.setAppearance(appearance);
        SCOPED_TRACE(palette.isDark() ? "dark" : "light");
        const ServerRowBackgroundLook look = backgroundLook(c.background, c.hovered, palette.colors());
        EXPECT_EQ(look.fill, tone(palette, c.fill, c.fillAlpha));
        EXPECT_EQ(look.line, tone(palette, c.line, c.lineAlpha));
        EXPECT_EQ(look.width, c.width);
    }
}

// Under the pointer, every coloured case except connected widens its outline from 0.5 to 0.75, and
// every coloured case raises its alpha, e.g. connecting goes from 0.1/0.2 to 0.2/0.4. The last
// lambda names each instance after its case.
INSTANTIATE_TEST_SUITE_P(ServerRowLook, ServerRowBackgroundLooks, testing::Values(
    BackgroundCase{"connecting", ConnectingBackground, false, orange, 0.1f, orange, 0.2f, 0.5},
    BackgroundCase{"connectingHovered", ConnectingBackground, true, orange, 0.2f, orange, 0.4f, 0.75},
    BackgroundCase{"selected", SelectedBackground, false, accent, 0.15f, accent, 0.3f, 0.5},
    BackgroundCase{"selectedHovered", SelectedBackground, true, accent, 0.25f, accent, 0.5f, 0.75},
    BackgroundCase{"paused", PausedBackground, false, orange, 0.1f, orange, 0.2f, 0.5},
    BackgroundCase{"pausedHovered", PausedBackground, true, orange, 0.2f, orange, 0.4f, 0.75},
    BackgroundCase{"connected", ConnectedBackground, false, green, 0.1f, green, 0.2f, 0.5},
    BackgroundCase{"connectedHovered", ConnectedBackground, true, green, 0.2f, green, 0.4f, 0.5},
    BackgroundCase{"plain", PlainBackground, false, nullptr, 0, nullptr, 0, 0},
    BackgroundCase{"plainHovered", PlainBackground, true, &PaletteColors::systemBlue, 0.08f, &PaletteColors::mainBlue,
                   asItStands, 0.5}),
    [](const auto &info) { return std::string(info.param.name); });
