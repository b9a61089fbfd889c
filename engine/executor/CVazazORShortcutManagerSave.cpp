// Saving and exporting the photo on show: a copy with the edits baked in,
// under a name the user picks beside the photo, or the photo itself
// finalised when the user picks its own name.
#include <atomic>
#include <string>

#include "engine/core/CVideoEngine.h"
#include "engine/core/CSetupList.h"
#include "engine/core/EngineServices.h"
#include "engine/core/IEngineWindow.h"
#include "engine/picture/CVideoBitmap.h"
#include "engine/executor/CVazazORShortcutManager.h"
#include "engine/executor/IPictureExportDialog.h"
#include "files/manager/FileChangeNotification.h"
#include "foundation/text/ProgramText.h"
#include "imaging/bitmap/CopyPhotoFile.h"
#include "imaging/export/CImageExport.h"
#include "imaging/export/CLeadToolExport.h"
#include "imaging/save/CPictureSaveParams.h"
#include "platform/base/CRT.h"
#include "platform/mfc/CFileDialog.h"
#include "platform/mfc/CWnd.h"
#include "platform/kernel/Errors.h"
#include "platform/files/PathConversion.h"
#include "ui/info/InfoMessageBox.h"

namespace {

std::atomic<IPictureExportDialog*> g_exportDialog{nullptr};

// "C:\Pics\a.jpg" gives "C:\Pics\a_Copy.jpg".
std::string ProposedCopyName(const std::string& path) {
  const size_t slash = path.find_last_of('\\');
  const size_t dot = path.find_last_of('.');
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  const std::string stem = hasExtension ? path.substr(0, dot) : path;
  const std::string extension = hasExtension ? path.substr(dot) : std::string();
  return stem + "_" + ProgramText(64583, "Copy").GetString() + extension;
}

// The filter text keeps '#' between its parts; the dialog takes '|'.
std::string DialogFilter(const CString& text) {
  std::string filter = text.GetString();
  for (char& c : filter)
    if (c == '#') c = '|';
  return filter;
}

// The copy reads the photo's edits from its side file: the engine's
// pictures write theirs there first.
int CopyWithRequest(CVideoEngine& engine, CPictureSaveParams& request) {
  engine.GetPictureQueue().SaveAllPictures();
  return CopyPhotoFile(request);
}

// The place of TIFF in the exporters' list of formats.
constexpr int kTiffFormat = 2;

// A TIFF name asks how the picture is compressed, with the TIFF options
// that the copy then writes; false when the user cancelled them.
bool AskFormatOptions(CImageExport& exporter, const std::string& target) {
  if (exporter.Open(target.c_str()) != EXPORT_OK ||
      !dynamic_cast<CLeadTool_TiffExport*>(exporter.GetCurrentExporter()))
    return true;
  if (exporter.SelectFormat(kTiffFormat) != EXPORT_OK || !exporter.HasOptionsDialog()) return true;
  IImageExportOptions* options = nullptr;
  if (exporter.GetOptions(&options) != EXPORT_OK || !options) return true;
  const int shown = options->ShowDialog();
  options->Release();
  return shown != EXPORT_CANCELLED;
}

}  // namespace

void RegisterPictureExportDialog(IPictureExportDialog* dialog) { g_exportDialog = dialog; }
IPictureExportDialog* GetPictureExportDialog() { return g_exportDialog; }

void CVazazORShortcutManager::OnExportBitmap() { ExportPicture(); }

int CVazazORShortcutManager::SavePictureAs() {
  Count("SavePictureAs");
  CVideoEngine* engine = Engine();
  if (!engine) {
    InfoMessageBox(ProgramText(62405, "Only individual photos can be saved, the current content in the video monitor "
                                      "is not suitable. Please try using the program's conversion functions."),
                   0, MB_OK | MB_ICONINFORMATION, -1, nullptr, nullptr);
    return 0;
  }
  const std::string current = engine->GetShownPicture();
  if (engine->GetSourceMode() != CSetupList::kSlideshow || current.empty()) return 0;
  // A running slideshow would show the next photo under the dialog.
  if (IEngineWindow* window = engine::GetWindow();
      window && window->GetHandle() && window->IsSlideshowRunning())
    window->ToggleSlideshow();
  const std::string proposed = ProposedCopyName(current);
  const std::string filter = DialogFilter(ProgramText(59364, "Photos (*.jpg)#*.jpg#All files#*.*##"));
  // Outside the full-screen view and the monitor the main window owns it,
  // so that the dialog stays modal to the window the user works in.
  HWND owner = GetOwnerWindow();
  if (!owner) owner = engine->GetMainWindow();
  // Unlike the dialog it stands for, this one asks before it replaces a
  // file.
  CFileDialog dialog(FALSE, "jpg", proposed.c_str(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter.c_str(),
                     owner ? CWnd::FromHandle(owner) : nullptr);
  if (dialog.DoModal() != IDOK) return 0;
  const std::string chosen = dialog.GetPathName().GetString();
  if (chosen.empty()) return 0;
  if (platform::IsSameResolvedPath(chosen, current)) return engine->FinaliseShownPicture();
  CImageExport exporter;
  if (!AskFormatOptions(exporter, chosen)) return 0;
  CPictureSaveParams request;
  request.InitEditedCopy(current.c_str(), chosen.c_str(), &exporter);
  const int done = CopyWithRequest(*engine, request);
  PostFileChangeNotification(current.c_str(), chosen.c_str(), FileChangeRecord::kCopy);
  return done;
}

void CVazazORShortcutManager::ExportPicture() {
  Count("ExportPicture");
  CVideoEngine* engine = Engine();
  if (!engine) return;
  // The picture the engine has taken in its last frame is the one on show.
  engine->WaitForRender();
  const std::string current = engine->GetShownPicture();
  IPictureExportDialog* dialog = GetPictureExportDialog();
  if (!dialog) {
    OutputDebugString(("photo commands: the picture export dialog is missing; " + current + " is not exported\n").c_str());
    return;
  }
  if (current.empty()) return;
  CPictureSaveParams request;
  HWND owner = GetOwnerWindow();
  if (!owner) owner = engine->GetMainWindow();
  if (!dialog->Run(current.c_str(), owner, request)) return;
  request.SetSourcePath(current.c_str());
  CopyWithRequest(*engine, request);
}
