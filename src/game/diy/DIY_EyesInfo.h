#pragma once
// DIY_EyesInfo: the definition of an eye style (on the style template, beside its task runner):
// zone by zone what the player may choose (colours, small or big texture pictures, gradients),
// the eyebrow colours, and the eyeliner shapes, highlighter areas and blush areas on offer.
//
// When it starts (and again, harmlessly, from each menu operation) it prepares itself once:
// gradients are built from their stops, the eyebrow colours are taken from the meimao sets when
// any are authored, and the zone map is made from customZones (the first zone of a name wins).
//
// Menus (see DIY_ZoneMenu.h): SetUpCustomZone_UI(zone, kind) offers the zone's choices in the
// menu of `kind`; picture zones set the character's IstextureBig (big pictures true, small false).
// A name no zone has offers nothing; the menu is still shown. SetUpCustomZone_UI(shape, kind)
// offers a shape's own choices; SetUpCustomZone_UI_ForEyeBrowColor(kind) the eyebrow colours
// (kind None: nothing); SetUp_ShapesCustomZone_UI(kind) the shape catalogue of kind 7
// (highlighter areas), 8 (eyeliner shapes) or 13 (blush areas), as picture buttons of the shapes'
// previews, and nothing for other kinds.
#include <map>
#include <string>
#include <vector>

#include "game/common/ItemType.h"
#include "game/diy/DIY_ZoneRecords.h"
#include "platform/render/SpriteAsset.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace game {

class DIY_EyesInfo : public bw::Component {
  BW_COMPONENT(DIY_EyesInfo, bw::Component)
 public:
  using TintColor = diy::TintColor;
  using ImageSmall = diy::ImageSmall;
  using ImageBig = diy::ImageBig;
  using CustomColor = diy::CustomColor;
  using JianBian = diy::JianBian;
  using ZoneValue = diy::EyeZoneValue;
  using CustomZone = diy::EyeCustomZone;

  struct Meimao {
    std::vector<std::string> colors;
    std::vector<bw::Color> colorTemps;
    std::string colorId;
    int type = 0;
    BW_RECORD_FIELDS(colors, colorTemps, colorId, type)
  };
  struct LeftEye {
    std::vector<TintColor> FirstColors;  // the eyebrow colours offered
    std::vector<Meimao> meimao;
    std::vector<std::string> imageMT;
    std::vector<std::string> imageZSW;
    // FirstColors = one colour per meimao set: its first colorTemps value.
    void RetrieveFirstColors();
    BW_RECORD_FIELDS(FirstColors, meimao, imageMT, imageZSW)
  };
  struct RightEye {
    std::vector<Meimao> meimao;
    std::vector<std::string> imageMT;
    std::vector<std::string> imageZSW;
    BW_RECORD_FIELDS(meimao, imageMT, imageZSW)
  };
  struct Face {
    std::vector<std::string> imageEarrings, imageNecklace, imageHairstyle;
    BW_RECORD_FIELDS(imageEarrings, imageNecklace, imageHairstyle)
  };
  struct Cheek {
    std::vector<std::string> imageZSW;
    BW_RECORD_FIELDS(imageZSW)
  };
  struct Root {
    LeftEye leftEye;
    RightEye rightEye;
    Face face;
    Cheek cheek;
    int isEyeMirror = 0;
    int isMTSeparate = 0;
    std::vector<CustomZone> customZones;
    BW_RECORD_FIELDS(leftEye, rightEye, face, cheek, isEyeMirror, isMTSeparate, customZones)
  };
  struct DIY_Shapes_Data {
    CustomZone customZone;          // the choices for painting this shape
    bw::SpriteAsset ShapeImage;     // laid on the face
    bw::SpriteAsset ShapeImage_Privew;  // the shape's menu button
    BW_RECORD_FIELDS(customZone, ShapeImage, ShapeImage_Privew)
  };

  std::string DirctioryPath, DirctioryPath_Of_tex, DirctioryPath_Of_tex_Big, DirctioryPath_Of_Shapes,
      DirctioryPath_Of_Shapes_Preview;  // authoring folders, never read
  Root root;
  std::vector<DIY_Shapes_Data> EyeLiner_Data;
  std::vector<DIY_Shapes_Data> Eye_HighLiter_Data;
  std::vector<DIY_Shapes_Data> Cheeks_Data;
  bool OneTime = true;  // the zone map is still to be built
  BW_FIELDS(DirctioryPath, DirctioryPath_Of_tex, DirctioryPath_Of_tex_Big, DirctioryPath_Of_Shapes,
            DirctioryPath_Of_Shapes_Preview, root, EyeLiner_Data, Eye_HighLiter_Data, Cheeks_Data, OneTime)

  std::map<std::string, CustomZone> Dic_LipsRoot;  // zone name -> zone, built once

  // Prepares once (gradients, eyebrow colours, zone map); later calls do nothing.
  void Prepare();

  void SetUpCustomZone_UI(const std::string& zonename, ItemType itemType, int pick = -1);
  void SetUpCustomZone_UI(const DIY_Shapes_Data& dIY_Shapes_Data, ItemType itemType, int pick = -1);
  void SetUpCustomZone_UI_ForEyeBrowColor(ItemType itemType, int pick = -1);
  void SetUp_ShapesCustomZone_UI(ItemType itemType);

  // Entry ID of the respective list; null for a number outside it (logged).
  const DIY_Shapes_Data* SetUp_EyeLinerData(int ID) const;
  const DIY_Shapes_Data* SetUp_EyeHighLiterData(int ID) const;
  const DIY_Shapes_Data* SetUp_BlushOnData(int ID) const;
  // The shapes offered for a shape-catalogue kind (7, 8 or 13); null for other kinds.
  const std::vector<DIY_Shapes_Data>* ShapesFor(ItemType itemType) const;

  DIY_MaskType GetDiyType(const std::string& name);
  static DIY_MaskType GetDiyType(const DIY_Shapes_Data& shapedata);
  std::vector<std::string> GetImagesnames() const;

 protected:
  void Start() override { Prepare(); }

 private:
  bool prepared_ = false;
};

}  // namespace game
