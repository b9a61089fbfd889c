#pragma once
// "Print/export database": the user picks a source, an arrangement, the
// file columns and a font size; every change builds the HTML listing anew
// in the background, and the finished document is what the preview, the
// print and the save buttons work on. The preview is the desktop's web
// browser, opened on the document; printing happens there.

#include <memory>
#include <string>

#include "mediadb/catalogue/CDBPrintExportJobs.h"
#include "mediadb/catalogue/IUserDatabaseSearch.h"
#include "skin/controls/peakmeter/CRV_PeakMeterCtrl.h"
#include "ui/dialogs/CRVTessoDialog.h"

class CDBPrintExportDlg : public CRVTessoDialog {
 public:
  static constexpr UINT kTemplateId = 32589;
  static constexpr int kIntroId = 5317;
  static constexpr int kAudioId = 5247;
  static constexpr int kPhotoId = 5248;
  static constexpr int kVideoId = 4199;
  static constexpr int kUserDefinedId = 5249;
  static constexpr int kSearchTextId = 5319;
  static constexpr int kArrangementId = 4598;
  static constexpr int kNoFilesId = 5250;
  static constexpr int kShowFilesId = 5251;
  static constexpr int kColumnsId = 4597;
  static constexpr int kFontSizeId = 4238;
  static constexpr int kSpinId = 1913;
  static constexpr int kProgressId = 4589;
  static constexpr int kPreviewId = 4920;
  static constexpr int kPrintId = 4921;
  static constexpr int kInfoIconId = 4758;
  static constexpr int kRange = 1000;
  static constexpr int kMinFontSize = 10;
  static constexpr int kMaxFontSize = 250;

  explicit CDBPrintExportDlg(CWnd* parent);
  ~CDBPrintExportDlg() override;

  // The last document written completely; empty before the first.
  const std::string& GetDocumentPath() const { return m_documentPath; }
  CDBPrintExportJobs* GetJobs() const { return m_jobs.get(); }
  int GetProgress() const { return m_progressValue; }
  int GetSource() const { return m_source; }
  int GetFormat() const { return m_format; }

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  // "Save": the document is copied into a folder the user picks.
  void OnOK() override;
  const char* GetIniFileName() const override { return "Dialogs\\DBPrintExportDlg.ini"; }
  void RegisterControls() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  // The program's information box.
  virtual void ShowMessage(const CString& text);

 private:
  // "User defined:": the user's database search becomes the source, or
  // the source goes back to "Audio".
  void ChooseUserSearch();
  void FillColumns();
  void FillArrangements();
  void Build();
  bool OnControlCommand(WORD id, WORD code);
  void SetProgress(int value, bool visible);
  void OpenDocument();

  std::unique_ptr<CDBPrintExportJobs> m_jobs;
  CRV_PeakMeterCtrl m_progress;
  CRV_PeakMeterCtrl* m_meter = nullptr;
  int m_progressValue = 0;
  bool m_building = false;
  int m_source = 0;
  int m_format = 0;
  int m_fontSize = 100;
  CString m_searchText;
  UserDatabaseSearch m_userSearch;
  bool m_initialised = false;
  std::string m_documentPath;
  CString m_documentTitle;
};
