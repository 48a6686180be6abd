/*
 * Chooses between Qt Quick's software renderer and the default one, using environment variables
 * and, when needed, the OpenGL renderer name from the probe. prepareForThisProcess must run before
 * the application object, to fork the probe. ofThisProcess reads the probe's answer later, once,
 * and caches the decision. decide reads nothing but its Facts argument.
 */
#include "platform/display/RendererChoice.h"

#include <QRegularExpression>

#include "platform/display/OpenGLRendererProbe.h"

namespace {
RendererChoice::Facts environmentFacts()
{
    // The renderer name is left empty here; only ofThisProcess fills it in, from the probe.
    return {qEnvironmentVariable("QT_QUICK_BACKEND"), qEnvironmentVariable("QSG_RHI_BACKEND"),
            qEnvironmentVariable("QT_QPA_PLATFORM"), std::nullopt};
}

bool userChose(const RendererChoice::Facts &facts)
{
    return !facts.quickBackend.isEmpty() || !facts.rhiBackend.isEmpty();
}

// platforms without a display, which draw into memory only
bool displayless(const RendererChoice::Facts &facts)
{
    // Keeps only the name before any options: "minimal:x=1" gives "minimal".
    const QString platform = facts.platform.section(QLatin1Char(':'), 0, 0);
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}
} // namespace

bool RendererChoice::needsOpenGLRenderer(const Facts &facts)
{
    return !userChose(facts) && !displayless(facts);
}

RendererChoice RendererChoice::decide(const Facts &facts)
{
    if (userChose(facts)) {
        // When both are set, QT_QUICK_BACKEND wins.
        const QString chosen = !facts.quickBackend.isEmpty() ? QStringLiteral("QT_QUICK_BACKEND=") + facts.quickBackend
                                                             : QStringLiteral("QSG_RHI_BACKEND=") + facts.rhiBackend;
        return {false, QStringLiteral("the renderer the user chose: ") + chosen};
    }
    if (displayless(facts))
        return {true, QStringLiteral("Qt Quick's software renderer: the %1 platform has no display").arg(facts.platform)};
    if (!facts.openGLRenderer)
        return {true, QStringLiteral("Qt Quick's software renderer: no usable OpenGL")};
    // Word boundaries and case-insensitivity: "LLVMpipe (…)" matches, but "llvmpipes" does not.
    static const QRegularExpression rasterizer(QStringLiteral("\\b(llvmpipe|softpipe|swrast)\\b"),
                                               QRegularExpression::CaseInsensitiveOption);
    if (rasterizer.match(*facts.openGLRenderer).hasMatch())
        return {true, QStringLiteral("Qt Quick's software renderer: OpenGL here is %1, a software rasterizer").arg(*facts.openGLRenderer)};
    return {false, QStringLiteral("OpenGL on ") + *facts.openGLRenderer};
}

void RendererChoice::prepareForThisProcess(int argc, char **argv)
{
    // ofThisProcess applies the same test later, so with an unchanged environment the probe is
    // forked only when its answer will be asked for.
    if (needsOpenGLRenderer(environmentFacts()))
        OpenGLRendererProbe::startForThisProcess(argc, argv);
}

const RendererChoice &RendererChoice::ofThisProcess()
{
    // A static with a lambda initializer: evaluated once, on the first call; later changes to the
    // environment are not seen.
    static const RendererChoice choice = [] {
        Facts facts = environmentFacts();
        if (needsOpenGLRenderer(facts)) {
            OpenGLRendererProbe *probe = OpenGLRendererProbe::ofThisProcess();
            // With no probe started before the application, Qt's own pick stands and software
            // stays false.
            if (!probe)
                return RendererChoice{false, QStringLiteral("the renderer Qt Quick picks: the OpenGL renderer was not asked for")};
            // Blocks up to the probe's default limit while waiting for the child's answer.
            facts.openGLRenderer = probe->renderer();
        }
        return decide(facts);
    }();
    return choice;
}
