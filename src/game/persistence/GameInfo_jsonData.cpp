/*
 * Keeps the player's save record in memory and writes it out whole after each change. ReadData
 * fills the record, then the name-indexed map of looks, then the working copies of cash and room
 * levels; the methods below change these, and WriteData gathers them back before saving. A failed
 * write sets unsaved_, which makes the next enable or disable write again instead of losing the
 * state. The hub, when there is one, supplies the day and hearts of the current level and is told
 * the new totals.
 */
#include "game/persistence/GameInfo_jsonData.h"

#include <algorithm>
#include <limits>

#include "game/persistence/FileHandler.h"
#include "platform/base/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"
#include "platform/scene/World.h"

BW_REGISTER_COMPONENT(game::GameInfo_jsonData)

namespace game {

namespace {

// An edited save can hold any 32-bit value; sums saturate instead of overflowing.
int SaturatingAdd(int a, int b) {
  // Widened before adding, so the sum itself cannot overflow: the largest int plus 1 is cut back
  // to the largest int.
  long long sum = static_cast<long long>(a) + b;
  return static_cast<int>(
      std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Refuses an empty name, path separators, control characters and ".." anywhere, so "a..b" is
// turned down too.
bool IsSafeFileName(const std::string& name) {
  if (name.empty() || name.find("..") != std::string::npos) return false;
  return std::none_of(name.begin(), name.end(), [](char c) {
    // With a signed char, the bytes of non-ASCII letters would be negative and count as control
    // characters.
    auto u = static_cast<unsigned char>(c);
    return c == '/' || c == '\\' || u < 0x20 || u == 0x7F;
  });
}

}  // namespace

// The pointer goes into the records vector: adding a record may move the vector and Clear empties
// it, so use it at once and don't store it.
GameInfo_jsonData::LevelsInfo_base* GameInfo_jsonData::LevelMap::Find(const std::string& key) {
  auto it = index_.find(key);
  return it == index_.end() ? nullptr : &records_[it->second];
}

// A known name is overwritten in its place, so the order of first insertion holds and the
// positions in index_ stay right.
void GameInfo_jsonData::LevelMap::Set(const LevelsInfo_base& record) {
  if (auto* existing = Find(record.name)) {
    *existing = record;
    return;
  }
  index_.emplace(record.name, records_.size());
  records_.push_back(record);
}

void GameInfo_jsonData::LevelMap::Clear() {
  records_.clear();
  index_.clear();
}

// An empty result means there is no data folder; callers must check for it before any file call.
std::string GameInfo_jsonData::GetPath(const std::string& filename) const {
  const auto& folder = world().dataDir();
  if (folder.empty()) return {};
  return (folder / (filename + ".txt")).string();
}

// A hub that was set wins over the search. The result of the search is not stored, so a component
// added later is still found.
GameInfo_Hub* GameInfo_jsonData::Hub() const {
  if (hub_) return hub_;
  for (const auto& component : gameObject()->components())
    if (auto* hub = dynamic_cast<GameInfo_Hub*>(component.get())) return hub;
  return nullptr;
}

void GameInfo_jsonData::ReadData() {
  std::string path = GetPath(FileName);
  std::optional<Root> stored;
  if (path.empty())
    bw::Log::Warn("[save] no data folder: the save data lives in memory only");
  else
    stored = FileHandler::ReadFromJSON<Root>(path);

  // No record can also mean that the file is held or that there is no data folder; the game then
  // starts from the same values.
  if (stored) {
    MainRootObj = std::move(*stored);
  } else {
    // A first run: an empty record with the six starting values.
    MainRootObj = Root{};
    MainRootObj.CurrentCash = 300;
    MainRootObj.PlayerSkinToneType = 0;
    MainRootObj.DecoreLevelData_Mirror = 1;
    MainRootObj.DecoreLevelData_Decore = 1;
    MainRootObj.DecoreLevelData_Furniture = 1;
    MainRootObj.CurrentDay = 1;
    if (!path.empty()) {
      auto written = FileHandler::SaveToJSON(MainRootObj, path);
      // For a held file this write is refused, so unsaved_ stays set and the state in memory is
      // carried through the run.
      unsaved_ = !written.ok();
      if (!written) bw::Log::Error("[save] new save data not written, will retry: ", written.message());
    }
  }

  Alllevels_info.Clear();
  // Goes through Set, so of several records with one name the last one wins.
  for (const auto& record : MainRootObj.levelInfos) Alllevels_info.Set(record);
  LoadWorkingCopies();
}

// From here on these copies are the ones that count. WriteData copies them over MainRootObj, so a
// change made only to MainRootObj.CurrentCash would be lost at the next write.
void GameInfo_jsonData::LoadWorkingCopies() {
  _RoomUpgradeInfo_Mirror = MainRootObj.DecoreLevelData_Mirror;
  _RoomUpgradeInfo_Decore = MainRootObj.DecoreLevelData_Decore;
  _RoomUpgradeInfo_Furniture = MainRootObj.DecoreLevelData_Furniture;
  CashAmount = MainRootObj.CurrentCash;
}

bw::Status GameInfo_jsonData::WriteData() {
  // The array never shrinks: element i takes the map's i-th record.
  auto& infos = MainRootObj.levelInfos;
  const auto& records = Alllevels_info.InOrder();
  for (size_t i = 0; i < records.size(); ++i) {
    // Grows the array for records added since the last write. Names and gallery indexes are taken
    // from the array's size, so it moves on only here.
    if (i >= infos.size()) infos.emplace_back();
    infos[i] = records[i];
  }
  MainRootObj.DecoreLevelData_Mirror = _RoomUpgradeInfo_Mirror;
  MainRootObj.DecoreLevelData_Decore = _RoomUpgradeInfo_Decore;
  MainRootObj.DecoreLevelData_Furniture = _RoomUpgradeInfo_Furniture;
  MainRootObj.CurrentCash = CashAmount;

  bw::Status status;
  std::string path = GetPath(FileName);
  if (!path.empty()) {
    status = FileHandler::SaveToJSON(MainRootObj, path);
    if (!status)
      bw::Log::Error("[save] save data not written, kept in memory and retried at the next write: ",
                     status.message());
    // Without a folder the flag stays as it was, since nothing was tried.
    unsaved_ = !status.ok();
  }
  // The hub hears the total even when the write failed: what is in memory is what the player sees.
  if (auto* hub = Hub()) hub->SetTotalHeartCount(MainRootObj.TotalHeartCount);
  return status;
}

void GameInfo_jsonData::OnEnable() {
  // Reading now would replace the newer state in memory with the older file, so the write is tried
  // again instead.
  if (unsaved_) {
    (void)WriteData();
    return;
  }
  ReadData();
}

void GameInfo_jsonData::OnDisable() {
  if (unsaved_) (void)WriteData();
}

// A day seen before gets only a new picture version; hearts, current day and unlocks change just
// when its label is new.
void GameInfo_jsonData::AddCurrentLevelData() {
  GameInfo_Hub* hub = Hub();
  if (!hub) {
    bw::Log::Warn("[save] no hub: the finished day look cannot be recorded");
    return;
  }
  std::string key = hub->CurrentDayID_String();
  if (LevelsInfo_base* replayed = Alllevels_info.Find(key)) {
    replayed->ImageVersion = SaturatingAdd(replayed->ImageVersion, 1);
    replayed->IsImageUpdated = true;
    // Built after the count went up: a "DAY 07" look at version 1 becomes "DAY 07_Version_2".
    replayed->ThumbNail_Address = replayed->name + "_Version_" + std::to_string(replayed->ImageVersion);
  } else {
    LevelsInfo_base record;
    record.name = key;
    record.DayNumgber = hub->CurrentDayID();
    // The array has not grown yet, so its size is the index of the new record: with 7 looks
    // stored, the new one gets 7.
    record.GalleryIndex = static_cast<int>(MainRootObj.levelInfos.size());
    record.IsDIY = false;
    record.ImageVersion = 1;
    record.ThumbNail_Address = key + "_Version_" + "1";
    record.HeartCount = hub->CurrentLevelHeartCount();
    record.IsImageUpdated = true;
    Alllevels_info.Set(record);
    MainRootObj.TotalHeartCount = SaturatingAdd(MainRootObj.TotalHeartCount, record.HeartCount);
    UpdateTotalHeartCount();
    // Holds the day to play next. Finishing day 1 gives 2 and opens the gallery, day 4 gives 5 and
    // day 29 gives 30 for the other two buttons.
    MainRootObj.CurrentDay = SaturatingAdd(hub->CurrentDayID(), 1);
    if (MainRootObj.CurrentDay == 2) Unlock_ArtGallery_button();
    if (MainRootObj.CurrentDay == 30) Unlock_DIY_button();
    if (MainRootObj.CurrentDay == 5) Unlock_RoomDecore_button();
  }
  (void)WriteData();
}

// Must be asked before Add_DIY_LevelData, which builds the same name from the same size; its write
// then grows the array, and "DIY_7" would turn into "DIY_8".
std::string GameInfo_jsonData::GetDIY_ImageNewName() const {
  return "DIY_" + std::to_string(MainRootObj.levelInfos.size());
}

void GameInfo_jsonData::Add_DIY_LevelData() {
  GameInfo_Hub* hub = Hub();
  if (!hub) bw::Log::Warn("[save] no hub: the DIY look is recorded without hearts");
  int n = static_cast<int>(MainRootObj.levelInfos.size());
  LevelsInfo_base record;
  record.name = "DIY_" + std::to_string(n);
  record.DayNumgber = n;
  record.GalleryIndex = n;
  record.ThumbNail_Address = record.name;
  record.IsDIY = true;
  record.HeartCount = hub ? hub->CurrentLevelHeartCount() : 0;
  record.ImageVersion = 0;
  record.IsImageUpdated = true;
  Alllevels_info.Set(record);
  MainRootObj.TotalHeartCount = SaturatingAdd(MainRootObj.TotalHeartCount, record.HeartCount);
  UpdateTotalHeartCount();
  (void)WriteData();
}

std::string GameInfo_jsonData::GetStudio_ImageNewName() const {
  return kStudioPrefix + std::to_string(MainRootObj.levelInfos.size());
}

// Needs no hub: the look carries no hearts, so the total stays as it is.
void GameInfo_jsonData::Add_Studio_LevelData() {
  const int n = static_cast<int>(MainRootObj.levelInfos.size());
  LevelsInfo_base record;
  record.name = GetStudio_ImageNewName();
  record.DayNumgber = n;
  record.GalleryIndex = n;
  record.ThumbNail_Address = record.name;
  record.IsDIY = true;
  record.HeartCount = 0;
  record.ImageVersion = 0;
  record.IsImageUpdated = true;
  Alllevels_info.Set(record);
  // The look is kept to be seen: the gallery opens with the first one.
  Unlock_ArtGallery_button();
  (void)WriteData();
}

bool GameInfo_jsonData::IsStudioLook(const LevelsInfo_base& record) {
  // IsDIY alone is not enough, as both kinds of look set it. Searching back from position 0
  // matches the prefix only at the start of the name.
  return record.IsDIY && record.name.rfind(kStudioPrefix, 0) == 0;
}

std::vector<GameInfo_jsonData::LevelsInfo_base> GameInfo_jsonData::GetThumbnails_Adresses() const {
  // A copy, so the caller's list stays valid when looks are added later.
  return Alllevels_info.InOrder();
}

void GameInfo_jsonData::UpdateThumbmail_CasheStatus(const std::string& levelname) {
  LevelsInfo_base* record = Alllevels_info.Find(levelname);
  // An unknown name changes nothing, so there is nothing to write.
  if (!record) return;
  record->IsImageUpdated = false;
  (void)WriteData();
}

void GameInfo_jsonData::SetRoom_UpGradeInfo(int decoreBaseType) {
  switch (decoreBaseType) {
    case static_cast<int>(DecoreBaseType::IsMorror):
      _RoomUpgradeInfo_Mirror = SaturatingAdd(_RoomUpgradeInfo_Mirror, 1);
      break;
    case static_cast<int>(DecoreBaseType::IsDecor):
      _RoomUpgradeInfo_Decore = SaturatingAdd(_RoomUpgradeInfo_Decore, 1);
      break;
    case static_cast<int>(DecoreBaseType::IsFurniture):
      _RoomUpgradeInfo_Furniture = SaturatingAdd(_RoomUpgradeInfo_Furniture, 1);
      break;
    // An unknown type raises no level, though the save below still runs.
    default:
      break;
  }
  (void)WriteData();
}

int GameInfo_jsonData::GetRoom_UpGradeInfo(int decoreBaseType) const {
  switch (decoreBaseType) {
    case static_cast<int>(DecoreBaseType::IsMorror):
      return _RoomUpgradeInfo_Mirror;
    case static_cast<int>(DecoreBaseType::IsDecor):
      return _RoomUpgradeInfo_Decore;
    case static_cast<int>(DecoreBaseType::IsFurniture):
      return _RoomUpgradeInfo_Furniture;
    default:
      // Zero marks an unknown type; the starting and reset levels are 1.
      return 0;
  }
}

void GameInfo_jsonData::Reset_Room_UpGradeInfo() {
  _RoomUpgradeInfo_Mirror = 1;
  _RoomUpgradeInfo_Decore = 1;
  _RoomUpgradeInfo_Furniture = 1;
  (void)WriteData();
}

void GameInfo_jsonData::UpdateplayerName(const std::string& Name) {
  MainRootObj.PlayerName = Name;
  if (auto* hub = Hub()) hub->SetPlayerName(Name);
  (void)WriteData();
}

void GameInfo_jsonData::Set_SkinToneColor(int skinToneID) {
  MainRootObj.PlayerSkinToneType = skinToneID;
  (void)WriteData();
}

void GameInfo_jsonData::UpdateTotalHeartCount() {
  if (auto* hub = Hub()) hub->SetTotalHeartCount(MainRootObj.TotalHeartCount);
}

void GameInfo_jsonData::ShowCash(CoinAnimBehaviour behaviour, bool inGame) {
  GameInfo_Hub* hub = Hub();
  if (!hub) return;
  if (inGame)
    hub->UpdateCashValueInGame(CashAmount, behaviour);
  else
    hub->UpdateCashValue(CashAmount, behaviour);
}

bool GameInfo_jsonData::MakeTransection(int amount, CoinAnimBehaviour coinAnimBehaviour) {
  // With 300 in cash, 300 can be spent and leaves 0, while 301 is refused with no display update
  // and no write.
  if (CashAmount < amount) return false;
  // The lowest int has no positive counterpart, so negating it would overflow; the largest int
  // stands in.
  CashAmount = SaturatingAdd(
      CashAmount, amount == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -amount);
  ShowCash(coinAnimBehaviour, false);
  (void)WriteData();
  // True tells that the cash was taken, not that the save reached the disk.
  return true;
}

void GameInfo_jsonData::AddMoreCash(int amount, CoinAnimBehaviour coinAnimBehaviour) {
  // A negative amount takes cash away but stops at zero: 300 with -500 gives 0.
  CashAmount = std::max(0, SaturatingAdd(CashAmount, amount));
  ShowCash(coinAnimBehaviour, false);
  (void)WriteData();
}

// Differs from AddMoreCash only in the display: the in-level counter is updated, not the hub's.
void GameInfo_jsonData::AddMoreCashForSteps(int amount, CoinAnimBehaviour coinAnimBehaviour) {
  CashAmount = std::max(0, SaturatingAdd(CashAmount, amount));
  ShowCash(coinAnimBehaviour, true);
  (void)WriteData();
}

void GameInfo_jsonData::Set_Love_Status(float _loveProgress) {
  // Has no working copy, so it is set in the record directly.
  MainRootObj.LoveProgress = _loveProgress;
  (void)WriteData();
}

std::string GameInfo_jsonData::GetThumbnail_path(const std::string& name) const {
  const auto& folder = world().dataDir();
  if (folder.empty()) return {};
  // The name becomes part of a path, so it is checked before it is joined to the folder.
  if (!IsSafeFileName(name)) {
    bw::Log::Warn("[save] refused thumbnail name \"", name, "\": it could leave the data folder");
    return {};
  }
  return (folder / (name + "_Thumbnail.png")).string();
}

// The name comes from the day being played, so without a hub there is no path: "DAY 07" gives "DAY
// 07_HR.png".
std::string GameInfo_jsonData::Get_HRImage_path() const {
  GameInfo_Hub* hub = Hub();
  const auto& folder = world().dataDir();
  if (!hub || folder.empty()) return {};
  return (folder / (hub->CurrentDayID_String() + "_HR.png")).string();
}

}  // namespace game
