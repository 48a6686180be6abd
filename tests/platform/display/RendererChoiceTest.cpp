/*
 * Checks, over a table of cases, whether the renderer choice asks for an OpenGL renderer, whether
 * it settles on software rendering, and that its reason names the fact that decided. Each case
 * gives four facts: the user's Quick backend variable, the user's graphics API variable, the
 * platform name and the OpenGL renderer string, or none when no usable OpenGL was found. The cases
 * show a user's variable winning over a software rasterizer or an offscreen platform.
 */
#include <gtest/gtest.h>

#include "platform/display/RendererChoice.h"

using namespace Qt::StringLiterals;

namespace {
struct Case
{
    const char *what;
    RendererChoice::Facts facts;
    // Expected from needsOpenGLRenderer alone, checked apart from the decision.
    bool asksForOpenGL;
    bool software;
    // A part the reason must contain, not the whole reason.
    QString reasonNames;
};

class RendererChoiceTest : public testing::TestWithParam<Case>
{
};

TEST_P(RendererChoiceTest, SoftwareWhereOpenGLIsEmulatedOrMissingAndTheUsersChoiceWins)
{
    const Case &c = GetParam();
    EXPECT_EQ(RendererChoice::needsOpenGLRenderer(c.facts), c.asksForOpenGL);
    const RendererChoice choice = RendererChoice::decide(c.facts);
    EXPECT_EQ(choice.software, c.software);
    // Only a substring is required; the full reason is printed when it is missing.
    EXPECT_TRUE(choice.reason.contains(c.reasonNames)) << choice.reason.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RendererChoiceTest,
    testing::Values(
        Case{"llvmpipe", {{}, {}, u"xcb"_s, u"llvmpipe (LLVM 15.0.6, 256 bits)"_s}, true, true,
             u"llvmpipe (LLVM 15.0.6, 256 bits), a software rasterizer"_s},
        Case{"softpipe", {{}, {}, {}, u"softpipe"_s}, true, true, u"softpipe"_s},
        Case{"swrast", {{}, {}, u"xcb"_s, u"Mesa X11 (swrast)"_s}, true, true, u"swrast"_s},
        Case{"no usable OpenGL", {{}, {}, u"xcb"_s, std::nullopt}, true, true, u"no usable OpenGL"_s},
        Case{"a graphics processor", {{}, {}, u"xcb"_s, u"Mesa Intel(R) UHD Graphics 620 (KBL GT2)"_s}, true, false,
             u"OpenGL on Mesa Intel(R) UHD Graphics 620"_s},
        Case{"a vendor's driver", {{}, {}, u"wayland"_s, u"NVIDIA GeForce RTX 3060/PCIe/SSE2"_s}, true, false,
             u"NVIDIA"_s},
        Case{"no display", {{}, {}, u"offscreen"_s, std::nullopt}, false, true, u"offscreen platform"_s},
        Case{"the user's backend", {u"rhi"_s, {}, u"xcb"_s, u"llvmpipe"_s}, false, false, u"QT_QUICK_BACKEND=rhi"_s},
        Case{"the user's graphics API", {{}, u"opengl"_s, u"offscreen"_s, u"llvmpipe"_s}, false, false,
             u"QSG_RHI_BACKEND=opengl"_s},
        Case{"the user's software", {u"software"_s, {}, u"xcb"_s, u"Mesa Intel"_s}, false, false,
             u"QT_QUICK_BACKEND=software"_s}),
    [](const testing::TestParamInfo<Case> &info) {
        // Test names allow only letters, digits and underscores, so "no usable OpenGL" becomes
        // no_usable_OpenGL.
        std::string name = info.param.what;
        for (char &c : name)
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });
} // namespace
