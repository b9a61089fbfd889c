#include "mainwnd/window/RotateSelectedPhotos.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/core/CKestruneApp.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/manager/CTavikQZ.h"
#include "files/manager/FileChangeNotification.h"
#include "files/model/CFileInfo.h"
#include "files/model/EditSideFilePath.h"
#include "files/model/MediaTypes.h"
#include "foundation/ini/CWriteProtHandler.h"
#include "foundation/text/ProgramText.h"
#include "imaging/sidefile/IEditSideFileRotation.h"
#include "mainwnd/window/IShownPictureRotation.h"
#include "mediadb/tags/CWriteProtHandlerTessoUI.h"
#include "platform/kernel/Errors.h"
#include "platform/user/User.h"
#include "ui/info/InfoMessageBox.h"

namespace {

constexpr unsigned kPhotosOnlyText = 59626;

IEditSideFileRotation* g_rotation = nullptr;
IShownPictureRotation* g_shownRotation = nullptr;

void Log(const std::string& text) { OutputDebugString(("main window: " + text + "\n").c_str()); }

// Names kept in one box; the rest are counted.
constexpr size_t kNamedInBox = 12;

// The photos whose turn could not be written, and why: a photo that does not
// turn must not look as if it did.
void ReportUnsaved(const std::vector<std::string>& pictures, DWORD error, CWnd* parent) {
  std::string text;
  for (size_t i = 0; i < pictures.size() && i < kNamedInBox; ++i) {
    char line[MAX_PATH + 80];
    std::snprintf(line, sizeof line, "The edits of %s could not be written to its edit file.\n", pictures[i].c_str());
    text += line;
  }
  if (pictures.size() > kNamedInBox) text += "(and " + std::to_string(pictures.size() - kNamedInBox) + " more)\n";
  CString reason;
  if (error && GetSystemErrorText(error, reason)) text += "\n" + std::string(reason.GetString());
  InfoMessageBox(text.c_str(), 0, MB_OK | MB_ICONWARNING, -1, parent, nullptr);
}

}  // namespace

void SetEditSideFileRotation(IEditSideFileRotation* rotation) { g_rotation = rotation; }

IEditSideFileRotation* GetEditSideFileRotation() { return g_rotation; }

void SetShownPictureRotation(IShownPictureRotation* rotation) { g_shownRotation = rotation; }

IShownPictureRotation* GetShownPictureRotation() { return g_shownRotation; }

int RotateSelectedPhotos(CFileInfoArray& selection, double angle, CWnd* parent) {
  std::vector<CFileInfo*> photos;
  CTavikQZ* files = GetTavikQZ();
  for (int i = 0; i < selection.GetCount(); ++i) {
    CFileInfo* record = selection.GetAt(i);
    if (!record || record->GetMediaClass() != MediaClassPicture) continue;
    // One unreachable photo stops the whole rotation before any file changes.
    if (files && !files->EnsureFileAccessible(record, FALSE)) return 0;
    photos.push_back(record);
  }
  if (photos.empty()) {
    InfoMessageBox(ProgramText(kPhotosOnlyText, "Editing is only available for photos"), 0,
                   MB_OK | MB_ICONINFORMATION, -1, parent, nullptr);
    return 0;
  }
  IEditSideFileRotation* rotation = GetEditSideFileRotation();
  if (!rotation) {
    Log("photo rotation is not built");
    return 0;
  }
  CWriteProtHandler handler(photos.size() > 1 ? TRUE : FALSE, &TheWriteProtHandlerUI());
  int turned = 0;
  std::vector<std::string> unsaved;
  DWORD error = 0;
  for (CFileInfo* record : photos) {
    const std::string picture = record->GetPath();
    const bool writable = handler.PrepareWrite(EditSideFilePath(picture.c_str()).c_str());
    // The picture on show is turned by the engine, which records the edit;
    // its side file follows when the picture is saved.
    if (IShownPictureRotation* shown = GetShownPictureRotation(); shown && shown->RotateShown(picture.c_str(), angle)) {
      ++turned;
      continue;
    }
    if (!writable) continue;
    SetLastError(0);
    if (!rotation->RotateBy(picture.c_str(), angle)) {
      error = GetLastError();
      Log("the edit file of " + picture + " could not be written");
      unsaved.push_back(picture);
      continue;
    }
    PostFileChangeNotification(picture.c_str(), picture.c_str(), 0);
    ++turned;
  }
  if (!unsaved.empty()) ReportUnsaved(unsaved, error, parent);
  return turned;
}
