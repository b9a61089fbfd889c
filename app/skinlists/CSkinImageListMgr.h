#pragma once
// The image lists that the current skin supplies as bitmap strips
// ("Surface.ini", section "IMAGELIST": "<Key>_Name", "<Key>_Number",
// "<Key>_TransCol"). Lists are built on first request and kept until the
// skin folder changes or the application closes. Skins are outside input:
// a strip larger than kMaxStrip or with more images than pixels is refused.

#include <array>
#include <string>

#include "foundation/config/CSingleton.h"
#include "platform/user/CommonControls.h"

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

  CSkinImageListMgr() = default;
  ~CSkinImageListMgr() override;

  static const char* KeyName(int kind);
  void SetSkinFolder(const char* path);
  const std::string& GetSkinFolder() const { return m_folder; }
  // Null for a kind out of range and when the list cannot be built (the
  // user is told each time).
  HIMAGELIST GetImageList(int kind);

 private:
  HIMAGELIST Build(int kind);
  void DropLists();

  std::array<HIMAGELIST, kKindCount> m_lists{};
  std::string m_folder;
};
