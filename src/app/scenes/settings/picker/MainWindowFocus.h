#pragma once

// Leaves the main window (the first window identified as such) without a focused item, so no
// field keeps the keyboard; without such a window nothing changes.
void dropMainWindowFocus();
