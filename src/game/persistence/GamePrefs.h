#pragma once
// The running world's key-value preferences, for game code. A world without a data folder has
// none: reads give the fallback, HasKey is false and writes are dropped with a warning (tests
// that do not care about persistence run that way).
//
// Writes are saved at once: the values kept here are progress counters, and a crash must not
// take the last completed level back.
#include <string>
#include <string_view>

namespace game::prefs {

int GetInt(std::string_view key, int fallback = 0);
std::string GetString(std::string_view key, std::string_view fallback = {});
bool HasKey(std::string_view key);
void SetInt(std::string_view key, int value);
void SetString(std::string_view key, std::string_view value);

}  // namespace game::prefs
