#pragma once

#include <QProcessEnvironment>
#include <optional>

// The memory baseline: a minimal Qt Quick Controls application (an application window of the
// client's size with a label and a button), in a process of its own, says its resident size in
// megabytes 10 s after its first frame, and ends.

// The process's side: what the bench's executable runs when told to be the baseline.
int runControlsMemory(int argc, char **argv);

// The bench's side: its resident size, started in `environment`; none when it failed.
std::optional<double> controlsResidentMegabytes(const QProcessEnvironment &environment);
