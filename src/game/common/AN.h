#pragma once
// Analytics names used in the values of task, level and menu events.
namespace game::AN {

inline constexpr const char* start = "start";
inline constexpr const char* complete = "complete";
inline constexpr const char* exit = "exit";
inline constexpr const char* mainTask = "mainTask";
inline constexpr const char* lipStyleSelect = "lipStyleSelect";
inline constexpr const char* level = "level";
inline constexpr const char* StyleSelect = "StyleSelect";
inline constexpr const char* mainMenu = "eyeStyleSelect";
inline constexpr const char* itemSelectType = "itemSelectType";

}  // namespace game::AN
