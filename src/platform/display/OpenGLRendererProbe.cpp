#include "platform/display/OpenGLRendererProbe.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace {
std::unique_ptr<OpenGLRendererProbe> &thisProcess()
{
    static std::unique_ptr<OpenGLRendererProbe> probe;
    return probe;
}

// The child's whole life: the renderer's name on `answer`, nothing when there is none.
[[noreturn]] void answerInChild(int argc, char **argv, int answer)
{
    // a name of its own: whoever counts the application's processes does not take it for a second one
    ::prctl(PR_SET_NAME, OpenGLRendererProbe::kProcessName);
    // its warnings would repeat the parent's, or speak of a context the parent never makes; and a
    // display it cannot reach ends it, without a core file
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    const int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0)
        ::dup2(null, STDERR_FILENO);
    QGuiApplication application(argc, argv);
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    if (context.create() && context.makeCurrent(&surface)) {
        if (const auto *name = reinterpret_cast<const char *>(context.functions()->glGetString(GL_RENDERER))) {
            const QByteArray said(name);
            [[maybe_unused]] const ssize_t written = ::write(answer, said.constData(), size_t(said.size()));
        }
    }
    // no destructors: the parent's objects copied into this child are not the child's to end
    ::_exit(0);
}
} // namespace

void OpenGLRendererProbe::startForThisProcess(int argc, char **argv)
{
    int ends[2];
    if (thisProcess() || ::pipe2(ends, O_CLOEXEC) != 0)
        return;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        answerInChild(argc, argv, ends[1]);
    }
    ::close(ends[1]);
    if (child < 0) {
        ::close(ends[0]);
        return;
    }
    thisProcess().reset(new OpenGLRendererProbe(child, ends[0]));
}

OpenGLRendererProbe *OpenGLRendererProbe::ofThisProcess()
{
    return thisProcess().get();
}

OpenGLRendererProbe::OpenGLRendererProbe(pid_t child, int answer)
    : m_child(child)
    , m_answer(answer)
{
}

OpenGLRendererProbe::~OpenGLRendererProbe()
{
    if (m_answer >= 0)
        ::close(m_answer);
    if (m_child > 0) {
        ::kill(m_child, SIGKILL);
        ::waitpid(m_child, nullptr, 0);
    }
}

std::optional<QString> OpenGLRendererProbe::renderer(std::chrono::milliseconds limit)
{
    if (m_renderer)
        return *m_renderer;
    QByteArray said;
    QElapsedTimer elapsed;
    elapsed.start();
    bool ended = false;
    while (!ended && elapsed.elapsed() < limit.count()) {
        pollfd answer{m_answer, POLLIN, 0};
        if (::poll(&answer, 1, int(limit.count() - elapsed.elapsed())) <= 0)
            continue;  // interrupted or out of time: the loop's condition decides
        char buffer[256];
        const ssize_t read = ::read(m_answer, buffer, sizeof buffer);
        if (read > 0)
            said.append(buffer, read);
        else if (read == 0 || errno != EINTR)
            ended = true;
    }
    ::close(std::exchange(m_answer, -1));
    if (!ended)
        ::kill(m_child, SIGKILL);
    ::waitpid(std::exchange(m_child, -1), nullptr, 0);
    m_renderer = ended && !said.isEmpty() ? std::optional<QString>(QString::fromUtf8(said)) : std::nullopt;
    return *m_renderer;
}
