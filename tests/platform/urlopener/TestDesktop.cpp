/*
 * Saves and clears PATH, BROWSER and DEFAULT_BROWSER, then points PATH at the temporary folder's
 * bin/ alone. The destructor sets each variable back to its saved value, or unsets it. addProgram
 * writes owner-executable shell scripts into the folder.
 */
#include "TestDesktop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

TestDesktop::TestDesktop()
{
    for (const char *name : {"PATH", "BROWSER", "DEFAULT_BROWSER"}) {
        // Keeps "unset" apart from "empty", so the destructor can unset a variable rather than set
        // it to an empty value.
        m_saved.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
        qunsetenv(name);
    }
    QDir(m_dir.path()).mkpath(u"bin"_s);
    qputenv("PATH", QFile::encodeName(file(u"bin"_s)));
}

TestDesktop::~TestDesktop()
{
    for (const auto &[name, value] : m_saved) {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
}

QString TestDesktop::addProgram(const QString &path, const QString &body) const
{
    const QString program = file(path);
    QDir().mkpath(QFileInfo(program).path());
    QFile script(program);
    if (!script.open(QIODevice::WriteOnly))
        return {};
    // Each script resets PATH, so its body finds system tools even though the test's PATH holds
    // only bin/.
    script.write(u"#!/bin/sh\nPATH=/usr/bin:/bin\n%1\n"_s.arg(body).toUtf8());
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return program;
}
