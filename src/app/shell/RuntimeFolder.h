#pragma once

// The user's runtime folder, where the running client listens for later launches. A launch without a
// session's folder (a bare root shell, or the browser's launch of the sign-in callback) uses the folder
// Qt falls back to, and names it for itself and what it starts: every launch then finds the same one,
// and Qt does not warn about a folder the client chose.
namespace RuntimeFolder {
// Sets XDG_RUNTIME_DIR to Qt's fallback, $TMPDIR/runtime-<user> (or /tmp/runtime-<user>), made with
// mode 0700, when the session gave none. Call it before anything asks Qt for the runtime folder.
void provideForThisProcess();
} // namespace RuntimeFolder
