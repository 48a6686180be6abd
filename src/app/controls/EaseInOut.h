#pragma once

// The platform's ease-in-out curve, slow at both ends: the eased share of a change at `progress`
// (0 to 1, clamped).
double easeInOut(double progress);
