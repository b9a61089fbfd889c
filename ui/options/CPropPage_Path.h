#pragma once
// The Paths page of the options: the program's working folders and the
// photo editor. The template serves several products; this program hides
// six of its eleven rows and closes the gaps. Leaving the page checks that
// the shown folders exist; applying it makes the folders the options
// routine will store, and a folder that cannot be made keeps the sheet open.

#include "platform/base/CString.h"
#include "ui/dialogs/CTessoPropertyPage.h"

class CPropPage_Path : public CTessoPropertyPage {
 public:
  static constexpr UINT kTemplateId = 129;
  enum Row : int {
    kPhotos,
    kVideos,
    kAudio,
    kSynchronization,
    kTemporary,
    kPlaylists,
    kPhotoEditor,
    kPurchasedMusic,
    kPodcasts,
    kConvertedFiles,
    kFaceDatabase,
    kRowCount
  };
  struct RowIds {
    int label;
    int edit;
    int button;
  };
  static const RowIds kRows[kRowCount];

  CPropPage_Path();

  UINT GetHelpId() const override { return kTemplateId; }
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnApply() override;

  // Whether `text` names an existing folder: a drive root ("D:" or "D:\")
  // of an existing drive, or a longer path (trailing separators ignored)
  // whose entry is a folder.
  static bool IsExistingFolder(const CString& text);

  // The page values, one per row.
  CString m_values[kRowCount];

 protected:
  // Tells the user that `text` is no folder (a test looks instead).
  virtual void ShowInvalidPath(const CString& text);

 private:
  void HideRow(int edit);
  void Browse(int row);

  bool m_rowsHidden = false;
  // While the page writes its values into its fields, whose changes are
  // then no change of the user's.
  bool m_filling = false;
};
