#pragma once
// The File types page of the options: group by group, which extensions open
// with the program, and whether pictures open in the program's viewer.
// Unlike the other pages it registers when the sheet applies, or when the
// user leaves the page after ticking a box, not only after OK.

#include <memory>
#include <string>
#include <vector>

#include "platform/base/CString.h"
#include "platform/mfc/CButton.h"
#include "ui/dialogs/CTessoPropertyPage.h"
#include "ui/options/IFileTypeRegistration.h"

class CPropPage_FileTypes : public CTessoPropertyPage {
 public:
  static constexpr UINT kTemplateId = 1569;
  enum : int {
    kRegisterButton = 4204,
    kFirstTypeBox = 4792,
    kLastTypeBox = 4892,
    kGroupCombo = 4902,
    kLine = 4903,
    kUseViewerCheck = 5053,
  };
  static constexpr int kMaxBoxes = 100;
  // The distance from one row of boxes to the next.
  static constexpr LONG kRowStep = 20;

  // `registration` may be null (nothing to offer); not owned.
  explicit CPropPage_FileTypes(IFileTypeRegistration* registration);
  ~CPropPage_FileTypes() override;

  UINT GetHelpId() const override { return kTemplateId; }
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnApply() override;
  BOOL OnKillActive() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // The product name in "Use %s Viewer".
  CString m_viewerName = "Lumira";

  // The page values.
  int m_useViewer = 0;
  int m_changed = 0;

  // The boxes of the group shown, for their owner and tests.
  int GetBoxCount() const { return static_cast<int>(m_boxes.size()); }
  CButton* GetBox(int index) { return m_boxes[static_cast<size_t>(index)].button.get(); }
  const std::string& GetBoxExtension(int index) const { return m_boxes[static_cast<size_t>(index)].extension; }
  // Shows the group with that string id (34107 photos, 34108 audio, 34110
  // video, 34109 the program's own files).
  void ShowGroup(UINT groupId);
  // A group with more rows than the page holds shows them from this row
  // on, with a bar beside them to scroll; the rows outside are hidden.
  int GetFirstShownRow() const { return m_firstRow; }
  void ScrollToRow(int row);

 private:
  struct Box {
    std::unique_ptr<CButton> button;
    std::string extension;
  };
  void DestroyBoxes();
  void RegisterTypes();
  // Places the boxes of the rows shown and hides the others.
  void PlaceBoxes();
  int RowCount() const { return (static_cast<int>(m_boxes.size()) + 1) / 2; }

  IFileTypeRegistration* m_registration;
  std::vector<TFileTypeChoice> m_choices;
  std::vector<Box> m_boxes;
  LONG m_boxesTop = 0;
  LONG m_columnLeft[2] = {};
  LONG m_columnWidth = 0;
  int m_shownRows = 0;
  int m_firstRow = 0;
  HWND m_rowBar = nullptr;
};
