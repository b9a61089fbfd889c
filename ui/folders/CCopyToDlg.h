#pragma once
// Asks for the folder that selected files are copied or moved to: typed
// (with folder completion), taken from the last targets or picked with the
// folder picker. OK makes the folder when it is missing; the caller then
// reads the folder and whether to move.

#include <vector>

#include "skin/controls/combo/CRV_ComboBox.h"
#include "ui/dialogs/CRVTessoDialog.h"

class CRVIniFile;

class CCopyToDlg : public CRVTessoDialog {
 public:
  static constexpr UINT kTemplateId = 1119;
  static constexpr int kPathId = 1835;
  static constexpr int kBrowseId = 1836;
  static constexpr int kMoveId = 5307;
  static constexpr int kTargetLabelId = 5408;
  static constexpr int kFavoritesButtonId = 5028;
  static constexpr int kFrameId = 4673;

  // The combo box of the last targets: long paths lose their middle.
  class CPathComboBox : public CRV_ComboBox {
   public:
    void DrawItem(LPDRAWITEMSTRUCT draw) override;
  };

  CCopyToDlg(UINT templateId, CWnd* parent);
  ~CCopyToDlg() override;

  const char* GetIniFileName() const override { return "Dialogs\\CopyToDlg.ini"; }
  void RegisterControls() override;
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  // Selects the entry with that text, else writes it into the edit part.
  void SetPath(const char* folder);
  const CString& GetDestination() const { return m_destination; }
  BOOL IsMove() const { return m_move; }

  // The history as the combo box holds it, newest first.
  std::vector<CString> GetHistory() const;
  void FillHistory();
  void AddToHistory();
  void SaveHistory();

 protected:
  void OnBrowse();
  void ShowDestination(bool compact);
  CWnd* GetEditPart() const;

  BOOL m_move = FALSE;
  int m_historySize = 10;
  CString m_historySection = "CopyTo";
  CPathComboBox m_pathCombo;
  CString m_destination;
  // Set while the dialog itself changes the combo box, whose notifications
  // then are not the user's.
  int m_updating = 0;
};

// Pseudo paths of the explorer (the drive list, network roots, the work
// history) are no folders to copy to.
bool IsRealFolderPath(const CString& path);
// The same folder: ignoring case and trailing backslashes.
bool IsSameFolderPath(const CString& a, const CString& b);
