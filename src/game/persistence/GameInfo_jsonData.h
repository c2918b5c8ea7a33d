#pragma once
// GameInfo_jsonData: the save component. The player's progress is one record, written whole to
// the save file "TestingFile.txt" in the data folder after every change, as compact JSON with the
// keys in declaration order:
//   {"PlayerName":"","PlayerSkinToneType":0,"IsRoomDecoreUnlocked":false,...,"LoveProgress":0.0,
//    "levelInfos":[{"DayNumgber":1,...}],"tinderStatus":{"HasNewMessages":false}}
//
// Reading happens when the component is enabled (ReadData). A missing, empty or "{}" file with no
// usable ".bak" (the previous good copy, kept by every write) means a first run: a new record
// (cash 300, day 1, decoration levels 1) is made and written at once; with a ".bak" that holds a
// record, the ".bak" is played. Missing keys keep the values of a new record; unknown keys are
// ignored. A file that does not parse is kept aside as ".corrupt" and the ".bak" is used if it
// parses. A file that cannot be read at all is left alone for the run: the ".bak" (or a new
// record) is played in memory and the player is told (see FileHandler.h).
//
// A write that fails (disk full, no permission) keeps everything in memory, leaves the previous
// file as it was, is logged and counted, and the player is warned once (the file layer's
// notices); the next write (or disabling the component) writes it all again,
// and enabling the component again keeps memory rather than reading the older file.
//
// Operations need ReadData to have run (it runs on enable). Day looks need the hub's day label
// (see GameInfo_Hub.h). Main thread only.
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/persistence/GameInfo_Hub.h"
#include "platform/base/Result.h"
#include "platform/scene/Component.h"
#include "platform/scene/Reflection.h"

namespace game {
// Room decoration kinds.
enum class DecoreBaseType { IsMorror = 0, IsDecor = 1, IsFurniture = 2 };
}  // namespace game

BW_ENUM(game::DecoreBaseType, IsMorror, IsDecor, IsFurniture)

namespace game {

class GameInfo_jsonData : public bw::Component {
  BW_COMPONENT(GameInfo_jsonData, bw::Component)
 public:
  struct TinderStatus {
    bool HasNewMessages = false;
    BW_RECORD_FIELDS(HasNewMessages)
  };

  struct LevelsInfo_base {
    int DayNumgber = 0;
    int GalleryIndex = 0;
    int ImageVersion = 0;
    bool IsDIY = false;
    int HeartCount = 0;
    bool IsCleared = false;
    std::string name;
    bool IsImageUpdated = false;
    std::string ThumbNail_Address;
    std::string MainHD_Image_Adress;
    BW_RECORD_FIELDS(DayNumgber, GalleryIndex, ImageVersion, IsDIY, HeartCount, IsCleared, name,
                     IsImageUpdated, ThumbNail_Address, MainHD_Image_Adress)
  };

  // Declared beside the others; not part of the file.
  struct UpdradeInfo {
    game::DecoreBaseType DecoreBaseType = game::DecoreBaseType::IsMorror;
    int DecoreLevel = 0;
    BW_RECORD_FIELDS(DecoreBaseType, DecoreLevel)
  };

  // Defaults are those of a new record, so a key missing from a file reads as in a new record.
  struct Root {
    std::string PlayerName;
    int PlayerSkinToneType = 0;
    bool IsRoomDecoreUnlocked = false;
    bool IsArtGalleryUnlocked = false;
    bool Is_DIY_Unlocked = false;
    int CurrentDay = 1;
    int CurrentCash = 300;
    int TotalHeartCount = 0;
    int DecoreLevelData_Mirror = 1;
    int DecoreLevelData_Decore = 1;
    int DecoreLevelData_Furniture = 1;
    float LoveProgress = 0;
    std::vector<LevelsInfo_base> levelInfos;
    TinderStatus tinderStatus;
    BW_RECORD_FIELDS(PlayerName, PlayerSkinToneType, IsRoomDecoreUnlocked, IsArtGalleryUnlocked,
                     Is_DIY_Unlocked, CurrentDay, CurrentCash, TotalHeartCount, DecoreLevelData_Mirror,
                     DecoreLevelData_Decore, DecoreLevelData_Furniture, LoveProgress, levelInfos,
                     tinderStatus)
  };

  // Level records by name, iterated in the order they were first added.
  class LevelMap {
   public:
    bool ContainsKey(const std::string& key) const { return index_.count(key) != 0; }
    LevelsInfo_base* Find(const std::string& key);
    // Adds, or replaces the value of a key already there (keeping its place).
    void Set(const LevelsInfo_base& record);
    void Clear();
    std::size_t Count() const { return records_.size(); }
    const std::vector<LevelsInfo_base>& InOrder() const { return records_; }

   private:
    std::vector<LevelsInfo_base> records_;
    std::unordered_map<std::string, std::size_t> index_;
  };

  static inline const std::string FileName = "TestingFile";

  Root MainRootObj;
  LevelMap Alllevels_info;
  int _RoomUpgradeInfo_Mirror = 1;
  int _RoomUpgradeInfo_Decore = 1;
  int _RoomUpgradeInfo_Furniture = 1;
  int CashAmount = 300;
  BW_FIELDS(MainRootObj)

  // The data folder + "/" + filename + ".txt".
  std::string GetPath(const std::string& filename) const;

  void ReadData();
  // Writes the record; on failure the state stays and the next write tries again.
  bw::Status WriteData();
  bool HasUnsavedChanges() const { return unsaved_; }

  void AddCurrentLevelData();
  std::string GetDIY_ImageNewName() const;
  void Add_DIY_LevelData();
  // Studio looks: DIY records named kStudioPrefix + the number of records so far, without hearts
  // (the studio pays nothing). Keeping one unlocks the gallery, where it shows with its mark, and
  // writes the save.
  static constexpr const char* kStudioPrefix = "Studio_";
  std::string GetStudio_ImageNewName() const;
  void Add_Studio_LevelData();
  static bool IsStudioLook(const LevelsInfo_base& record);
  std::vector<LevelsInfo_base> GetThumbnails_Adresses() const;
  void UpdateThumbmail_CasheStatus(const std::string& levelname);
  int GetUnlocked_Day() const { return MainRootObj.CurrentDay; }

  void SetRoom_UpGradeInfo(int decoreBaseType);
  int GetRoom_UpGradeInfo(int decoreBaseType) const;
  void Reset_Room_UpGradeInfo();

  void UpdateplayerName(const std::string& Name);
  std::string GetplayerName() const { return MainRootObj.PlayerName; }
  void Set_SkinToneColor(int skinToneID);
  int Get_SkinToneColor() const { return MainRootObj.PlayerSkinToneType; }
  void UpdateTotalHeartCount();

  int getCurrentCash() const { return CashAmount; }
  bool MakeTransection(int amount, CoinAnimBehaviour coinAnimBehaviour);
  void AddMoreCash(int amount, CoinAnimBehaviour coinAnimBehaviour);
  void AddMoreCashForSteps(int amount, CoinAnimBehaviour coinAnimBehaviour);

  // These set the flag in memory only; the next write carries it.
  void Unlock_RoomDecore_button() { MainRootObj.IsRoomDecoreUnlocked = true; }
  bool Get_RoomDecorebutton_Status() const { return MainRootObj.IsRoomDecoreUnlocked; }
  void Unlock_ArtGallery_button() { MainRootObj.IsArtGalleryUnlocked = true; }
  bool Get_ArtGallery_button_Status() const { return MainRootObj.IsArtGalleryUnlocked; }
  void Unlock_DIY_button() { MainRootObj.Is_DIY_Unlocked = true; }
  bool Get_DIY_button_Status() const { return MainRootObj.Is_DIY_Unlocked; }
  bool HasNewMessage() const { return false; }

  float Get_Love_Status() const { return MainRootObj.LoveProgress; }
  void Set_Love_Status(float _loveProgress);

  // The data folder + "/" + name + "_Thumbnail.png". A name that could leave the data folder
  // (a separator, "..", a control character: it may come from an edited save) gives "".
  std::string GetThumbnail_path(const std::string& name) const;
  std::string GetThumbnail_path_Local(const std::string& name) const { return GetThumbnail_path(name); }
  // The data folder + "/" + the hub's day label + "_HR.png"; "" without a hub.
  std::string Get_HRImage_path() const;
  std::string Get_AssetBundle_Path(const std::string& filename) const { return GetPath(filename); }

  // The hub this component reports to; see GameInfo_Hub.h.
  void SetHub(GameInfo_Hub* hub) { hub_ = hub; }
  GameInfo_Hub* Hub() const;

 protected:
  // Reads the save; with changes that could not be written yet, memory stays the truth.
  void OnEnable() override;
  void OnDisable() override;

 private:
  void LoadWorkingCopies();
  void ShowCash(CoinAnimBehaviour behaviour, bool inGame);

  GameInfo_Hub* hub_ = nullptr;
  bool unsaved_ = false;
};

}  // namespace game
