/*
 * Finds scanners, scans pages and saves each one as a picture file. The slow scanner calls of
 * choosing and scanning run through RunBesideWindows, which keeps the calling thread handling
 * messages until the worker has ended. Acquire obtains a source and its choices, shows the options
 * dialog and passes on to ScanAndSave, which gathers the pages and gives them one by one to
 * SavePage for conversion and export. The source name is shared with the menu's background lookup
 * and is therefore guarded by m_sourceLock; the last folder, format and settings carry over from
 * one scan to the next without a lock.
 */
#include "acquire/scan/CTessoTwain.h"

#include <atomic>
#include <cstring>
#include <thread>

#include "acquire/import/ImportNames.h"
#include "acquire/scan/CScanOptionsDlg.h"
#include "acquire/scan/CTwainSettingsDlg.h"
#include "acquire/scan/ScanNames.h"
#include "app/core/CKestruneApp.h"
#include "files/drives/DriveFolderHelpers.h"
#include "foundation/config/IApplicationObject.h"
#include "imaging/export/CImageExport.h"
#include "mainwnd/window/IScanCommands.h"
#include "platform/base/DibTypes.h"
#include "platform/files/FileApi.h"
#include "platform/files/ReplacingFile.h"
#include "platform/kernel/Messages.h"
#include "platform/kernel/Time.h"
#include "platform/kernel/Threads.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "ui/dialogs/CTessoDlg.h"
#include "ui/info/InfoMessageBox.h"

namespace {

constexpr UINT kNoScannerText = 17040;

// The extension includes its dot, as the search for ".bmp" in SavePage expects.
struct Format {
  std::string name;
  std::string extension;
};

// The position of an entry is the number that Export later gives to SelectFormat, so the order
// must stay exporter by exporter, format by format. If the first exporter has two formats, the
// first format of the second gets index 2.
std::vector<Format> Formats() {
  std::vector<std::string> names;
  CImageExport dispatcher;
  dispatcher.ListFormats(names);
  std::vector<Format> formats;
  size_t index = 0;
  for (int i = 0; i < CImageExport::kExporterCount; ++i) {
    std::unique_ptr<CBitmapExportBase> exporter = CImageExport::MakeExporter(i);
    int count = 0;
    const ExportFormatEntry* first = nullptr;
    if (exporter) exporter->GetFormats(&count, &first);
    // `index` runs on across exporters while `f` starts again for each. A format beyond the end of
    // the name list shows its extension as its name.
    for (int f = 0; f < count && first; ++f, ++index)
      formats.push_back({index < names.size() ? names[index] : first[f].extension, first[f].extension});
  }
  return formats;
}

// An unknown or empty name gives 0, the first format, so the caller must have ruled out an empty
// list before using the result as an index.
int FormatIndex(const std::vector<Format>& formats, const std::string& name) {
  for (size_t i = 0; i < formats.size(); ++i)
    if (formats[i].name == name) return static_cast<int>(i);
  return 0;
}

// Writes under a temporary name beside the target, then takes its name.
bool Export(const std::vector<unsigned char>& dib, int format, const std::string& path, bool replace) {
  platform::ReplacingFile file;
  if (!file.Create(path.c_str(), false, platform::ReplacingFile::Naming::kTargetsExtension)) return false;
  CImageExport dispatcher;
  if (dispatcher.SelectFormat(format) != EXPORT_OK || dispatcher.Open(file.GetTemporaryPath().c_str()) != EXPORT_OK)
    return false;
  // The DIB is one block with the header at its front, so the header's address and the size of the
  // whole block describe it.
  const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(dib.data());
  if (dispatcher.Write(0, header, static_cast<int>(dib.size()), nullptr, 0, nullptr) != EXPORT_OK) return false;
  return file.Commit(replace);
}

std::string PhotoFolder() {
  auto* app = dynamic_cast<CKestruneApp*>(GetApplicationObject());
  return app ? app->GetUserFolder("My Photos") : std::string();
}

// The program's temporary folder, else the system's.
std::string TemporaryFolder() {
  auto* app = dynamic_cast<CKestruneApp*>(GetApplicationObject());
  if (app && !app->GetTempFolder().empty()) return WithTrailingBackslash(app->GetTempFolder());
  char folder[MAX_PATH] = "";
  GetTempPath(sizeof folder, folder);
  return WithTrailingBackslash(folder);
}

// Runs `work` on a thread of its own while the window's thread goes on
// handling its messages, so that the windows go on painting.
template <typename Work>
void RunBesideWindows(Work work) {
  // Set by the worker as its last act. `work` must not let an exception out, since one leaving a
  // thread's function ends the program.
  std::atomic<bool> done{false};
  std::thread worker([&] {
    work();
    done = true;
  });
  while (!done) {
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessage(&message);
    }
    // Without this pause the loop would keep a processor busy; with it, the end of the work is
    // noticed about 20 ms late at most while no messages are waiting.
    Sleep(20);
  }
  // Because the function returns only after the join, `work` may write to the caller's locals by
  // reference, and the caller can read them afterwards without a lock.
  worker.join();
}

// The list of scanners to choose from.
class CSourceChooser : public CTessoDlg {
 public:
  static constexpr UINT kTemplateId = 1067;
  static constexpr int kList = 1000;
  CSourceChooser(std::vector<platform::ScannerDevice> devices, CWnd* parent)
      : CTessoDlg(kTemplateId, parent), m_devices(std::move(devices)) {}
  BOOL OnInitDialog() override {
    CTessoDlg::OnInitDialog();
    for (const platform::ScannerDevice& device : m_devices) {
      const std::string text = device.name + "  (" + device.vendor + " " + device.model + ")";
      SendDlgItemMessage(kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    // The first scanner is selected at the start, so that OK without a click takes it.
    SendDlgItemMessage(kList, LB_SETCURSEL, 0);
    return TRUE;
  }
  void OnOK() override {
    const int chosen = static_cast<int>(SendDlgItemMessage(kList, LB_GETCURSEL));
    // The row number serves as the index into m_devices, so the list box must keep the order in
    // which the rows were added. With no selection LB_GETCURSEL gives -1 and the name stays empty,
    // which SelectSource treats like a cancelled choice.
    if (chosen >= 0 && chosen < static_cast<int>(m_devices.size())) m_chosen = m_devices[static_cast<size_t>(chosen)].name;
    CTessoDlg::OnOK();
  }
  const std::string& Chosen() const { return m_chosen; }

 private:
  std::vector<platform::ScannerDevice> m_devices;
  std::string m_chosen;
};

}  // namespace

// Expects `rgb` to hold width * height * 3 bytes, top row first and without padding between the
// rows.
std::vector<unsigned char> PageToPackedDib(const platform::ScannedPage& page) {
  // Rows of a DIB start at multiples of four bytes. A width of 5 needs 15 bytes, and (15 + 3) with
  // the two low bits cleared gives 16; a width of 4 needs 12 and stays at 12. The padding bytes
  // are zero because the vector starts zeroed.
  const size_t stride = (static_cast<size_t>(page.width) * 3 + 3) & ~static_cast<size_t>(3);
  std::vector<unsigned char> dib(sizeof(BITMAPINFOHEADER) + stride * static_cast<size_t>(page.height));
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = page.width;
  header.biHeight = page.height;
  header.biPlanes = 1;
  header.biBitCount = 24;
  header.biSizeImage = static_cast<DWORD>(stride * static_cast<size_t>(page.height));
  std::memcpy(dib.data(), &header, sizeof header);
  unsigned char* pixels = dib.data() + sizeof header;
  for (int y = 0; y < page.height; ++y) {
    const unsigned char* in = page.rgb.data() + static_cast<size_t>(y) * static_cast<size_t>(page.width) * 3;
    // Turns the picture upside down, as a positive biHeight means that the bottom row comes first:
    // with a height of 3, input row 0 lands in row 2.
    unsigned char* out = pixels + static_cast<size_t>(page.height - 1 - y) * stride;
    for (int x = 0; x < page.width; ++x) {
      // A DIB stores blue, green, red, while the page has red, green, blue.
      out[x * 3] = in[x * 3 + 2];
      out[x * 3 + 1] = in[x * 3 + 1];
      out[x * 3 + 2] = in[x * 3];
    }
  }
  return dib;
}

bool CTessoTwain::SelectSource(CWnd* parent) {
  std::vector<platform::ScannerDevice> devices;
  RunBesideWindows([&] { devices = platform::ListScanners(); });
  if (devices.empty()) {
    InfoMessageBox("No scanner was found.", kNoScannerText, MB_OK | MB_ICONINFORMATION, -1, parent, nullptr);
    return false;
  }
  CSourceChooser chooser(std::move(devices), parent);
  // Cancelling keeps an earlier choice, and the result then says whether there is a known scanner,
  // not whether a new one was chosen.
  if (chooser.DoModal() != IDOK || chooser.Chosen().empty()) return !KnownSourceName().empty();
  // Taken after the dialog has closed, so that the lock is not held while the user is choosing.
  std::lock_guard guard(m_sourceLock);
  m_source = chooser.Chosen();
  return true;
}

std::string CTessoTwain::KnownSourceName() const {
  std::lock_guard guard(m_sourceLock);
  return m_source;
}

bool CTessoTwain::GetSourceName(std::string& name) {
  name = KnownSourceName();
  if (!name.empty()) return true;
  // The search runs without the lock, so KnownSourceName on the window's thread does not have to
  // wait for it.
  const std::vector<platform::ScannerDevice> devices = platform::ListScanners();
  if (devices.empty()) return false;
  std::lock_guard guard(m_sourceLock);
  // Checked again because SelectSource may have stored a choice during the search. If the user
  // picked B while this search found A first, m_source stays B and B is returned.
  if (m_source.empty()) m_source = devices.front().name;
  name = m_source;
  return true;
}

std::string CTessoTwain::Acquire(CWnd* parent) {
  std::string source;
  platform::ScannerChoices choices;
  std::string error;
  bool found = false, described = false;
  RunBesideWindows([&] {
    found = GetSourceName(source);
    // The scanner is described only when one was found; otherwise `described` stays false and the
    // missing scanner is reported first.
    described = found && platform::DescribeScanner(source, choices, error);
  });
  if (!found) {
    InfoMessageBox("No scanner was found.", kNoScannerText, MB_OK | MB_ICONINFORMATION, -1, parent, nullptr);
    return {};
  }
  if (!described) {
    InfoMessageBox(("The scanner could not be opened (" + error + ").").c_str(), 0, MB_OK | MB_ICONERROR, -1, parent,
                   nullptr);
    return {};
  }
  // The scanner's own settings window of other systems: nothing is scanned
  // until the user has chosen.
  CScanOptionsDlg options(choices, m_lastSettings, parent);
  if (options.DoModal() != IDOK) return {};
  // Kept before scanning, so the next dialog starts from these choices even if this scan fails.
  // Cancelling leaves the earlier ones in place.
  m_lastSettings = options.GetSettings();
  return ScanAndSave(source, m_lastSettings, parent);
}

std::string CTessoTwain::ScanAndSave(const std::string& source, const platform::ScanSettings& settings, CWnd* parent) {
  std::vector<platform::ScannedPage> pages;
  std::string error;
  bool scanned = false, more = false;
  RunBesideWindows([&] {
    // The callback only moves pages into memory. Saving waits until the worker has ended, because
    // SavePage can open dialogs over `parent`.
    scanned = platform::ScanPages(
        source, settings,
        [&pages](platform::ScannedPage& page) {
          pages.push_back(std::move(page));
          return true;
        },
        error, nullptr, &more);
  });
  if (!scanned) {
    InfoMessageBox(("The page could not be scanned (" + error + ").").c_str(), 0, MB_OK | MB_ICONERROR, -1, parent,
                   nullptr);
    return {};
  }
  // Each page of a feeder is saved as the scanner handed it over; a page
  // the user does not save leaves the others saved.
  std::string last;
  for (const platform::ScannedPage& page : pages) {
    const std::string path = SavePage(page, parent);
    if (!path.empty()) last = path;
  }
  // A scan can succeed and still carry an error, or leave pages in the feeder; the error is the
  // one told if both apply. The count is of pages scanned, including those the user did not save.
  if (!error.empty() || more) {
    CString text;
    if (!error.empty())
      text.Format("The scanner stopped after %d page(s) (%s).", static_cast<int>(pages.size()), error.c_str());
    else
      text.Format("%d page(s) were scanned; the document feeder still holds pages: scan again to take them.",
                  static_cast<int>(pages.size()));
    InfoMessageBox(text, 0, MB_OK | MB_ICONWARNING, -1, parent, nullptr);
  }
  return last;
}

// m_automatic is read anew for each page: if the user turns on automatic naming at the first of
// three fed pages, the other two are saved without a dialog. `kept` is written only when the
// export to the chosen path fails, so the caller should start it empty.
std::string CTessoTwain::SavePage(const platform::ScannedPage& page, CWnd* parent, std::string* kept) {
  const std::vector<Format> formats = Formats();
  if (formats.empty()) return {};
  const std::vector<unsigned char> dib = PageToPackedDib(page);
  std::string folder = WithTrailingBackslash(m_lastFolder.empty() ? PhotoFolder() : m_lastFolder);
  std::string path;
  int format = FormatIndex(formats, m_lastFormat);
  bool replace = false;
  if (m_automatic) {
    SYSTEMTIME today{};
    GetLocalTime(&today);
    // The name is looked for just before the export, so each page of a feeder sees the files saved
    // before it and gets the next number.
    const std::string name = FreshScanName(folder, formats[static_cast<size_t>(format)].extension, today);
    if (name.empty()) return {};
    path = folder + name + formats[static_cast<size_t>(format)].extension;
  } else {
    std::vector<std::string> names, extensions;
    for (const Format& entry : formats) {
      names.push_back(entry.name);
      extensions.push_back(entry.extension);
    }
    CTwainSettingsDlg settings(folder, names, extensions, m_lastFormat, parent);
    if (settings.DoModal() != IDOK) return {};
    path = settings.GetPath();
    folder = settings.GetFolder();
    // The dialog got its names from `formats` in the same order, so its index fits here unchanged.
    format = settings.GetFormat();
    m_automatic = settings.IsAutomatic();
    replace = true;  // the dialog asked
  }
  // The format is remembered even if the export fails, but the folder only after a success, so a
  // folder that could not be written to is not offered again on that account.
  m_lastFormat = formats[static_cast<size_t>(format)].name;
  // The photo folder is made on first use.
  if (GetFileAttributes(folder.c_str()) == INVALID_FILE_ATTRIBUTES) CreateFolderTree(folder.c_str(), nullptr);
  if (Export(dib, format, path, replace)) {
    m_lastFolder = folder;
    return path;
  }
  // The page is not lost: it stays as a plain picture in the temporary folder.
  SYSTEMTIME today{};
  GetLocalTime(&today);
  const std::string temporary = TemporaryFolder();
  const std::string name = FreshScanName(temporary, ".bmp", today);
  // The fallback needs both a BMP exporter and a free name; if either is missing, keptPath stays
  // empty and the message says only that saving failed.
  int bmp = -1;
  for (size_t i = 0; i < formats.size() && bmp < 0; ++i)
    if (formats[i].extension == ".bmp") bmp = static_cast<int>(i);
  std::string keptPath = name.empty() || bmp < 0 ? std::string() : temporary + name + ".bmp";
  if (!keptPath.empty() && !Export(dib, bmp, keptPath, false)) keptPath.clear();
  if (kept) *kept = keptPath;
  CString text;
  if (keptPath.empty())
    text.Format("The scanned page could not be saved as \"%s\".", path.c_str());
  else
    text.Format("The scanned page could not be saved as \"%s\".\nIt was kept as \"%s\".", path.c_str(),
                keptPath.c_str());
  InfoMessageBox(text, 0, MB_OK | MB_ICONWARNING, -1, parent, nullptr);
  return {};
}

namespace {

// The menu names the scanner once it is known; the first look for one runs
// in the background when the menu is first shown.
class ScanCommands : public IScanCommands {
 public:
  ~ScanCommands() override {
    // Destroying a thread that is still joinable ends the program, and the lookup uses m_twain, so
    // it must finish before the members go.
    if (m_lookup.joinable()) m_lookup.join();
  }
  std::string Scan(CWnd* parent) override { return m_twain.Acquire(parent); }
  void SelectSource(CWnd* parent) override { m_twain.SelectSource(parent); }
  std::string SourceName() override {
    std::string name = m_twain.KnownSourceName();
    // The thread stays joinable after its work is done, so this lookup starts at most once. The
    // call that starts it still returns an empty name; a later call returns what was found.
    if (name.empty() && !m_lookup.joinable()) m_lookup = std::thread([this] {
      std::string found;
      m_twain.GetSourceName(found);
    });
    return name;
  }
  bool IsAutosave() override { return m_twain.IsAutomatic(); }
  void ToggleAutosave() override { m_twain.SetAutomatic(!m_twain.IsAutomatic()); }

 private:
  CTessoTwain m_twain;
  std::thread m_lookup;
};

}  // namespace

void RegisterScanning() {
  // Static, because the pointer handed over must stay valid after this function returns.
  static ScanCommands commands;
  SetScanCommands(&commands);
}
