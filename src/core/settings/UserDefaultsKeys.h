#pragma once

// The settings store's keys, as `changed(key)` names them.
namespace UserDefaultsKeys {
#define SETTING(getter, setter, Kind, key) inline constexpr char getter[] = key;
#include "core/settings/UserDefaultsSettings.def"
#undef SETTING
} // namespace UserDefaultsKeys
