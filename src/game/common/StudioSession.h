#pragma once
// The studio: free play from the main menu's Studio button. It runs the DIY level with every
// style and shade the player has unlocked and takes nothing back for it: while a studio session
// is on, no advertisement shows (the service seams refuse them), nothing is behind an
// advertisement or a day (locked entries are left out of the menus, the rewarded Skip is not
// offered), and nothing pays (no step reward, no photo post, no level counted). Its photo is kept
// in the gallery as a studio look (GameInfo_jsonData::Add_Studio_LevelData).
//
// The session begins when the Studio button loads the level and ends when the main menu shows
// again (home, a failed load, after the photo). Nothing of it is stored: a restart begins outside
// the studio.
namespace game::studio {

bool Active();
void Begin();
void End();

}  // namespace game::studio
