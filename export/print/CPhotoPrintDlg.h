#pragma once
// The local printing page of the print window: layout, quick setup, print
// options, copies, poster parts, printer, paper and orientation, with a
// preview of the first page that renders on its own thread and starts again
// on every change. The page never prints; it tells the host OK or Cancel,
// and the driver reads its state afterwards.

#include <string>

#include "export/print/CPhotoPrint.h"
#include "ui/dialogs/CTessoDlg.h"
#include "ui/print/CBitmapCtrl.h"

class CPhotoPrintDlg : public CTessoDlg {
 public:
  static constexpr UINT kTemplateId = 981;
  static constexpr int kLayoutList = 4919, kLayoutDescription = 4921, kIndexProperties = 6155;
  static constexpr int kPresetList = 4415, kReset = 4108;
  static constexpr int kUseEdits = 4922, kMasterGamma = 4923, kRotate = 4929, kBorderless = 4931;
  static constexpr int kBlackFrame = 5061, kWhiteBorder = 5063, kComment = 5062;
  static constexpr int kPoster = 5115, kPartsList = 5114, kCopies = 5059;
  static constexpr int kDeviceName = 5058;
  // The printers and papers this system offers, in place of the system's
  // printer set-up dialog; the last printer entry is "Print to file".
  static constexpr int kPrinterList = 4925, kPaperList = 6637, kOutputFile = 6638;
  static constexpr int kPortrait = 6632, kLandscape = 6631;
  static constexpr int kPortraitPicture = 6635, kLandscapePicture = 6636;
  static constexpr int kPreview = 4920, kPreviewState = 6379;
  static constexpr int kCopiesSpin = 5060, kAutomaticPreview = 4924, kRenderPreview = 4927;
  static constexpr int kShadowTop = 6165, kShadowBottom = 6166, kShadowRight = 6167, kShadowLeft = 6168;
  static constexpr int kMaxCopies = 100;

  explicit CPhotoPrintDlg(CWnd* parent);
  ~CPhotoPrintDlg() override;

  const char* GetIniFileName() const override { return "Dialogs\\PhotoPrintDlg.ini"; }
  void RegisterControls() override;
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // Once per page life, when the host shows it.
  void Attach(CPhotoPrint* driver, PRINTDLG* setup, CWnd* notify, UINT notifyMessage);
  // The page's settings; the plain names are the control base's words.
  void SetPageState(const TPhotoPrintDlgState& state);
  TPhotoPrintDlgState GetPageState() const;
  // Entries 10..13 hold the index print's caption choices.
  const TPhotoPrintOptions& GetPrintOptions() const { return m_options; }
  void StopPreview();
  CBitmapCtrl& GetPreview() { return m_preview; }
  // The parts of the selected entry of the parts list: (entry + 1)².
  int GetPosterParts() const;
  void ApplyPreset(int preset);
  // Lays the four shadow labels flush against the preview.
  void PlaceShadows();

 private:
  void FillLayoutList();
  void FillPrinterList();
  void ApplyOptions();
  void OnLayoutChanged();
  void OnPrinterChanged();
  // "Print to file" chosen in the printer list: asks for the PDF's name.
  void ChooseOutputFile();
  void ReadPrinterChoice();
  void OnIndexProperties();
  void SetOrientation(short orientation);
  void ShowOrientation();
  void CheckCellsPerPage();
  void OnAutomaticPreview();
  void OnRenderPreview();

  CPhotoPrint* m_driver = nullptr;
  PRINTDLG* m_setup = nullptr;
  CWnd* m_notify = nullptr;
  UINT m_notifyMessage = 0;
  BOOL m_attached = FALSE;
  int m_automaticPreview = 1;
  int m_useEdits = 1, m_masterGamma = 0, m_rotate = 1, m_borderless = 0;
  int m_blackFrame = 0, m_whiteBorder = 0, m_comment = 0, m_poster = 0;
  int m_copies = 1;
  int m_layout = 0;
  int m_parts = 1;
  TPhotoPrintOptions m_options;
  CBitmapCtrl m_preview;
  PrintPageSetup m_previewPage;
  HDC m_previewPrinterDC = nullptr;
  int m_updating = 0;
  // Between the preview's start and end messages.
  bool m_rendering = false;
};
