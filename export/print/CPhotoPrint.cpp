/*
 * Offers the print layouts as one numbered table and prints or previews photos through the one
 * selected. BuildTable and SelectLayout both walk the positions of CreateLayout, the first to
 * collect descriptions, the second to keep the layout an index belongs to. Print runs the whole
 * course: it loads the printer choice, shows the dialog, takes its settings back, selects the
 * layout again and prints. m_printSetup carries the printer choice through all of this.
 * m_layoutLock is held while PrintDocument or PrintPage draws and while SelectLayout replaces the
 * layout, so that a layout in use is not destroyed.
 */
#include "export/print/CPhotoPrint.h"

#include <algorithm>
#include <cstring>

#include "export/print/CPhotoDynamicLayoutBase.h"
#include "export/print/CPhotoPrintDlg.h"
#include "export/print/CPrintTabsDlg.h"
#include "export/print/CRPLIndexPrint.h"
#include "export/print/PhotoGridLayouts.h"
#include "files/drives/DriveFolderHelpers.h"
#include "foundation/settings/CRegCString.h"
#include "foundation/settings/CRegInt.h"
#include "platform/files/SpecialFolders.h"
#include "foundation/text/ProgramText.h"
#include "platform/files/FileApi.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/CWinThread.h"
#include "ui/info/InfoMessageBox.h"
#include "ui/progress/CProgressMessageDlg.h"
#include "ui/progress/ProgressIds.h"

using namespace photo_print;

namespace {

constexpr const char* kPhotoPrintSection = "PhotoPrintDlg";
constexpr DWORD kUser = CTessoDRBase::FLAG_USER_SETTINGS;

// Keeps the closing backslash: "C:\Out\a.pdf" gives "C:\Out\", and a bare file name gives an empty
// string.
std::string FolderOfFile(const std::string& path) {
  const size_t slash = path.find_last_of('\\');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The folder a file printed to goes in is made when missing (the documents
// folder of a new home).
bool MakeOutputFolder(const std::string& file) {
  const std::string folder = FolderOfFile(file);
  // A bare file name has no folder to make.
  if (folder.empty()) return true;
  const auto isFolder = [&folder] {
    const DWORD attributes = GetFileAttributes(folder.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  };
  if (isFolder()) return true;
  // The outcome is read from the disk afterwards, so a folder that something else has made in the
  // meantime counts as well.
  CreateFolderTree(folder.c_str(), nullptr);
  return isFolder();
}

}  // namespace

CPhotoPrint::CPhotoPrint() = default;
CPhotoPrint::~CPhotoPrint() = default;

// One state for the whole run of the program, shared by all objects of this class; it starts with
// the defaults at the first call.
TPhotoPrintDlgState& CPhotoPrint::RunState() {
  static TPhotoPrintDlgState state;
  return state;
}

// Positions must follow each other without a gap, since the loops over them end at the first null.
// A position is not a layout type: position 4 makes CRPL09x13, whose type is 7. Changing the order
// changes what a remembered layout index selects.
std::unique_ptr<CPhotoLayoutBase> CPhotoPrint::CreateLayout(int position, PRINTDLG* setup) {
  switch (position) {
    case 0: return std::make_unique<CRPLSingle>();
    case 1: return std::make_unique<CRPL2PerPage>();
    case 2: return std::make_unique<CRPL4PerPage>();
    case 3: return std::make_unique<CRPL8PerPage>();
    case 4: return std::make_unique<CRPL09x13>(setup);
    case 5: return std::make_unique<CRPL10x15>(setup);
    case 6: return std::make_unique<CRPL13x18>(setup);
    case 7: return std::make_unique<CRPL20x30>(setup);
    case 8: return std::make_unique<CRPL36PerPage>();
    case 9: return std::make_unique<CRPLIndexPrint>();
    default: return nullptr;
  }
}

// Photos are not taken this way; ReplacePhotos sets them.
int CPhotoPrint::SetPhotoList(const PhotoList&) { return kFailed; }

void CPhotoPrint::ReplacePhotos(const PhotoList& photos) {
  m_photos = photos;
  std::lock_guard hold(m_layoutLock);
  // A layout refuses an empty list and would keep its former photos. Nothing is printed from them,
  // because PrintDocument and PrintPage test m_photos first.
  if (m_selectedLayout && !photos.empty()) m_selectedLayout->SetPhotoList(photos);
}

int CPhotoPrint::BuildTable(PRINTDLG* setup) {
  m_layoutTable.clear();
  for (int position = 0;; ++position) {
    std::unique_ptr<CPhotoLayoutBase> layout = CreateLayout(position, setup);
    if (!layout) break;
    const TPhotoLayoutInfo* info = nullptr;
    int count = 0;
    layout->GetLayoutInfo(&info, &count, setup);
    // The entries are copied because each layout, and the description it points to, is gone at the
    // end of its turn.
    for (int i = 0; i < count && info; ++i) m_layoutTable.push_back(info[i]);
  }
  return kOk;
}

int CPhotoPrint::GetLayoutInfo(const TPhotoLayoutInfo** info, int* count, PRINTDLG* setup) {
  // A given set-up may bring other paper, which changes the cells per page of the true-size
  // layouts, so the table is rebuilt and the selected layout made anew.
  if (m_layoutTable.empty() || setup) {
    BuildTable(setup);
    SelectLayout(m_selectedIndex, setup);
  }
  // Points into m_layoutTable, so it holds only until the table is built again.
  if (info) *info = m_layoutTable.data();
  if (count) *count = static_cast<int>(m_layoutTable.size());
  return kOk;
}

// Makes a fresh layout for a table index. When the index is out of range, the layout selected
// before stays in use.
int CPhotoPrint::SelectLayout(int index, PRINTDLG* setup) {
  m_selectedIndex = index;
  if (m_layoutTable.empty()) BuildTable(setup);
  if (index < 0 || index >= static_cast<int>(m_layoutTable.size())) return kMissingArgument;
  // The table index at which the current layout's entries start. If three layouts had 1, 1 and 3
  // entries, index 4 would be entry 4 − 2 = 2 of the third.
  int first = 0;
  for (int position = 0;; ++position) {
    std::unique_ptr<CPhotoLayoutBase> layout = CreateLayout(position, setup ? setup : &m_printSetup);
    if (!layout) return kFailed;
    const TPhotoLayoutInfo* info = nullptr;
    int count = 0;
    // No set-up is passed, because a given one would make the layout compute itself a second time
    // after its constructor has done so.
    layout->GetLayoutInfo(&info, &count, nullptr);
    if (index < first + count) {
      layout->SelectLayout(index - first, setup);
      if (!m_photos.empty()) layout->SetPhotoList(m_photos);
      // Locked only once the new layout is complete: a page being drawn holds up the exchange, not
      // the preparation.
      std::lock_guard hold(m_layoutLock);
      m_selectedLayout = std::move(layout);
      return kOk;
    }
    first += count;
  }
}

int CPhotoPrint::PrintDocument(HDC dc, PRINTDLG* setup, const RECT* page, std::timed_mutex* lock,
                               const TPhotoPrintOptions* options) {
  if (m_photos.empty()) return kNoPhotos;
  // Held for the whole document, so another layout can be selected only after the last page.
  std::lock_guard hold(m_layoutLock);
  if (!m_selectedLayout) return kNoLayoutSelected;
  return m_selectedLayout->PrintDocument(dc, setup, page, lock, options);
}

int CPhotoPrint::PrintPage(HDC dc, PRINTDLG* setup, const std::atomic<BYTE>* stop, const RECT* page,
                           std::timed_mutex* lock, int quick, const TPhotoPrintOptions* options, int pageNumber,
                           HWND notify) {
  if (m_photos.empty()) return kNoPhotos;
  std::lock_guard hold(m_layoutLock);
  if (!m_selectedLayout) return kNoLayoutSelected;
  return m_selectedLayout->PrintPage(dc, setup, stop, page, lock, quick, options, pageNumber, notify);
}

// Clears whatever the caller had in the set-up, then fills in the stored printer choice or a
// default.
int CPhotoPrint::PreparePrintDlg(PRINTDLG* setup) {
  if (!setup) return kMissingArgument;
  *setup = PRINTDLG{};
  if (LoadPrinterSettings()) {
    setup->choice = m_stored;
    return kOk;
  }
  // No stored choice: the default CUPS destination, or a PDF file when the
  // machine has no printer, so that printing always has somewhere to go.
  setup->Flags = PD_RETURNDEFAULT | PD_RETURNDC;
  setup->choice.destination = DefaultPrinter();
  PrinterPage page;
  // A default printer that cannot describe its page is treated like none, since the layouts could
  // not be measured on it.
  if (setup->choice.destination.empty() || !GetPrinterPage(setup->choice, page)) {
    // A new home may have no documents folder yet: it is made when the
    // photos are printed.
    char documents[MAX_PATH] = "";
    std::string folder;
    if (SHGetSpecialFolderPath(nullptr, documents, CSIDL_PERSONAL, FALSE))
      folder = documents;
    else if (SHGetSpecialFolderPath(nullptr, documents, CSIDL_PROFILE, FALSE))
      folder = std::string(documents) + "\\Documents";
    else
      return kFailed;
    // Leaves the file as the only target, even when a default printer was found above.
    setup->choice.destination.clear();
    setup->choice.outputFile = folder + "\\Photos.pdf";
  }
  return kOk;
}

BOOL CPhotoPrint::SavePrinterSettings(const PRINTDLG& setup) {
  CRegCString printer(kPhotoPrintSection, "Printer", "", kUser);
  CRegCString file(kPhotoPrintSection, "OutputFile", "", kUser);
  CRegCString paper(kPhotoPrintSection, "Paper", "A4", kUser);
  CRegInt orientation(kPhotoPrintSection, "Orientation", DMORIENT_PORTRAIT, kUser);
  printer = setup.choice.destination.c_str();
  file = setup.choice.outputFile.c_str();
  paper = setup.choice.paper.c_str();
  orientation = setup.choice.orientation;
  printer.Save();
  file.Save();
  paper.Save();
  orientation.Save();
  // Kept in memory too, so that CreatePrinterDC works from the new choice without loading it
  // again.
  m_stored = setup.choice;
  m_storedChoice = true;
  return TRUE;
}

BOOL CPhotoPrint::LoadPrinterSettings() {
  CRegCString printer(kPhotoPrintSection, "Printer", "", kUser);
  CRegCString file(kPhotoPrintSection, "OutputFile", "", kUser);
  CRegCString paper(kPhotoPrintSection, "Paper", "", kUser);
  CRegInt orientation(kPhotoPrintSection, "Orientation", DMORIENT_PORTRAIT, kUser);
  printer.Load();
  file.Load();
  paper.Load();
  orientation.Load();
  // An empty paper name means that no choice has been saved. The test comes before the
  // assignments, so m_stored then stays unchanged.
  if (paper.IsEmpty()) return FALSE;
  m_stored.destination = static_cast<LPCSTR>(printer);
  m_stored.outputFile = static_cast<LPCSTR>(file);
  m_stored.paper = static_cast<LPCSTR>(paper);
  // Any stored number other than landscape is read as portrait.
  m_stored.orientation =
      orientation.GetValue() == DMORIENT_LANDSCAPE ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
  m_storedChoice = true;
  return TRUE;
}

HDC CPhotoPrint::CreatePrinterDC() {
  // There is no choice to work from until one has been saved or loaded.
  if (!m_storedChoice) return nullptr;
  return ::CreatePrinterDC(m_stored);
}

int CPhotoPrint::PrintPhotos(const TPhotoPrintOptions& options, std::string* failedPhoto) {
  // Emptied before the early returns, so the caller never sees the name from an earlier print.
  if (failedPhoto) failedPhoto->clear();
  if (m_photos.empty()) return kNoPhotos;
  if (!m_selectedLayout) return kNoLayoutSelected;
  const std::string& file = m_printSetup.choice.outputFile;
  if (!file.empty() && !MakeOutputFolder(file)) return kOutputFolderMissing;
  HDC dc = m_printSetup.hDC;
  HDC created = nullptr;
  // A DC from the set-up is borrowed; only one created here is deleted below. If none can be
  // created, the layout returns kMissingArgument.
  if (!dc) dc = created = ::CreatePrinterDC(m_printSetup.choice);
  std::timed_mutex captionLock;
  // A printer DC tells its own page size, so this rectangle merely fills the argument.
  const RECT unused{0, 0, 1, 1};
  // The layout shows it while the pages go out; its Cancel aborts the job.
  CProgressMessageDlg progress(progress_ids::kOneBarTwoTexts, AfxGetMainWnd());
  m_selectedLayout->SetProgress(&progress);
  const int result = PrintDocument(dc, &m_printSetup, &unused, &captionLock, &options);
  // The dialog lives only in this call while the layout lives on, so its pointer must not stay
  // behind.
  m_selectedLayout->SetProgress(nullptr);
  if (failedPhoto) *failedPhoto = m_selectedLayout->GetFailedPhoto();
  if (created) DeleteDC(created);
  return result;
}

bool CPhotoPrint::GetPageSize(const PrintPageSetup&, SIZE& millimetres) {
  PrinterPage page;
  // Measures the printer in m_printSetup; the page set-up passed in is not used.
  if (!GetPrinterPage(m_printSetup.choice, page)) return false;
  millimetres = SIZE{static_cast<LONG>(page.ImageableWidth()), static_cast<LONG>(page.ImageableHeight())};
  return true;
}

void CPhotoPrint::DrawPreview(HDC dc, const PrintPageSetup&, const std::atomic<BYTE>& stopRequest, const RECT& client,
                              std::timed_mutex& drawingLock, DWORD, BOOL firstPass, const BYTE* layoutParameters, int,
                              CWnd*) {
  TPhotoPrintOptions options;
  // The bytes are copied as they are, so layoutParameters must point to a complete
  // TPhotoPrintOptions. The preview mark is set afterwards, or the copy would overwrite it.
  if (layoutParameters) std::memcpy(&options, layoutParameters, sizeof options);
  options.preview = 1;
  // The cells are drawn into the control's memory DC, which its painting
  // reads under the same lock; the captions' own lock is then uncontended.
  std::lock_guard hold(drawingLock);
  std::timed_mutex captionLock;
  // Only page 1 is shown, the first pass in quick mode. The result is dropped, so a cell that
  // fails just ends the drawing.
  PrintPage(dc, &m_printSetup, &stopRequest, &client, &captionLock, firstPass ? 1 : 0, &options, 1, nullptr);
}

// Returns 1 only when the photos were printed; a closed dialog, a refused question, a cancelled
// job and a failure all give 0.
int CPhotoPrint::Print(const PhotoList& photos, int firstTab) {
  ReplacePhotos(photos);
  PreparePrintDlg(&m_printSetup);
  TPhotoPrintDlgState& run = RunState();
  // The dialog works on a copy, so leaving it without OK keeps the remembered state as it was.
  TPhotoPrintDlgState state = run;
  // Entry 10 follows from the number of poster parts in entry 11: 1 for more than one part,
  // otherwise 0.
  state.values[10] = state.values[11] > 1 ? 1 : 0;
  // Selected before the dialog opens, so its preview has a layout to draw with.
  SelectLayout(state.values[13], &m_printSetup);
  CPrintTabsDlg host(firstTab == 0 ? 1 : firstTab, this, &m_printSetup, AfxGetMainWnd());
  host.SetPageState(state);
  if (host.DoModal() != IDOK || host.GetResultCode() != 1 || host.GetCurrentTab() != 1 || !host.GetLocalPage())
    return 0;
  SavePrinterSettings(m_printSetup);
  const CPhotoPrintDlg& page = *host.GetLocalPage();
  const TPhotoPrintDlgState back = page.GetPageState();
  // Entry 10 is left out because it is worked out from entry 11 each time the dialog opens.
  for (int i : {2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13}) run.values[i] = back.values[i];
  TPhotoPrintOptions options = page.GetPrintOptions();
  const INT* v = back.values;
  options.applyEdits = v[2], options.masterGamma = v[3], options.preview = 0, options.rotate = v[4];
  // At least one copy and one part, whatever the dialog's state holds.
  options.borderless = v[5], options.copies = std::max(1, v[6]), options.posterParts = std::max(1, v[11]);
  options.blackFrame = v[7], options.whiteBorder = v[8], options.comment = v[9];
  // Selected again although the index may be the same: the dialog may have changed the printer or
  // paper, and a true-size layout counts its cells for the paper it was made with.
  SelectLayout(v[13], &m_printSetup);
  if (IsRawQueue(m_printSetup.choice)) {
    // The queue converts nothing: only a device that reads PDF prints it.
    // The margins named are those the page is laid out with.
    PrinterPage layout{};
    const double margin = GetPrinterPage(m_printSetup.choice, layout) ? layout.left : 0;
    CString question;
    question.Format(
        "The printer \"%s\" passes its jobs to the device unconverted (a raw queue). It receives the photos as a "
        "PDF document on %s paper with margins of %g mm, which only a printer that reads PDF prints; others print "
        "unreadable pages or nothing.\n\nSend the photos to it anyway?",
        m_printSetup.choice.destination.c_str(), m_printSetup.choice.paper.c_str(), margin);
    // No is the default button, so pressing Enter does not send the job.
    if (InfoMessageBox(question, 0, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2, -1, AfxGetMainWnd(), nullptr) != IDYES)
      return 0;
  }
  std::string failed;
  const int result = PrintPhotos(options, &failed);
  if (result == kOk) return 1;
  // A cancelled print gets no message, as the user ended it.
  if (result != kCancelled) {
    CString text;
    const std::string& file = m_printSetup.choice.outputFile;
    // The messages go from the most exact cause to the least: the folder, then the photo that
    // failed, then the output file, and last a general text.
    if (result == kOutputFolderMissing)
      text.Format("The photos could not be printed to the file \"%s\": its folder \"%s\" could not be made.",
                  file.c_str(), FolderOfFile(file).c_str());
    else if (!failed.empty())
      text.Format(ProgramText(62296, "The photo %s could not be printed. Nothing was printed.").GetString(),
                  failed.c_str());
    else if (!file.empty())
      text.Format("The photos could not be printed to the file \"%s\": the file could not be written there. "
                  "Nothing was printed.",
                  file.c_str());
    else
      text = ProgramText(62297, "The photos could not be printed. Nothing was printed.");
    InfoMessageBox(text, 0, 0x10, -1, AfxGetMainWnd(), nullptr);
  }
  return 0;
}
