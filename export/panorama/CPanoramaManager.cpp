/*
 * Turns ordered photos into one saved panorama with the help of a library loaded at run time. The
 * constructor loads it and exchanges the callback table. Stitch then renders the photos to
 * bitmaps, adds them and runs the library's stitch, on a worker thread while a progress box is
 * there, and SaveResult fetches, checks and writes the picture. The library's progress callbacks
 * carry no object, so they find the manager through g_designated and leave their news in m_report,
 * from where ShowReport brings it to the box.
 */
#include "export/panorama/CPanoramaManager.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "app/core/CKestruneApp.h"
#include "export/panorama/CPanoramaSaver.h"
#include "export/panorama/CPanoramaSortDlg.h"
#include "files/manager/UnsavedEditsNotice.h"
#include "files/ops/IMainWindowProgress.h"
#include "foundation/config/IApplicationObject.h"
#include "foundation/paths/RvPath.h"
#include "foundation/progress/IProgressDlg.h"
#include "foundation/text/ProgramText.h"
#include "gfx/imagefile/ExifPhotoFacts.h"
#include "imaging/bitmap/CZTBitmap.h"
#include "imaging/dib/DibUtility.h"
#include "imaging/save/CPictureSaveParams.h"
#include "imaging/sidefile/CTessoJpxFile.h"
#include "platform/base/LittleEndian.h"
#include "platform/files/FileApi.h"
#include "platform/files/SpecialFolders.h"
#include "platform/imaging/CodecFiles.h"
#include "platform/kernel/Errors.h"
#include "platform/kernel/Messages.h"
#include "platform/kernel/Modules.h"
#include "platform/kernel/Threads.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/User.h"
#include "platform/user/UserTypes.h"
#include "ui/info/CreateFolderPath.h"
#include "ui/info/InfoMessageBox.h"

namespace {

// The one manager the static callbacks serve. A second one made while it lives loads nothing,
// stays unready, and its Stitch returns false.
CPanoramaManager* g_designated = nullptr;

struct StatusText {
  int id;
  UINT resource;
  const char* text;
};
constexpr StatusText kStatusTexts[] = {
    {6000, 59785, "Deform image %d..."},
    {6001, 59786, "Search for image overlap %d and %d..."},
    {6004, 59787, "Approximate focal length..."},
    {6007, 59788, "Search for image overlap %d and %d..."},
    {6011, 59789, "Transition for image %d and %d..."},
    {6012, 59790, "Detail adjustment for image %d and %d..."},
    {6013, 59791, "Prepare panorama..."},
    {6014, 59792, "Cut"},
};

// One pair of texts for the whole run, shared by all managers; the caller gets a reference and may
// change the text in place.
std::string& FolderText(bool work) {
  static std::string workFolder, destination;
  return work ? workFolder : destination;
}

std::string WithBackslash(std::string folder) {
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  return folder;
}

bool FileExists(const std::string& path) { return GetFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// A packed DIB as a bitmap file, bottom-up as the library reads it.
bool WriteDibFile(const std::string& path, const BITMAPINFOHEADER* dib) {
  // Expects 24 bits per pixel without a colour table, as the pixels are taken to start right
  // behind the header. A negative height marks rows stored from the top down.
  const int width = dib->biWidth, height = dib->biHeight < 0 ? -dib->biHeight : dib->biHeight;
  // Rows are padded to four bytes: a width of 5 needs 15 bytes and is stored in 16, while a width
  // of 4 fits its 12 exactly.
  const size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
  const auto* bits = reinterpret_cast<const uint8_t*>(dib) + dib->biSize;
  std::vector<uint8_t> file = {'B', 'M'};
  // 54 is the 14 bytes of the file header plus the 40 of the info header, so it is also the offset
  // of the pixels written below.
  le::Put<uint32_t>(file, static_cast<uint32_t>(54 + stride * height));
  le::Put<uint32_t>(file, 0);
  le::Put<uint32_t>(file, 54);
  BITMAPINFOHEADER header{};
  InitDibHeader(&header, width, height, 24);
  const auto* headerBytes = reinterpret_cast<const uint8_t*>(&header);
  file.insert(file.end(), headerBytes, headerBytes + 40);
  for (int row = 0; row < height; ++row) {
    // Turns a top-down picture over: with a height of 3, row 0 of the file comes from row 2.
    const int from = dib->biHeight < 0 ? height - 1 - row : row;
    const uint8_t* line = bits + stride * from;
    file.insert(file.end(), line, line + stride);
  }
  return lumira::imaging::codec::WriteWholeFile(path.c_str(), file.data(), file.size());
}

// Keeps a window disabled for its lifetime when it was enabled.
class HeldDisabled {
 public:
  // A window that was already disabled is not remembered, so the destructor does not enable what
  // somebody else disabled.
  explicit HeldDisabled(CWnd* window) {
    if (window && window->GetSafeHwnd() && ::IsWindowEnabled(window->GetSafeHwnd())) {
      m_window = window->GetSafeHwnd();
      ::EnableWindow(m_window, FALSE);
    }
  }
  ~HeldDisabled() {
    if (m_window && ::IsWindow(m_window)) ::EnableWindow(m_window, TRUE);
  }
  HeldDisabled(const HeldDisabled&) = delete;
  HeldDisabled& operator=(const HeldDisabled&) = delete;

 private:
  HWND m_window = nullptr;
};

// `sink` must have been an IPanoramaPicture pointer before it became void*, or the cast back may
// yield a wrong address.
void* ResultRow(void* sink, int row) { return static_cast<IPanoramaPicture*>(sink)->GetRowBuffer(row); }

}  // namespace

CPanoramaManager::CPanoramaManager() {
  if (g_designated) return;
  m_library = LoadLibrary(kLibraryName);
  auto init = m_library ? reinterpret_cast<InitPanoFunction>(GetProcAddress(m_library, "InitPano")) : nullptr;
  if (!init) {
    if (m_library) FreeLibrary(m_library);
    m_library = nullptr;
    ShowError(59795, "The panorama DLL could not be found or it is damaged. Please reinstall the program.", nullptr);
    return;
  }
  // Set before InitPano runs, so that a callback made during it already finds this manager; the
  // host's entries are filled before it for the same reason.
  g_designated = this;
  m_table.Progress = OnProgress;
  m_table.IsCancelled = OnIsCancelled;
  m_table.ResetProgress = OnResetProgress;
  m_table.SetStatusText = OnSetStatusText;
  m_table.Notify = OnNotify;
  m_table.GetWorkFolder = OnGetWorkFolder;
  init(&m_table);
  // A library that could not start its engine filled none of its entries.
  if (!m_table.Close || !m_table.SetText) return;
  for (const StatusText& text : kStatusTexts) m_table.SetText(text.id, ProgramText(text.resource, text.text));
  m_ready = true;
}

CPanoramaManager::~CPanoramaManager() {
  if (m_ready) m_table.Close();
  // The library keeps process-wide state of its platform code; like the
  // library test, it stays mapped, and the next manager finds it loaded.
  if (g_designated == this) g_designated = nullptr;
}

void CPanoramaManager::ShowError(UINT id, const char* fallback, CWnd* parent) const {
  InfoMessageBox(ProgramText(id, fallback), 0, MB_OK | MB_ICONERROR, -1, parent, nullptr);
}

// Worked out once and then kept. The default destination falls back on the temporary folder when
// the pictures folder is unknown; a base of "C:\Temp" gives "C:\Temp\My panoramas" with the
// English text.
const std::string& CPanoramaManager::GetPanoramaFolder(bool work) {
  std::string& text = FolderText(work);
  if (!text.empty()) return text;
  auto* app = dynamic_cast<CKestruneApp*>(GetApplicationObject());
  std::string base = app ? app->GetTempFolder() : std::string();
  if (!work) {
    char pictures[MAX_PATH] = {};
    if (SHGetSpecialFolderPath(nullptr, pictures, CSIDL_MYPICTURES, FALSE) && pictures[0]) base = pictures;
  }
  if (base.empty()) return text;
  text = WithBackslash(base) + ProgramText(59845, "My panoramas").GetString();
  // Emptied on failure so that the next call tries again instead of returning a folder that is not
  // there.
  if (!CreateFolderPathFromString(text.c_str(), true, nullptr)) text.clear();
  return text;
}

std::string CPanoramaManager::FileNameOf(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void CPanoramaManager::SetPanoramaFolder(bool work, const std::string& folder) {
  if (!folder.empty() && CreateFolderPathFromString(folder.c_str(), true, nullptr)) FolderText(work) = folder;
}

// "D:\Trip\Lake.jpg" becomes "Lake.bmp" in the work folder. `bmpPath` is set even when the result
// is false, so it does not tell whether the file was written.
bool CPanoramaManager::ConvertToPanoramaBitmap(const std::string& photo, std::string& bmpPath,
                                               const std::function<void(const BITMAPINFOHEADER*)>& rendered) {
  std::string name = FileNameOf(photo);
  const size_t dot = name.find_last_of('.');
  if (dot != std::string::npos) name.resize(dot);
  bmpPath = WithBackslash(GetPanoramaFolder(true)) + name + ".bmp";
  CPictureSaveParams request;
  request.SetSourcePath(photo.c_str());
  request.SetTargetPath(bmpPath.c_str());
  request.reencode = 1;
  request.applyEdits = 1;
  request.overwrite = 1;
  request.drawComment = 1;
  request.copySideFile = 0;
  request.resize = 0;
  CZTBitmap bitmap;
  BITMAPINFOHEADER* dib = nullptr;
  if (!bitmap.LoadWithRequest(request, &dib) || !dib) return false;
  BITMAPINFOHEADER* picture = ConvertTo24Bit(dib);
  if (!picture) return false;
  // The callback runs before the file is written, so it has also seen a photo whose writing then
  // fails. The picture is freed soon after, so the callback must copy what it needs.
  if (rendered) rendered(picture);
  const bool written = WriteDibFile(bmpPath, picture);
  std::free(picture);
  return written;
}

// The library may call this and the status callback on the worker thread, so they record into
// m_report and touch no window.
void CPanoramaManager::OnProgress(int position, int total) {
  if (CPanoramaManager* manager = g_designated) manager->m_report.SetProgress(position, total);
}

int CPanoramaManager::OnIsCancelled() {
  CPanoramaManager* manager = g_designated;
  return manager && manager->m_report.IsCancelled() ? 1 : 0;
}

void CPanoramaManager::OnResetProgress() {
  if (CPanoramaManager* manager = g_designated) manager->m_report.SetProgress(0, 1);
}

void CPanoramaManager::OnSetStatusText(const char* text) {
  if (CPanoramaManager* manager = g_designated) manager->m_report.SetStatus(text);
}

void CPanoramaManager::OnNotify(int) {}

// The pointer leads into the kept folder text and may go stale when SetPanoramaFolder replaces it,
// so the folder must not change while a stitch runs.
const char* CPanoramaManager::OnGetWorkFolder() { return GetPanoramaFolder(true).c_str(); }

bool CPanoramaManager::CreatePanorama(std::vector<std::string>& photos, std::string& destination, CWnd* parent,
                                      bool again) {
  m_turnedDown = false;
  if (g_designated != this || !m_library || !m_ready) return false;
  CPanoramaSortDlg dialog(photos, parent);
  if (again) dialog.ReturnTo(destination);
  if (dialog.DoModal() != IDOK) return false;
  // The order goes back to the caller before the count is tested, so it is kept even when fewer
  // than 2 or more than 6 photos end the attempt.
  photos = dialog.GetPhotos();
  if (photos.size() < 2 || photos.size() > static_cast<size_t>(kMaxPhotos)) return false;
  destination = dialog.GetDestination();
  return Stitch(photos, destination, parent);
}

bool CPanoramaManager::KeepsBrokenPanorama(const BITMAPINFOHEADER* result, const std::vector<std::string>& photos,
                                           CWnd* parent) {
  if (m_checked.size() != photos.size() || m_checkScale < 1) return true;
  // The result is shrunk with the same scale as the photos were, as otherwise the two could not be
  // compared.
  const std::optional<panorama_check::BadJoin> bad =
      panorama_check::FindBadJoin(m_checked, panorama_check::ShrinkDib(result, m_checkScale));
  if (!bad) return true;
  // Both numbers count from 1, so a `first` of 2 names photos[1]. Both are looked up before the
  // kind of fault is known, so they must be valid for a missing photo too.
  const std::string first = FileNameOf(photos[bad->first - 1]), second = FileNameOf(photos[bad->second - 1]);
  CString what;
  if (bad->missing)
    what.Format("the photo \"%s\" cannot be found in it", second.c_str());
  else if (bad->apart)
    what.Format("it holds the photos \"%s\" and \"%s\" without a common area", first.c_str(), second.c_str());
  else
    what.Format("the photos \"%s\" and \"%s\" do not match where it joins them", first.c_str(), second.c_str());
  CString question;
  question.Format(
      "The panorama seems broken: %s. Photos out of their order from left to right often cause this.\n\n"
      "Save the panorama anyway?\n\nChoose No to change the photos and their order.",
      what.GetString());
  if (InfoMessageBox(question, 0, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2, -1, parent, nullptr) == IDYES) return true;
  // Tells this No apart from other failures: CreatePanorama returns false for them as well, and
  // WasTurnedDown gives the caller the difference.
  m_turnedDown = true;
  return false;
}

bool CPanoramaManager::SaveResult(int width, int height, const std::string& destination,
                                  const std::vector<std::string>& photos, CWnd* parent) {
  auto* saver = new CPanoramaSaver();
  saver->AddRef();
  saver->SetJpegQuality(CPictureSaveParams::ReadDefaultJpegQuality());
  // The panorama was taken when its first photo was.
  const ExifPhotoFacts facts = ReadExifPhotoFacts(photos.front().c_str());
  if (facts.hasShootingDate) saver->SetShootingDate(facts.shootingDate);
  bool saved = saver->Init(width, height);
  if (saved) m_table.FetchResult(static_cast<IPanoramaPicture*>(saver), ResultRow);
  if (saved && !KeepsBrokenPanorama(saver->GetPicture(), photos, parent)) {
    saver->Release();
    return false;
  }
  // An existing file of that name is replaced only when the user says so.
  if (saved && FileExists(destination)) {
    CString question;
    question.Format("The file \"%s\" exists already.\n\nReplace it?", destination.c_str());
    // Refusing discards the panorama without a further message; m_turnedDown stays false.
    if (InfoMessageBox(question, 0, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, -1, parent, nullptr) != IDYES) {
      saver->Release();
      return false;
    }
  }
  // Cleared so that an old error is not shown as the reason when saving fails without setting one.
  SetLastError(0);
  if (saved) saved = saver->Save(destination.c_str(), true);
  // Read at once, since releasing the saver may overwrite it.
  const DWORD error = GetLastError();
  saver->Release();
  if (!saved) {
    // The user must know which file is missing and why (a full disk).
    std::string text = ProgramText(59798, "Panorama could not be saved.").GetString();
    text += "\n\n" + destination;
    text += SystemReasonSuffix(error, "\n\n");
    InfoMessageBox(text.c_str(), 0, MB_OK | MB_ICONERROR, -1, parent, nullptr);
    return false;
  }
  // The picture viewer scrolls a panorama instead of fitting it. The
  // panorama itself is saved; a view that could not be noted is named, so
  // that a panorama shown fitted is not taken for a failed stitch.
  CTessoJpxFile side(destination.c_str());
  SetLastError(0);
  if (!side.IsValid() || !side.SetPanoramaScrolling(2) || !side.Flush())
    UnsavedEditsNotice::Show({destination}, GetLastError(), parent);
  return true;
}

void CPanoramaManager::ShowReport() {
  IMainWindowProgress* window = GetMainWindowProgress();
  IProgressDlg* box = window ? window->GetProgressBox() : nullptr;
  if (!box) {
    // The box went with its window: nobody could follow or stop the stitch.
    if (m_boxShown) m_report.Cancel();
    return;
  }
  m_report.ShowOn(*box);
  box->PumpMessages();
  // The program is ending: the stitch stops rather than holding it up.
  MSG quit{};
  // Looked at without removing it, so WM_QUIT still reaches the program's message loop.
  if (::PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE)) m_report.Cancel();
}

bool CPanoramaManager::StitchOnWorker(int& width, int& height) {
  // Without a box nobody could follow or cancel the stitch: it runs here.
  IMainWindowProgress* window = GetMainWindowProgress();
  if (!window || !window->GetProgressBox()) return m_table.Stitch(&width, &height) != 0;
  // The stitch takes long and calls back often; on its own thread it never
  // runs inside the window's message handling, and the window's thread only
  // shows what it reports and takes the user's Cancel.
  std::atomic<bool> done{false};
  int stitched = 0;
  const DWORD windowThread = GetCurrentThreadId();
  // The worker writes `stitched`, `width` and `height`, which the window's thread reads only after
  // the join; of these locals, `done` alone is shared while the stitch runs.
  std::thread worker([&] {
    stitched = m_table.Stitch(&width, &height);
    done.store(true);
    // An empty message that ends the wait below at once instead of after up to 50 ms.
    PostThreadMessage(windowThread, WM_NULL, 0, 0);
  });
  while (!done.load()) {
    ShowReport();
    // Wakes for input or after 50 ms. A Cancel does not leave the loop: it is noted in m_report,
    // and the worker ends when the library returns.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, kReportInterval, QS_ALLINPUT);
  }
  worker.join();
  ShowReport();
  return stitched != 0;
}

bool CPanoramaManager::Stitch(const std::vector<std::string>& photos, const std::string& destination, CWnd* parent) {
  if (g_designated != this || !m_library || !m_ready) return false;
  // Clears what an earlier call left, above all an old Cancel, which would end the loop over the
  // photos before it began.
  m_report.Reset();
  m_turnedDown = false;
  m_checked.clear();
  m_checkScale = 0;
  IMainWindowProgress* window = GetMainWindowProgress();
  m_boxShown = false;
  if (window) {
    CString text;
    text.Format(ProgramText(59793, "Panorama \"%s\" is being created...").GetString(), FileNameOf(destination).c_str());
    m_boxShown = window->ShowProgressMessageText(text, kProgressTemplate, TRUE) != nullptr;
  }
  std::vector<std::string> added;
  bool failed = false, stitched = false;
  int width = 0, height = 0;
  {
    // The box disables its owner while it handles messages and enables it
    // again after; for each of the stitch's many reports that would darken
    // and brighten the whole window. The owner stays disabled throughout.
    HeldDisabled owner(m_boxShown && parent ? parent->GetTopLevelParent() : nullptr);
    for (size_t i = 0; i < photos.size() && !m_report.IsCancelled(); ++i) {
      std::string bmp;
      const bool converted = ConvertToPanoramaBitmap(photos[i], bmp, [&](const BITMAPINFOHEADER* picture) {
        // The check of the result looks at every photo at the first one's scale.
        if (m_checkScale == 0) m_checkScale = panorama_check::ScaleFor(std::abs(picture->biHeight));
        m_checked.push_back(panorama_check::ShrinkDib(picture, m_checkScale));
      });
      // Noted before AddImage is tried, so that a bitmap the library refuses is deleted at the end
      // too.
      if (converted) added.push_back(bmp);
      if (!converted || !m_table.AddImage(bmp.c_str())) {
        failed = true;
        break;
      }
      OnProgress(static_cast<int>(i + 1), static_cast<int>(photos.size()));
      CString status;
      status.Format(ProgramText(59794, "Converting image \"%s\"...").GetString(), FileNameOf(photos[i]).c_str());
      OnSetStatusText(status);
      ShowReport();
    }
    OnResetProgress();
    if (!failed && !m_report.IsCancelled()) stitched = StitchOnWorker(width, height);
  }
  // The owner is enabled again by now, before the message boxes below open over it.
  bool result = false;
  if (failed) {
    ShowError(59796,
              "The selected images could not be converted and added to the panorama pool. Please ensure that your "
              "system has enough RAM available and that the temporary paths are correct.",
              parent);
  } else if (m_report.IsCancelled()) {
    // The user stopped it: nothing is saved and nothing needs saying.
  } else if (stitched) {
    result = SaveResult(width, height, destination, photos, parent);
  } else {
    ShowError(59797, "Error occurred while creating panorama.", parent);
  }
  // The bitmaps go on every outcome, and not before SaveResult has fetched the result.
  for (const std::string& bmp : added) DeleteFile(bmp.c_str());
  // The window that showed the box may have closed meanwhile.
  if (IMainWindowProgress* now = GetMainWindowProgress(); now && m_boxShown) now->CloseProgressMessage();
  m_boxShown = false;
  return result;
}
