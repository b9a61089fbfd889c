#pragma once
// The detailed catalogue clean-up: every change the search proposes as a
// tree of volumes, folders and files with check boxes; OK applies the
// checked rows, children before their folder. The search and its results
// belong to the simple dialog, which lives longer than this one.

#include <memory>
#include <string>
#include <vector>

#include "mediadb/catalogue/CScanDisplacedDBFiles.h"
#include "skin/controls/peakmeter/CRV_PeakMeterCtrl.h"
#include "skin/treelist/CRV_RVTLCBaseListbox.h"
#include "skin/treelist/CRV_RVTLCViewItem.h"
#include "ui/dialogs/CRVTessoDialog.h"

class CMultiReq;
class CRV_RVTLCView;
class CShellIcon;

class CDBCleanUpDlg : public CRVTessoDialog {
 public:
  static constexpr UINT kTemplateId = 930;
  static constexpr int kListId = 5043;
  // Where the list goes when no skin places it.
  static constexpr int kListPlaceId = 5042;
  static constexpr int kProgressId = 4589;
  static constexpr int kAllId = 4645;
  static constexpr int kNoneId = 4646;
  static constexpr int kDeleteOnlyId = 4647;
  static constexpr int kChangeOnlyId = 4648;
  static constexpr int kExplanationId = 5317;
  static constexpr int kInstructionId = 5318;
  static constexpr int kRange = 1000;
  static constexpr int kMinWidth = 550;
  static constexpr int kMinHeight = 250;

  // One row: a folder or a file node of the search result (not owned).
  class CBaseItem : public CRV_RVTLCViewItem {
   public:
    virtual int GetState() const = 0;
    virtual void Commit(CMultiReq* request) = 0;
    virtual bool IsFolder() const = 0;
    // Columns 3 and 4.
    virtual std::string GetOldPath() const = 0;
    virtual std::string GetNewPath() const = 0;
    // The row's icon, pale for rows that only follow their folder; one
    // reference for the caller, null when there is none.
    virtual CShellIcon* GetRowIcon(bool selected) const = 0;
    bool GetColumnText(int column, char* buffer, int size) override;
    bool QueryCheckBox(int* check) override;
    bool HasCheckBox() override;
    // At the left of the cell, no larger than the row, centred in its height.
    bool DrawIcon(CDC* dc, int left, int top, int right, int bottom, int reserved, RECT* drawn) override;
    // The view that shows the row, asked whether the row is selected.
    void SetView(CRV_RVTLCView* view) { m_view = view; }

   private:
    CRV_RVTLCView* m_view = nullptr;
  };
  class CDirItem : public CBaseItem {
   public:
    explicit CDirItem(CScanDisplacedDBFiles::CDBDir* node) : m_node(node) {}
    int GetState() const override { return m_node->GetState(); }
    void Commit(CMultiReq* request) override { m_node->Commit(request, false); }
    bool IsFolder() const override { return true; }
    std::string GetOldPath() const override { return m_node->GetFullPath(); }
    std::string GetNewPath() const override { return m_node->target ? m_node->target->GetFullPath() : ""; }
    CShellIcon* GetRowIcon(bool selected) const override;
    CScanDisplacedDBFiles::CDBDir* GetNode() const { return m_node; }

   private:
    CScanDisplacedDBFiles::CDBDir* m_node;
  };
  class CFileItem : public CBaseItem {
   public:
    explicit CFileItem(CScanDisplacedDBFiles::CDBFile* node) : m_node(node) {}
    int GetState() const override { return m_node->GetState(); }
    void Commit(CMultiReq* request) override { m_node->Commit(request); }
    bool IsFolder() const override { return false; }
    std::string GetOldPath() const override { return m_node->GetFullPath(); }
    std::string GetNewPath() const override;
    CShellIcon* GetRowIcon(bool selected) const override;

   private:
    CScanDisplacedDBFiles::CDBFile* m_node;
  };
  // Folders before files, each by name without regard to case.
  class CDBCleanUpList : public CRV_RVTLCBaseListbox {
   public:
    int CompareItems(CRV_RVTLCViewItem* a, CRV_RVTLCViewItem* b, int column, bool descending) override;
  };

  CDBCleanUpDlg(CScanDisplacedDBFiles* scanner, CWnd* parent);
  ~CDBCleanUpDlg() override;

  CDBCleanUpList& GetList() { return m_list; }
  bool IsRowChecked(CRV_RVTLCViewItem* row);
  // The selection buttons: 0 all, 1 none, 2 delete only, 3 change only.
  void SelectRows(int which);
  // How often the bar moved while the changes were applied, and to where.
  const std::vector<int>& GetProgressSteps() const { return m_progressSteps; }

  BOOL OnInitDialog() override;
  void OnOK() override;
  const char* GetIniFileName() const override { return "Dialogs\\DBCleanUpDlg.ini"; }
  void RegisterControls() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void CreateList(const RECT& rect);
  // True when the folder holds something worth showing.
  bool AddFolder(CScanDisplacedDBFiles::CDBDir& folder, CRV_RVTLCViewItem* parent);
  // Children first; false once the program is closing.
  bool ApplyChildren(CRV_RVTLCViewItem* parent, CMultiReq& request);
  bool StepProgress();

  CScanDisplacedDBFiles* m_scanner;
  CDBCleanUpList m_list;
  std::unique_ptr<CRV_RVTLCView> m_view;
  CRV_PeakMeterCtrl m_progress;
  CRV_PeakMeterCtrl* m_meter = nullptr;
  int m_applied = 0;
  int m_total = 1;
  bool m_stopped = false;
  std::vector<int> m_progressSteps;
};
