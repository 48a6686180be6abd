#pragma once

#include <QString>
#include <QtGlobal>
#include <chrono>
#include <optional>
#include <sys/types.h>

// Which OpenGL renderer the platform would hand Qt Quick, asked in a child process: loading a
// driver (Mesa's software rasterizers with their compiler most of all) costs a busy machine tenths
// of a second and keeps tens of megabytes resident for good, which the child takes with it when it
// ends, and it runs while this process starts.
class OpenGLRendererProbe
{
public:
    // The child's process name.
    static constexpr char kProcessName[] = "varnhold-probe";

    // Forks the child; call it before the application object, while the process has no other
    // thread. The child makes an application object of its own from the same arguments.
    static void startForThisProcess(int argc, char **argv);
    // The probe this process started, if any.
    static OpenGLRendererProbe *ofThisProcess();

    ~OpenGLRendererProbe();
    Q_DISABLE_COPY_MOVE(OpenGLRendererProbe)

    // GL_RENDERER of a context made current on an offscreen surface; none when no OpenGL context
    // could be made, or the child ended or stayed silent for `limit`. Waits for the child once.
    std::optional<QString> renderer(std::chrono::milliseconds limit = std::chrono::seconds(3));

private:
    OpenGLRendererProbe(pid_t child, int answer);

    pid_t m_child = -1;
    int m_answer = -1;
    std::optional<std::optional<QString>> m_renderer;
};
