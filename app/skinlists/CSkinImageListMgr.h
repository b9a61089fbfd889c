#pragma once
// The image lists that the current skin supplies as bitmap strips
// ("Surface.ini", section "IMAGELIST": "<Key>_Name", "<Key>_Number",
// "<Key>_TransCol"). Lists are built on first request and kept until the
// skin folder changes or the application closes. Skins are outside input:
// a strip larger than kMaxStrip or with more images than pixels is refused.
// A list the skin cannot give is logged and replaced by neutral grey tiles;
// the message box about it is for a skin designer's check only (user
// setting "Skin"/"SkinCheck").

#include <array>
#include <string>

#include "foundation/config/CSingleton.h"
#include "platform/user/CommonControls.h"

class CRV_DIB;

class CSkinImageListMgr : public CSingleton<CSkinImageListMgr> {
 public:
  enum Kind : int {
    kCheckboxes, kParentbuttons, kMusicShopButton, kWebRadioLogos, kCategoryIcons, kBackupActions, kDropMarkers,
    kRatingButton, kRegionEditorIcons, kWebradioReliability, kWebradioDirectories, kRegionEditorBigMarker,
    kRegionEditorSmallMarker, kIcons48x48, kFolderListIcons, kRatingIconsBig, kSonosInformation, kSearchDoublet,
    kKindCount
  };
  static constexpr UINT kNotLoadedMessage = 62425;
  static constexpr int kMaxStrip = 16384;
  // Tiles of a stand-in list: more than any list of the program indexes.
  static constexpr int kStandInCount = 24;

  CSkinImageListMgr();
  ~CSkinImageListMgr() override;

  static const char* KeyName(int kind);
  void SetSkinFolder(const char* path);
  const std::string& GetSkinFolder() const { return m_folder; }
  // Null only for a kind out of range.
  HIMAGELIST GetImageList(int kind);
  void SetSkinCheck(bool check) { m_skinCheck = check; }

 private:
  HIMAGELIST Build(int kind);
  // Null when the skin's entry or strip is missing or unusable; `name` is
  // the strip's name as the entry gives it.
  HIMAGELIST BuildFromSkin(const std::string& key, std::string& name) const;
  static HIMAGELIST BuildStandIn(int side);
  static HIMAGELIST MakeList(const CRV_DIB& strip, int imageWidth, int count, COLORREF transparent);
  void DropLists();

  std::array<HIMAGELIST, kKindCount> m_lists{};
  std::string m_folder;
  bool m_skinCheck = false;
};
