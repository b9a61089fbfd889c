#pragma once
// Before a panorama is made: shows the photos in their order from left to
// right, lets the user move photos, reverse the order, remove photos and
// choose file name and folder of the result. Create is enabled for two to six photos.

#include <string>
#include <vector>

#include "ui/dialogs/CRVTessoDialog.h"

class CPanoramaSortDlg : public CRVTessoDialog {
 public:
  static constexpr UINT kTemplateId = 1501;
  static constexpr int kListId = 6443;
  static constexpr int kCreateId = 6444;
  static constexpr int kUpdateId = 6445;
  static constexpr int kStartId = 6446;
  static constexpr int kRemoveId = 6447;
  static constexpr int kPathId = 6448;
  static constexpr int kSelectFileId = 6449;
  static constexpr int kExplorerSortId = 6453;
  static constexpr int kReverseId = 6465;
  static constexpr int kSameFolderId = 6575;
  static constexpr int kHintId = 5830;
  static constexpr int kPathCaptionId = 5832;
  // The order is also set with buttons: the list box of this platform does
  // not reorder its items by dragging.
  static constexpr int kMoveLeftId = 6576;
  static constexpr int kMoveRightId = 6577;

  CPanoramaSortDlg(std::vector<std::string> photos, CWnd* parent);
  ~CPanoramaSortDlg() override;

  const char* GetIniFileName() const override { return "Dialogs\\PanoramaSort.ini"; }
  void RegisterControls() override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  // Shown again after a stitch the user turned down: the photos in the
  // order they were stitched in, and the destination they were given.
  void ReturnTo(const std::string& destination);

  const std::vector<std::string>& GetPhotos() const { return m_photos; }
  const std::string& GetDestination() const { return m_destination; }

  // The first free "<folder>\<first photo>_pan[_n].jpg".
  static std::string SuggestName(const std::string& folder, const std::string& firstPhoto);
  // Photos ordered by file name, as the list's first column sorts them.
  static void SortByName(std::vector<std::string>& photos);

 private:
  void FillList();
  void UpdateCreateButton(bool allowEnding);
  void SuggestFileName();
  void OnCreate();
  void OnRemove();
  void OnSelectFile();
  // The selected photos one place to the left (-1) or the right (1).
  void MoveSelected(int step);
  void ShowPhotos();

  std::vector<std::string> m_photos;
  std::vector<std::string> m_given;
  std::string m_destination;
  bool m_edited = false;
  bool m_keepOrder = false;
  int m_updating = 0;
};
