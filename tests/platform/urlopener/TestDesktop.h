#pragma once

#include <QByteArray>
#include <QTemporaryDir>
#include <optional>
#include <utility>
#include <vector>

// A desktop of the test's own: a folder whose bin/ is the only PATH, and no browser variables; the
// environment as it was comes back when it goes.
class TestDesktop
{
public:
    TestDesktop();
    ~TestDesktop();
    TestDesktop(const TestDesktop &) = delete;
    TestDesktop &operator=(const TestDesktop &) = delete;

    // An executable shell script at `path` in the folder, running `body` with the system's PATH.
    QString addProgram(const QString &path, const QString &body) const;
    // A file in the folder, for the programs to leave marks in.
    QString file(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    std::vector<std::pair<const char *, std::optional<QByteArray>>> m_saved;
};
