#pragma once
// Photo printing as the main window's Print button starts it with the
// selected files. The printing subsystem registers it at start; while none
// is registered the button stays disabled.

class CFileInfoArray;
class CWnd;

class IPhotoPrintDialog {
 public:
  virtual ~IPhotoPrintDialog() = default;
  // Which page the printing opens on: the printer, an online print order or
  // the assistant's print (the photo book).
  static constexpr int kPrinterTab = 1, kOnlineOrderTab = 2, kAssistantTab = 3;
  // Modal; prints the pictures among `records`, which stay the caller's,
  // opening on `firstTab`.
  virtual void Run(const CFileInfoArray& records, int firstTab, CWnd* parent) = 0;
  // Whether the page `tab` can be shown now: the online pages only while
  // the online print service offers them.
  virtual bool OffersPage(int tab) const { return tab == kPrinterTab; }
};

// Null until registered; not owned.
IPhotoPrintDialog* GetPhotoPrintDialog();
void SetPhotoPrintDialog(IPhotoPrintDialog* dialog);
// Whether prints can be ordered online now: the registered printing
// offers its order page. Without it the print window would open on the
// local printer alone.
bool OffersOnlineOrderPage();
