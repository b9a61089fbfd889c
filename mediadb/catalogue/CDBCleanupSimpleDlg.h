#pragma once
// The catalogue clean-up as one step: runs the search for moved and
// deleted files with a progress bar, tells what it found and applies every
// proposed change on OK; "Advanced" hands the same results to the detailed
// dialog. After a restore (import mode) it cannot be cancelled and closes
// by itself when nothing needs to change.

#include "mediadb/catalogue/CScanDisplacedDBFiles.h"
#include "skin/controls/peakmeter/CRV_PeakMeterCtrl.h"
#include "ui/dialogs/CRVTessoDialog.h"

class CDBCleanupSimpleDlg : public CRVTessoDialog {
 public:
  static constexpr UINT kTemplateId = 32588;
  static constexpr int kProgressId = 4589;
  static constexpr int kMessageId = 5317;
  static constexpr int kAdvancedId = 5310;
  static constexpr UINT_PTR kStartTimer = 1;
  static constexpr UINT kStartDelayMs = 100;
  static constexpr int kRange = 1000;

  CDBCleanupSimpleDlg(BOOL importMode, CWnd* parent);

  // The search and its results, borrowed by the detailed dialog.
  CScanDisplacedDBFiles& GetScanner() { return m_scanner; }
  bool HasChanges() const { return m_hasChanges; }

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  const char* GetIniFileName() const override { return "Dialogs\\DBCleanupSimpleDlg.ini"; }
  void RegisterControls() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  // The drives searched; tests narrow them.
  virtual void AddDrives(CScanDisplacedDBFiles& scanner);

 private:
  class Scanner : public CScanDisplacedDBFiles {
   public:
    explicit Scanner(CDBCleanupSimpleDlg& owner) : m_owner(owner) {}
    void OnProgress(int value, const char* text) override { m_owner.OnProgress(value, text); }
    void AddDefaultDrives() { CScanDisplacedDBFiles::ScanDrives(); }
    void AddDrive(const std::string& root) { AddScannedVolume(root); }

   protected:
    void ScanDrives() override { m_owner.AddDrives(*this); }

   private:
    CDBCleanupSimpleDlg& m_owner;
  };

 protected:
  // For AddDrives: a drive ("D:") to search.
  static void AddDrive(CScanDisplacedDBFiles& scanner, const std::string& root);

 private:
  void RunScan();
  void OnProgress(int value, const char* text);
  void Close(int result);
  void EnableButton(int id, BOOL enable);

  BOOL m_importMode;
  Scanner m_scanner{*this};
  CRV_PeakMeterCtrl m_progress;
  CRV_PeakMeterCtrl* m_meter = nullptr;
  bool m_hasChanges = false;
  // Closed while the search or the changes still run in a nested pump.
  bool m_closed = false;
};
