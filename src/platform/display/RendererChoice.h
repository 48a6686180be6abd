#pragma once

#include <QString>
#include <optional>

// Which renderer Qt Quick draws the windows with. OpenGL repaints the whole window on every frame:
// cheap on a graphics processor, but where a software rasterizer stands in for one it costs the
// processor and memory far more than Qt Quick's software renderer, which repaints only what
// changed. The user's own choice of backend wins.
struct RendererChoice
{
    // What the choice rests on.
    struct Facts
    {
        QString quickBackend;  // QT_QUICK_BACKEND
        QString rhiBackend;    // QSG_RHI_BACKEND
        QString platform;      // QT_QPA_PLATFORM
        // GL_RENDERER of the OpenGL the platform offers; none when it offers none that works
        std::optional<QString> openGLRenderer;
    };

    bool software = false;
    // the renderer and why, as the log says it
    QString reason;

    // Whether the choice needs the OpenGL renderer asked for.
    static bool needsOpenGLRenderer(const Facts &facts);
    static RendererChoice decide(const Facts &facts);

    // Before the application object: asks for the OpenGL renderer when the choice needs it.
    static void prepareForThisProcess(int argc, char **argv);
    // Decided at the first call, from the environment and that answer; the same after it.
    static const RendererChoice &ofThisProcess();
};
