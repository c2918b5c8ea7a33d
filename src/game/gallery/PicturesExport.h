#pragma once
// Saving a look's photo where the player keeps pictures: $XDG_PICTURES_DIR when it is set to an
// absolute folder, else ~/Pictures ($HOME), in a "Blushwork" subfolder made when missing.
//
// The file is the look's full-size PNG (its thumbnail file as written by the photo capture,
// byte for byte) named after the look ("DAY 02.png", "DIY_3.png"; characters other than letters,
// digits, space, "-" and "_" become "_"). Saving the same picture again finds it there; a
// different picture under a taken name gets " (2)", " (3)", ... so an earlier export is never
// overwritten. Written atomically. A source that is missing or not a PNG, or a folder that
// cannot be made, is an error with the reason.
#include <filesystem>
#include <functional>
#include <string>

#include "platform/base/Result.h"

namespace game {

using EnvLookup = std::function<const char*(const char*)>;

// The player's pictures folder ("Blushwork" not included); an error when neither variable helps.
bw::Result<std::filesystem::path> PicturesFolder(const EnvLookup& env);

bw::Result<std::filesystem::path> ExportLookPicture(const std::filesystem::path& source, const std::string& lookName,
                                                    const EnvLookup& env);

// The process environment, for the game.
EnvLookup ProcessEnvironment();

}  // namespace game
