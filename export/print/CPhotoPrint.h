#pragma once
// The entry point of photo printing: the catalogue of the ten layouts, the
// printer choice kept in the user settings, the dialog state kept for the
// run, and the printing with the layout the user chose. It acts as one
// layout source for the print dialog and the preview, forwarding to the
// selected layout.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "export/print/IPhotoPrintLayoutInterface.h"
#include "platform/print/Print.h"
#include "ui/print/IPrintPreviewSource.h"

class CPhotoLayoutBase;

// The dialog's values between print commands of one run (fourteen ints):
// 2 edits, 3 master gamma, 4 rotate, 5 borderless, 6 copies, 7 black frame,
// 8 white border, 9 comment, 10 poster, 11 parts, 12 automatic preview,
// 13 layout position.
struct TPhotoPrintDlgState {
  INT values[14] = {};
};

class CPhotoPrint : public IPhotoPrintLayoutInterface, public IPrintPreviewSource {
 public:
  static constexpr int kLayoutCount = 10;

  CPhotoPrint();
  ~CPhotoPrint() override;

  // Layout `position` of the catalogue; null past its end.
  static std::unique_ptr<CPhotoLayoutBase> CreateLayout(int position, PRINTDLG* setup);

  int SetPhotoList(const PhotoList& photos) override;
  int GetLayoutInfo(const TPhotoLayoutInfo** info, int* count, PRINTDLG* setup) override;
  int SelectLayout(int index, PRINTDLG* setup) override;
  int PrintDocument(HDC dc, PRINTDLG* setup, const RECT* page, std::timed_mutex* lock,
                    const TPhotoPrintOptions* options) override;
  int PrintPage(HDC dc, PRINTDLG* setup, const std::atomic<BYTE>* stop, const RECT* page, std::timed_mutex* lock,
                int quick, const TPhotoPrintOptions* options, int pageNumber, HWND notify) override;
  // Fills `setup` with the stored printer choice, else the default printer.
  int PreparePrintDlg(PRINTDLG* setup) override;

  // The preview's page and drawing.
  bool GetPageSize(const PrintPageSetup& page, SIZE& millimetres) override;
  void DrawPreview(HDC dc, const PrintPageSetup& page, const std::atomic<BYTE>& stopRequest, const RECT& client,
                   std::timed_mutex& drawingLock, DWORD lockTimeoutMs, BOOL firstPass, const BYTE* layoutParameters,
                   int one, CWnd* control) override;

  // The photos come only through here, never through SetPhotoList.
  void ReplacePhotos(const PhotoList& photos);
  BOOL SavePrinterSettings(const PRINTDLG& setup);
  BOOL LoadPrinterSettings();
  // A printer DC for the stored choice; null without one.
  HDC CreatePrinterDC();

  // Replaces the photos, runs the print window on `firstTab` (0 means 1)
  // and prints after its OK; 1 when a print was sent. A print that fails
  // is reported to the user with the photo that stopped it.
  int Print(const PhotoList& photos, int firstTab);
  // Prints the photos with the selected layout through the setup's printer.
  // The layout's result; `failedPhoto` names the photo that stopped it.
  int PrintPhotos(const TPhotoPrintOptions& options, std::string* failedPhoto);

  PRINTDLG& GetPrintSetup() { return m_printSetup; }
  int GetSelectedIndex() const { return m_selectedIndex; }
  CPhotoLayoutBase* GetSelectedLayout() const { return m_selectedLayout.get(); }
  const PhotoList& GetPhotos() const { return m_photos; }
  // The state of the print dialog, kept for the program's run.
  static TPhotoPrintDlgState& RunState();

 private:
  int BuildTable(PRINTDLG* setup);

  std::vector<TPhotoLayoutInfo> m_layoutTable;
  PRINTDLG m_printSetup;
  std::unique_ptr<CPhotoLayoutBase> m_selectedLayout;
  // Held while a layout is replaced or drawn: the preview draws on its own
  // thread while the page may choose another layout.
  std::recursive_mutex m_layoutLock;
  PhotoList m_photos;
  bool m_storedChoice = false;
  PrinterChoice m_stored;
  int m_selectedIndex = 0;
};
