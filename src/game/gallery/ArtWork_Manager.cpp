/*
 * Runs the gallery of saved looks: a scrolling grid of entries, a detail panel for one look, and
 * the button that opens the gallery. Opening it fills the header from the save data, starts the
 * slide and rebuilds the grid, reusing entries made earlier. Pictures come through the thumbnail
 * service, which Update pumps each frame, and its callbacks check that the entry or panel still
 * shows the look they were asked for. Pressing an entry opens the panel, whose ShareName then
 * decides which picture is exported. LateUpdate moves the header with the scroll position.
 */
#include "game/gallery/ArtWork_Manager.h"

#include <algorithm>

#include "game/gallery/GalleryThumbnails.h"
#include "game/screens/UI_Handler.h"
#include "game/settings/WarningPanel.h"
#include "platform/base/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

BW_REGISTER_COMPONENT(game::UI_GalleryButton)
BW_REGISTER_COMPONENT(game::ArtWork_Manager)
BW_REGISTER_COMPONENT(game::Artwork_Unlock_Button)

namespace game {

namespace {

// "DAY 02" stays; "DIY_3" reads "DIY 3".
std::string ShownName(const GameInfo_jsonData::LevelsInfo_base& record) {
  std::string shown = record.name;
  std::replace(shown.begin(), shown.end(), '_', ' ');
  return shown;
}

}  // namespace

void UI_GalleryButton::Press() {
  // An entry that was given no owner falls back to the registered gallery.
  ArtWork_Manager* manager = owner ? owner : ArtWork_Manager::Instance;
  if (!manager) return;
  manager->Activate_ReplayDay_Panel(ImageHolder ? ImageHolder->texture : nullptr, DayNumber, IsDIY, FileName);
}

void ArtWork_Manager::Awake() {
  // The first gallery to wake keeps the registration; a later one does not replace it.
  if (!Instance) Instance = this;
}

void ArtWork_Manager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

bool ArtWork_Manager::shown() const { return Screen && Screen->activeInHierarchy(); }

// Whole division drops the remainder and never rounds up: 1999 gives "1K", 999999 gives "999K" and
// 1500000 gives "1M". A negative score gives an empty text.
std::string ArtWork_Manager::GetFormatedText(long long score) {
  if (score < 0) return {};
  if (score < 1000) return std::to_string(score);
  if (score < 1000000) return std::to_string(score / 1000) + "K";
  return std::to_string(score / 1000000) + "M";
}

std::vector<GameInfo_jsonData::LevelsInfo_base> ArtWork_Manager::InGalleryOrder(
    std::vector<GameInfo_jsonData::LevelsInfo_base> records) {
  // Highest GalleryIndex comes first. The sort is stable, so records with equal indexes keep the
  // order they came in.
  std::stable_sort(records.begin(), records.end(),
                   [](const auto& a, const auto& b) { return a.GalleryIndex > b.GalleryIndex; });
  return records;
}

void ArtWork_Manager::Activate_ArtWorkMenu() {
  if (Screen) Screen->SetActive(true);
  if (BackButton) {
    BackButton->gameObject()->SetActive(true);
    // The menu can open many times, but the listener is added once; otherwise one tap would call
    // the handler once per opening.
    if (!backBound_) {
      backBound_ = true;
      // The listener holds a reference that tests false once the gallery is gone, so a late click
      // does nothing.
      bw::Ref<ArtWork_Manager> self(this);
      BackButton->onClick.AddListener([self] {
        if (self) self->BackButtonPressed();
      });
    }
  }
  if (ReplayDay_Panel) ReplayDay_Panel->SetActive(false);
  GameInfo_jsonData* save = HubSaveData();
  if (nameText) nameText->text = save ? save->GetplayerName() : UI_Handler::PlayerName;
  if (TotalHeartCountText)
    TotalHeartCountText->text = GetFormatedText(save ? save->MainRootObj.TotalHeartCount : UI_Handler::TotalHeartCount);
  // Sets the scroll offset back to the top and keeps the horizontal position.
  if (ArtGalleryrect) ArtGalleryrect->anchoredPosition = {ArtGalleryrect->anchoredPosition.x, 0};
  StartRoutine(SlideIn());
  UpdateImageGallery_04();
}

// Moves the panel from x = 720 to 0 along a cubic ease. At k = 0.5 the eased value is 1 - 0.125 =
// 0.875, so the panel is already at x = 90.
bw::Routine ArtWork_Manager::SlideIn() {
  if (!SlidePanel) co_return;
  const float start = 720.0f;  // the design width: in from the right edge
  float t = 0;
  SlidePanel->anchoredPosition = {start, 0};
  while (t <= 1) {
    t += kSlideSpeed * world().clock().deltaTime;
    // The step may carry t past 1; the cap keeps the panel from overshooting to the left.
    const float k = std::min(t, 1.0f);
    // Eased, so the screen settles instead of stopping dead.
    const float eased = 1 - (1 - k) * (1 - k) * (1 - k);
    SlidePanel->anchoredPosition = {start * (1 - eased), 0};
    co_await bw::NextFrame();
  }
  SlidePanel->anchoredPosition = {0, 0};
}

void ArtWork_Manager::BackButtonPressed() {
  if (BackButton) BackButton->gameObject()->SetActive(false);
  if (ReplayDay_Panel) ReplayDay_Panel->SetActive(false);
  if (Screen) Screen->SetActive(false);
}

// The smaller ratio is used so that the whole design fits: a 1080 x 2400 frame gives min(1.5,
// 1.875) = 1.5. Without a render system or a usable frame size the scale is 1.
float ArtWork_Manager::PixelScale() const {
  // The interface is designed at 720 x 1280 and scaled to fit the frame.
  if (bw::RenderSystem* render = bw::RenderSystem::Of(world())) {
    bw::Vec2 frame = render->frameSize();
    if (frame.x > 0 && frame.y > 0) return std::min(frame.x / 720.0f, frame.y / 1280.0f);
  }
  return 1.0f;
}

// Places an entry by its index, row by row. With 3 columns, position 4 is row 1, column 1, which
// puts it one cell and two gaps from the left edge.
void ArtWork_Manager::LayOut(UI_GalleryButton& entry, int position) {
  auto* rect = entry.gameObject()->GetComponent<bw::RectTransform>();
  if (!rect) return;
  // At least one column is assumed, so the division and remainder below never see zero.
  const int columns = std::max(1, Columns);
  const bw::Vec2 cell = rect->sizeDelta;
  const int row = position / columns, column = position % columns;
  // Anchors and pivot sit at the top left corner, so rows further down have a more negative y.
  rect->anchorMin = rect->anchorMax = rect->pivot = {0, 1};
  rect->anchoredPosition = {CellGap + column * (cell.x + CellGap), -(TopPadding + CellGap + row * (cell.y + CellGap))};
}

// Rebuilds the grid from the save's records. Existing entries are hidden first, then taken back
// one by one; new copies are made when no entry of the right kind is left, and entries not needed
// stay hidden for a later opening.
void ArtWork_Manager::UpdateImageGallery_04() {
  allsprites.clear();
  GameInfo_jsonData* save = HubSaveData();
  const std::vector<GameInfo_jsonData::LevelsInfo_base> records =
      InGalleryOrder(save ? save->GetThumbnails_Adresses() : std::vector<GameInfo_jsonData::LevelsInfo_base>{});

  for (auto& entry : Spawnedgameobjects_HolderOccupied)
    if (entry) entry->gameObject()->SetActive(false);
  // Entries are kept by kind, so a DIY look always shows in a DIY entry.
  std::vector<UI_GalleryButton*> free(Spawnedgameobjects_HolderOccupied.size());
  // These are plain pointers for use within this call. An entry destroyed since the last opening
  // gives null and is passed over.
  for (size_t i = 0; i < free.size(); ++i) free[i] = Spawnedgameobjects_HolderOccupied[i].get();
  // Finds an unused entry of the wanted kind or makes one. A null result means there was no source
  // button, the copy failed, or the copy has no UI_GalleryButton.
  auto take = [&](bool diy) -> UI_GalleryButton* {
    for (auto& e : free)
      if (e && e->IsDIY == diy) {
        UI_GalleryButton* out = e;
        // Clearing the slot marks the entry as taken, so no two records share it.
        e = nullptr;
        return out;
      }
    // A DIY look uses the common button when no DIY button is set.
    bw::GameObject* source = (diy && Prefeb_Button_DIY) ? Prefeb_Button_DIY.get() : Prefeb_Button.get();
    if (!source) return nullptr;
    auto copy = world().Instantiate(*source, source->parent());
    if (!copy) {
      bw::Log::Warn("ArtWork_Manager: an entry could not be made: ", copy.message());
      return nullptr;
    }
    auto* made = copy.value()->GetComponent<UI_GalleryButton>();
    if (!made) return nullptr;
    // The kind is stamped on the copy because the search above goes by it at the next opening.
    made->IsDIY = diy;
    Spawnedgameobjects_HolderOccupied.emplace_back(made);
    return made;
  };

  if (TotalPostsCountText) TotalPostsCountText->text = GetFormatedText(static_cast<long long>(records.size()));
  if (EmptyNote) EmptyNote->SetActive(records.empty());

  int position = 0;
  for (const auto& record : records) {
    UI_GalleryButton* entry = take(record.IsDIY);
    // Filling stops at the first entry that cannot be had, so position then counts just the
    // entries laid out.
    if (!entry) break;
    entry->owner = this;
    entry->gameObject()->SetName("Look " + std::to_string(position));
    entry->gameObject()->SetActive(true);
    LayOut(*entry, position);
    if (entry->HeartCount) entry->HeartCount->text = GetFormatedText(record.HeartCount);
    if (entry->DayLabel) entry->DayLabel->text = ShownName(record);
    if (entry->StudioMark) entry->StudioMark->SetActive(GameInfo_jsonData::IsStudioLook(record));
    entry->DayNumber = record.DayNumgber;
    // FileName must be set before LoadPicture, since the callback compares it with the requested
    // name to decide whether the picture belongs here.
    entry->FileName = record.name;
    // A reused entry would otherwise show its former look's picture until the new one arrives, or
    // for good if loading fails.
    if (entry->ImageHolder) entry->ImageHolder->texture.reset();
    LoadPicture(*entry, record);
    allsprites.emplace_back(entry);
    ++position;
  }
  if (ArtGalleryrect && Prefeb_Button) {
    auto* cellRect = Prefeb_Button->GetComponent<bw::RectTransform>();
    const float cellHeight = cellRect ? cellRect->sizeDelta.y : 0;
    // Rounds up to whole rows: 7 entries in 3 columns give (7 + 2) / 3 = 3 rows, and no entries
    // give 0.
    const int rows = (position + std::max(1, Columns) - 1) / std::max(1, Columns);
    // The height follows the same padding, gap and cell steps as LayOut, so a change to one needs
    // the other changed too.
    ArtGalleryrect->sizeDelta = {ArtGalleryrect->sizeDelta.x, TopPadding + CellGap + rows * (cellHeight + CellGap)};
  }
}

// Requests the look's picture at the size it will have on screen. The callback holds a reference
// to the entry and its own copy of the name, because the entry may be reused or destroyed before
// the answer comes.
void ArtWork_Manager::LoadPicture(UI_GalleryButton& entry, const GameInfo_jsonData::LevelsInfo_base& record) {
  GameInfo_jsonData* save = HubSaveData();
  const std::string file = save ? save->GetThumbnail_path(record.name) : std::string{};
  if (file.empty()) {
    bw::Log::Warn("ArtWork_Manager: the look \"", record.name, "\" has no usable thumbnail name; its picture stays empty");
    return;
  }
  // This size applies when the entry has no picture holder or the holder has no rectangle.
  bw::Vec2 box{256, 256};
  if (entry.ImageHolder)
    if (auto* r = entry.ImageHolder->gameObject()->GetComponent<bw::RectTransform>()) box = r->sizeDelta;
  const float scale = PixelScale();
  bw::Ref<UI_GalleryButton> target(&entry);
  const std::string name = record.name;
  const bool updated = record.IsImageUpdated;
  world().Service<GalleryThumbnails>().Request(
      file, static_cast<int>(box.x * scale + 0.5f), static_cast<int>(box.y * scale + 0.5f), updated,
      [target, name, updated](std::shared_ptr<bw::Texture> texture, const std::string& error) {
        if (!texture) {
          bw::Log::Warn("ArtWork_Manager: the photo of \"", name, "\" could not be loaded: ", error);
          return;
        }
        // The entry may show another look by now (a new opening reused it).
        if (target && target->FileName == name && target->ImageHolder) target->ImageHolder->texture = texture;
        // This stands outside the entry check, so the save is told of a loaded picture even if the
        // entry has moved on. The save is fetched again since the callback may run later.
        if (updated)
          if (GameInfo_jsonData* s = HubSaveData()) s->UpdateThumbmail_CasheStatus(name);
      });
}

void ArtWork_Manager::Update() { world().Service<GalleryThumbnails>().Pump(); }

void ArtWork_Manager::LateUpdate() {
  if (!shown() || !ArtGalleryrect || !HeaderRect || !Upper_headerLimit || !Lower_headerLimit) return;
  const float upper = Upper_headerLimit->anchoredPosition.y, lower = Lower_headerLimit->anchoredPosition.y;
  // The distance between the two header limits is also the scroll distance over which the header
  // moves.
  const float travel = upper - lower;
  // With no distance to cover, the division below would be by zero or run backwards.
  if (travel <= 0) return;
  // The grid's content rises as it scrolls down; the header rises with it, as far as its limit.
  T = std::clamp(1.0f - ArtGalleryrect->anchoredPosition.y / travel, 0.0f, 1.0f);
  // T falls from 1 at the top to 0 once the scroll covers the travel. With lower = 0, upper = 100
  // and a scroll of 30, T is 0.7 and the header stands at 30.
  HeaderRect->anchoredPosition = {HeaderRect->anchoredPosition.x, lower + (1 - T) * travel};
  if (Name_Rect && nameLower_headerLimit && nameUpper_headerLimit) {
    const bw::Vec2 from = nameUpper_headerLimit->anchoredPosition, to = nameLower_headerLimit->anchoredPosition;
    // At T = 1 the name stands at its lower limit and at T = 0 at its upper one, in step with the
    // header.
    Name_Rect->anchoredPosition = {from.x + (to.x - from.x) * T, from.y + (to.y - from.y) * T};
  }
  if (Alpha_Group) Alpha_Group->alpha = T;
}

// Opens the detail panel on one look. The name is stored before the picture request, as both the
// callback and the share button go by it.
void ArtWork_Manager::Activate_ReplayDay_Panel(std::shared_ptr<bw::Texture> sprite, int DayNumber, bool IsDIY,
                                               const std::string& FileName) {
  // Replaying a day from here is not offered.
  if (ReplayButon) ReplayButon->SetActive(false);
  // A DIY look leaves the last stored day number as it was.
  if (!IsDIY) replayDayNumber = DayNumber;
  if (ReplayDay_Panel) ReplayDay_Panel->SetActive(true);
  ShareName = FileName;
  if (ShareResultText) ShareResultText->text.clear();
  if (DetailTitle) {
    std::string shown = FileName;
    std::replace(shown.begin(), shown.end(), '_', ' ');
    DetailTitle->text = shown;
  }
  if (!Replayday_Image) return;
  Replayday_Image->texture = sprite;
  // The entry's copy shows at once; the full-size photo follows.
  GameInfo_jsonData* save = HubSaveData();
  const std::string file = save ? save->GetThumbnail_path(FileName) : std::string{};
  if (file.empty()) return;
  bw::Vec2 box{560, 560};
  if (auto* r = Replayday_Image->gameObject()->GetComponent<bw::RectTransform>()) box = r->sizeDelta;
  const float scale = PixelScale();
  bw::Ref<ArtWork_Manager> self(this);
  world().Service<GalleryThumbnails>().Request(
      file, static_cast<int>(box.x * scale + 0.5f), static_cast<int>(box.y * scale + 0.5f), false,
      [self, FileName](std::shared_ptr<bw::Texture> texture, const std::string& error) {
        // The answer is dropped if the gallery is gone or another look has been opened since, so a
        // slow load cannot replace the newer picture.
        if (!self || self->ShareName != FileName || !self->Replayday_Image) return;
        if (texture)
          self->Replayday_Image->texture = texture;
        else
          bw::Log::Warn("ArtWork_Manager: the photo of \"", FileName, "\" could not be loaded: ", error);
      });
}

void ArtWork_Manager::DeActivate_ReplayDay_Panel() {
  // The panel lets go of its texture here, so the large picture is not held by a closed panel.
  if (Replayday_Image) Replayday_Image->texture.reset();
  if (ReplayDay_Panel) ReplayDay_Panel->SetActive(false);
}

void ArtWork_Manager::Share_ButtonPressed() {
  // Cleared first, so after a failed or empty request lastExport_ does not still name an earlier
  // file.
  lastExport_.clear();
  if (ShareName.empty()) return;
  GameInfo_jsonData* save = HubSaveData();
  const std::string file = save ? save->GetThumbnail_path(ShareName) : std::string{};
  // A look without a file is turned into an error result, so it takes the same failure path as an
  // export that went wrong.
  bw::Result<std::filesystem::path> saved =
      file.empty() ? bw::Result<std::filesystem::path>(bw::MakeError("the look has no picture file"))
                   : ExportLookPicture(file, ShareName, Environment);
  if (saved.ok()) {
    lastExport_ = saved.value().string();
    bw::Log::Info("ArtWork_Manager: \"", ShareName, "\" saved to ", lastExport_);
    if (ShareResultText) ShareResultText->text = "Saved to " + lastExport_;
  } else {
    bw::Log::Warn("ArtWork_Manager: \"", ShareName, "\" could not be saved: ", saved.message());
    if (ShareResultText) ShareResultText->text = "Could not save the picture: " + saved.message();
  }
}

void Artwork_Unlock_Button::OnEnabled() { CheckUnlockableStatus(); }

void Artwork_Unlock_Button::CheckUnlockableStatus() {
  GameInfo_jsonData* save = HubSaveData();
  // Without save data the button counts as locked.
  Is_Unlocked = save && save->Get_ArtGallery_button_Status();
  ShowLockState();
}

void Artwork_Unlock_Button::OnTap() {
  // The state is read again at the tap, because the save may have changed since the button was
  // enabled.
  CheckUnlockableStatus();
  if (Is_Unlocked) {
    if (ArtWork_Manager* gallery = ArtWork_Manager::Instance)
      gallery->Activate_ArtWorkMenu();
    else
      bw::Log::Warn("Artwork_Unlock_Button: there is no gallery in this scene");
    return;
  }
  if (WarningPanel* warnings = WarningPanel::Instance)
    warnings->ShowWarning_WithOk_Button(WarningMsg);
  else
    bw::Log::Warn("Artwork_Unlock_Button: no warning panel to answer the tap");
}

}  // namespace game
