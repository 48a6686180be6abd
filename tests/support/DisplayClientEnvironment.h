#pragma once

#include <QProcessEnvironment>

// The test's environment for a client of ours it launches on an X display. Under the sanitizers
// such a client unwinds its allocations by frame pointers: with the slow unwinder on every
// allocation, Mesa's software renderer registering the unwind tables of the shaders it compiles
// re-enters libgcc's unwinder under that unwinder's own lock, and the render thread hangs for good.
// Findings stay the same and their own stacks whole; only the stacks of allocations get shorter.
inline QProcessEnvironment displayClientEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString asanOptions = environment.value(QStringLiteral("ASAN_OPTIONS"));
    if (!asanOptions.isEmpty())
        environment.insert(QStringLiteral("ASAN_OPTIONS"), asanOptions + QStringLiteral(":fast_unwind_on_malloc=1"));
    return environment;
}
