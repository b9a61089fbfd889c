#pragma once
// Copies chosen groups of the edits of the photo on show to other photos:
// the pictures of the list the photo came from are offered (those selected
// there are chosen already), the user ticks the groups and the photos, and
// OK writes the groups into each chosen photo's side file. The photo itself
// is skipped. The ticks are remembered until the program ends.

#include <string>
#include <vector>

#include "browser/lists/CTessoBaseListbox.h"
#include "ui/dialogs/CTessoDlg.h"

class CFileInfo;
class IProgressDlg;
class CWriteProtHandler;

class CJpxToAllDlg : public CTessoDlg {
 public:
  static constexpr UINT kTemplateId = 32501;
  static constexpr int kTextId = 4560, kColours = 5107, kRotation = 5108, kCrop = 5109, kTextLook = 5110,
                       kAutoLevel = 5117, kBlurSharp = 5118, kList = 5043, kAll = 4645, kNone = 4646,
                       kCountText = 5086;

  // The ticks, in the order text look, rotation, crop, colours, auto level,
  // blur/sharp.
  struct Groups {
    bool textLook = false, rotation = false, crop = false, colours = false, autoLevel = false, blurSharp = false;
  };
  struct Picture {
    std::string path;
    bool selected = false;
    // The list's record of the picture (borrowed while the dialog runs);
    // without one the picture's record is made from its path.
    const CFileInfo* record = nullptr;
  };

  // The pictures as thumbnails, made by the list's background work; a
  // change of the selection updates the count.
  class COwnListbox : public CTessoBaseListbox {
   public:
    explicit COwnListbox(CJpxToAllDlg& owner) : m_owner(owner) {}
    // The background workers for the thumbnails; false when they cannot
    // be made (the rows then show their icons).
    bool PrepareThumbnails();
    void OnSelectionChanged(int cause) override;

   private:
    CJpxToAllDlg& m_owner;
  };

  CJpxToAllDlg(std::string source, std::vector<Picture> pictures, CWnd* parent);
  ~CJpxToAllDlg() override;

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

  // The groups of `source`'s side file into those of `targets`, skipping
  // the source itself and what is no picture. Stops at a cancel of `progress` (may be null) or of
  // the write-protection questions. The number of photos changed; a side
  // file that could not be written is told in `unwritten`.
  static int CopyGroups(const std::string& source, const std::vector<std::string>& targets, const Groups& groups,
                        CWriteProtHandler* protection, IProgressDlg* progress, std::vector<std::string>* unwritten);
  static Groups& RememberedGroups();
  int GetChanged() const { return m_changed; }
  // The picture list once the dialog has its window, else null.
  COwnListbox* GetPictureList() const;
  // The paths of the pictures selected in the list, in list order.
  std::vector<std::string> SelectedPaths() const;

 private:
  bool MakePictureList();
  void ShowCount();
  void SelectAll(bool on);

  std::string m_source;
  std::vector<Picture> m_pictures;
  int m_changed = 0;
  COwnListbox* m_list = nullptr;
  HFONT m_listFont = nullptr;
};
