/*
 * Collects the pictures of a selection, makes sure their files can be reached, then turns them one
 * by one. A picture on show goes to the registered IShownPictureRotation; the others have their
 * edit side file rewritten through the registered IEditSideFileRotation. Both pointers are
 * file-wide state filled by the setters, and without the side-file one nothing is turned. Failed
 * side files are gathered for one notice at the end.
 */
#include "mainwnd/window/RotateSelectedPhotos.h"

#include <string>
#include <vector>

#include "files/arrays/CFileInfoArray.h"
#include "files/manager/CTavikQZ.h"
#include "files/manager/FileChangeNotification.h"
#include "files/manager/UnsavedEditsNotice.h"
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

// Both stay null until their setter is called and are not deleted here, so whoever registers an
// object must keep it alive or set null again.
IEditSideFileRotation* g_rotation = nullptr;
IShownPictureRotation* g_shownRotation = nullptr;

void Log(const std::string& text) { OutputDebugString(("main window: " + text + "\n").c_str()); }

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
    // Empty entries and other media are passed over silently: three photos and two films give
    // three photos, and the message below appears only when none remain.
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
  // One handler serves the whole loop; its first argument is TRUE from two photos on.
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
    // Cleared first, so that the code read after a failure cannot be left over from an earlier
    // call.
    SetLastError(0);
    if (!rotation->RotateBy(picture.c_str(), angle)) {
      // Read before Log, whose own system call could change it. With several failures the notice
      // gets the last code but all the paths.
      error = GetLastError();
      Log("the edit file of " + picture + " could not be written");
      unsaved.push_back(picture);
      continue;
    }
    // The path is given as both arguments because the photo keeps its name.
    PostFileChangeNotification(picture.c_str(), picture.c_str(), 0);
    ++turned;
  }
  // A photo that does not turn must not look as if it did.
  UnsavedEditsNotice::Show(unsaved, error, parent);
  return turned;
}
