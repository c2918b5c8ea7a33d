#pragma once
// How a day's look ends: after the photo of a day level whose next task is the date, the date
// takes over (the photo then shows no post of its own); after the date, the hub's day-complete
// panel opens the photo post. The photo and the date are written against hooks so each can run
// alone; this joins them. Installed by the date's task when its level wakes (and by the rig).
namespace game {

void JoinPhotoAndDate();

}  // namespace game
