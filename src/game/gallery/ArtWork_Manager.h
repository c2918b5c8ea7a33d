#pragma once
// The artwork gallery: a profile-like screen of every photographed look, newest first.
//
// ArtWork_Manager (the screen). Activate_ArtWorkMenu (the main menu's Gallery button, once the
// save says the gallery is unlocked) shows the screen sliding in from the right over 0.25 s, the
// header (the player's name, the total hearts and the number of posts, counts written compactly:
// 999, 1K, 2M) and one entry per level record of the save, ordered by GalleryIndex, highest
// first (ties keep the save's order). Entries are copies of Prefeb_Button (Prefeb_Button_DIY for
// DIY looks), pooled and reused between openings, laid out in Columns per row and named
// "Look 0", "Look 1", ... in the order shown. Each shows its photo, its day ("DAY 02", "DIY 3")
// and its hearts; a look made in the studio ("Studio 4") also shows its entry's StudioMark.
//
// Photos are the thumbnails the photo capture writes ("<name>_Thumbnail.png" in the data
// folder). They are decoded and scaled to the entry's size once, in the background
// (GalleryThumbnails), and kept for later openings; a record marked IsImageUpdated (a new photo
// of a replayed day) is loaded again, and the mark is cleared in the save once it is. A photo
// that cannot be loaded leaves its entry's picture empty (logged) and keeps its mark.
//
// The header (name, hearts, posts) scrolls away with the grid up to its highest place, while the
// name plate slides into the top bar and the title there fades.
//
// A tap on an entry opens the detail panel with the look's photo at full size. Its share button
// saves the look's full-size PNG to the player's pictures folder (see PicturesExport.h) and says
// where, or why it could not. Replaying a day from the gallery is not offered: the replay button
// stays hidden.
//
// Artwork_Unlock_Button: the main menu's Gallery button. When enabled it reads the save's
// gallery flag and shows its locked or unlocked picture; a tap opens the gallery when unlocked,
// and otherwise shows WarningMsg on the warning panel.
#include <string>
#include <vector>

#include "game/gallery/PicturesExport.h"
#include "game/persistence/GameInfo_jsonData.h"
#include "game/screens/Unlockable_Button_Base.h"
#include "platform/render/Texture.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"
#include "platform/time/Routine.h"

namespace bw {
class Button;
class CanvasGroup;
class RawImage;
class RectTransform;
class Text;
}  // namespace bw

namespace game {

class ArtWork_Manager;

class UI_GalleryButton : public bw::Component {
  BW_COMPONENT(UI_GalleryButton, bw::Component)
 public:
  bw::Ref<bw::RawImage> ImageHolder;
  bw::Ref<bw::Text> HeartCount;
  bw::Ref<bw::Text> DayLabel;
  int DayNumber = 0;
  bool IsDIY = false;
  std::string FileName;
  bw::Ref<bw::GameObject> StudioMark;  // shown on a look made in the studio
  BW_FIELDS(ImageHolder, HeartCount, DayLabel, DayNumber, IsDIY, FileName, StudioMark)

  // The entry's tap: opens the look in the detail panel.
  void Press();
  BW_METHODS(Press)

  ArtWork_Manager* owner = nullptr;
};

class ArtWork_Manager : public bw::Component {
  BW_COMPONENT(ArtWork_Manager, bw::Component)
 public:
  static inline ArtWork_Manager* Instance = nullptr;
  static constexpr float kSlideSpeed = 4.0f;  // a quarter of a second

  // The header follows the grid as it scrolls, from its lowest place (T = 1) up to its highest
  // (T = 0); the name plate slides between its two places and Alpha_Group fades with T.
  bw::Ref<bw::RectTransform> HeaderRect;
  bw::Ref<bw::RectTransform> ArtGalleryrect;  // the scrolling grid's content
  bw::Ref<bw::RectTransform> Name_Rect;
  bw::Ref<bw::RectTransform> Upper_headerLimit;
  bw::Ref<bw::RectTransform> Lower_headerLimit;
  bw::Ref<bw::RectTransform> nameLower_headerLimit;
  bw::Ref<bw::RectTransform> nameUpper_headerLimit;
  bw::Ref<bw::CanvasGroup> Alpha_Group;
  float T = 1;
  bw::Ref<bw::Button> BackButton;
  bw::Ref<bw::Text> nameText;
  bw::Ref<bw::Text> TotalHeartCountText;
  bw::Ref<bw::Text> TotalPostsCountText;
  bw::Ref<bw::GameObject> Prefeb_Button;
  bw::Ref<bw::GameObject> Prefeb_Button_DIY;
  bw::Ref<bw::GameObject> ReplayButon;
  bw::Ref<bw::GameObject> ReplayDay_Panel;
  bw::Ref<bw::RawImage> Replayday_Image;
  int replayDayNumber = 1;
  std::string ShareName;
  // Ours: the screen shown and hidden, the sliding panel, the layout of the grid, the empty
  // note, the detail panel's title and the line that says where a picture was saved.
  bw::Ref<bw::GameObject> Screen;
  bw::Ref<bw::RectTransform> SlidePanel;
  int Columns = 3;
  float CellGap = 16;
  float TopPadding = 0;  // room above the first row (the header's, at its lowest place)
  bw::Ref<bw::GameObject> EmptyNote;
  bw::Ref<bw::Text> DetailTitle;
  bw::Ref<bw::Text> ShareResultText;
  BW_FIELDS(HeaderRect, ArtGalleryrect, Name_Rect, Upper_headerLimit, Lower_headerLimit, nameLower_headerLimit,
            nameUpper_headerLimit, Alpha_Group, T, BackButton, nameText, TotalHeartCountText, TotalPostsCountText,
            Prefeb_Button, Prefeb_Button_DIY, ReplayButon, ReplayDay_Panel, Replayday_Image,
            replayDayNumber, ShareName, Screen, SlidePanel, Columns, CellGap, TopPadding, EmptyNote, DetailTitle,
            ShareResultText)

  std::vector<bw::Ref<UI_GalleryButton>> Spawnedgameobjects_HolderOccupied;
  std::vector<bw::Ref<UI_GalleryButton>> allsprites;

  // Where exported pictures go is read through this (tests replace it).
  static inline EnvLookup Environment = ProcessEnvironment();

  void Activate_ArtWorkMenu();
  void BackButtonPressed();
  void Deactivate_ArtWorkMenu() { BackButtonPressed(); }
  static std::string GetFormatedText(long long score);
  void UpdateImageGallery_04();

  void Activate_ReplayDay_Panel(std::shared_ptr<bw::Texture> sprite, int DayNumber, bool IsDIY,
                                const std::string& FileName);
  void DeActivate_ReplayDay_Panel();
  void Share_ButtonPressed();
  void Cross_ButtonPressed() { DeActivate_ReplayDay_Panel(); }
  BW_METHODS(Activate_ArtWorkMenu, BackButtonPressed, Deactivate_ArtWorkMenu, DeActivate_ReplayDay_Panel,
             Share_ButtonPressed, Cross_ButtonPressed)

  bool shown() const;
  // The records in the order shown (tests).
  static std::vector<GameInfo_jsonData::LevelsInfo_base> InGalleryOrder(
      std::vector<GameInfo_jsonData::LevelsInfo_base> records);
  // Where the last share saved its picture ("" before any, or after a failure).
  const std::string& lastExport() const { return lastExport_; }

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void LateUpdate() override;

 private:
  bw::Routine SlideIn();
  void LayOut(UI_GalleryButton& entry, int position);
  void LoadPicture(UI_GalleryButton& entry, const GameInfo_jsonData::LevelsInfo_base& record);
  float PixelScale() const;

  std::string lastExport_;
  bool backBound_ = false;
};

class Artwork_Unlock_Button : public Unlockable_Button_Base {
  BW_COMPONENT(Artwork_Unlock_Button, Unlockable_Button_Base)
 public:
  void OnEnabled() override;
  void OnTap() override;
  void CheckUnlockableStatus();
};

}  // namespace game
