// The working image's copy job and the finalising of a photo: both write a
// picture file from the photo and its edits through CPictureFileWriter,
// which replaces a file only once the new one is complete.
#include <cstring>
#include <string>

#include "files/manager/FileChangeNotification.h"
#include "files/manager/UnsavedEditsNotice.h"
#include "files/model/EditSideFilePath.h"
#include "foundation/ini/CRVIniFile.h"
#include "imaging/bitmap/CZTBitmap.h"
#include "imaging/bitmap/CopyPhotoFile.h"
#include "imaging/bitmap/IWorkingImageServices.h"
#include "imaging/export/CImageExport.h"
#include "imaging/save/CKeptOriginal.h"
#include "imaging/save/CPictureFileWriter.h"
#include "imaging/save/CPictureSaveParams.h"
#include "imaging/sidefile/CTessoJpxFile.h"
#include "imaging/sidefile/FoldedEdits.h"
#include "imaging/sidefile/JpxFileFunctions.h"
#include "platform/base/CRT.h"
#include "platform/files/FileApi.h"
#include "platform/kernel/Errors.h"
#include "platform/gdi/GdiTypes.h"
#include "thumbs/thumbnail/IPackedBitmapAbstraction.h"

namespace {

// Notes in the photo's side file which photo the save is about to put in
// place, so that a kill before the side file goes cannot have its edits
// applied to the saved photo again.
struct FoldNote final : IPictureReplaceStep {
  explicit FoldNote(const std::string& photo) { side.CRVIniFileOpen(EditSideFilePath(photo.c_str()).c_str()); }
  bool BeforeReplacing(const char* finished) override { return folded_edits::Note(side, finished); }
  CRVIniFile side;
};

}  // namespace

int CZTBitmap::CopyPictureFile(CPictureSaveParams* request) {
  if (!request || !request->sourcePath[0] || !request->targetPath[0]) return 0;
  // A photo on show may have edits the engine has not taken yet.
  if (IWorkingImageServices* services = GetWorkingImageServices()) services->WaitForShownPicture(request->sourcePath);
  return CopyPictureFileNow(request);
}

int CZTBitmap::CopyPictureFileNow(CPictureSaveParams* request) {
  if (!request || !request->sourcePath[0] || !request->targetPath[0]) return 0;
  if (request->reencode) {
    BITMAPINFOHEADER* dib = nullptr;
    if (!LoadWithRequest(*request, &dib) || !dib) return 0;
    std::lock_guard<std::recursive_mutex> hold(m_lock);
    request->resultWidth = dib->biWidth;
    request->resultHeight = dib->biHeight < 0 ? -dib->biHeight : dib->biHeight;
    // The rotation (the stored one, else the Exif orientation's) is in the
    // pixels whenever the edits were applied.
    const bool turned = m_info.view.applyEdits && m_info.parameters.rotation != 0;
    if (!CPictureFileWriter::Write(*request, dib, turned)) return 0;
  } else if (!CopyFile(request->sourcePath, request->targetPath, request->overwrite ? FALSE : TRUE)) {
    return 0;
  }
  // The picture itself is written, so the job stands; the user hears that
  // its edit file did not follow (the copy would show none of the edits
  // unnoticed). A photo without edits has no edit file to follow it.
  if (request->copySideFile &&
      GetFileAttributes(EditSideFilePath(request->sourcePath).c_str()) != INVALID_FILE_ATTRIBUTES) {
    SetLastError(0);
    if (!CopyJpxFile(request->sourcePath, request->targetPath, request->overwrite ? FALSE : TRUE))
      UnsavedEditsNotice::Post({request->targetPath}, GetLastError());
  }
  // Only a decoded picture has a size and a record to note; told alike.
  if (request->writeSizeIntoSideFile && request->reencode) {
    SetLastError(0);
    if (!WriteSizeIntoSideFile(*request)) UnsavedEditsNotice::Post({request->targetPath}, GetLastError());
  }
  return 1;
}

bool CZTBitmap::WriteSizeIntoSideFile(const CPictureSaveParams& request) {
  std::lock_guard<std::recursive_mutex> hold(m_lock);
  CTessoJpxFile side(request.targetPath);
  bool written = side.SetSizeWidth(request.resultWidth) && side.SetSizeHeight(request.resultHeight);
  if (m_info.parameters.comment[0]) written = side.SetComment(m_info.parameters.comment) && written;
  return written && side.Flush();
}

bool CZTBitmap::HasEdits() {
  std::lock_guard<std::recursive_mutex> hold(m_lock);
  return !m_fileName.empty() && (m_info.HasPictureEdits() || !m_redEyes.IsEmpty());
}

int CZTBitmap::Finalise() {
  std::lock_guard<std::recursive_mutex> hold(m_lock);
  if (m_fileName.empty()) return 0;
  const std::string path = m_fileName;
  // The copy reads the edits from the side file, so the latest go there
  // first. The user was told once when they could not be kept as they
  // were made; a save asked for now must not fail unheard.
  WriteParameters(true);
  if (m_saveFailed) return 0;
  // The photo is rewritten only once its bytes are safe: without a proven
  // copy of the original nothing is written.
  SetLastError(0);
  if (!CKeptOriginal(path).Keep()) {
    // The user asked for the save: a photo left as it was must not pass
    // for saved (its edits stay beside it).
    UnsavedEditsNotice::PostOriginalNotKept(path, GetLastError());
    OutputDebugString(("working image: no copy of " + path + " can be kept; the photo stays as it is\n").c_str());
    return 0;
  }
  CImageExport exporter;
  CPictureSaveParams request;
  request.InitEditedCopy(path.c_str(), path.c_str(), &exporter);
  FoldNote note(path);
  request.beforeReplacing = &note;
  CZTBitmap* copy = new CZTBitmap;
  copy->AddRef();
  // The engine is the one that asked: nothing to wait for.
  SetLastError(0);
  int done = copy->CopyPictureFileNow(&request);
  const DWORD error = GetLastError();
  // The copy's edits are this picture's: it must not write them back.
  copy->SetModified(0);
  copy->Release();
  // A photo replaced by a writer that failed only after the rename (the
  // folder's flush) holds the edits all the same.
  if (!done && !(done = folded_edits::Settle(note.side, path.c_str()))) {
    folded_edits::Withdraw(note.side);
    // The photo stays as it was and its edits beside it; the user asked
    // for the save and must not take it for done.
    UnsavedEditsNotice::PostPictureNotWritten(path, error);
    return 0;
  }

  // The side file goes only now that the new picture is in place.
  note.side.DeleteFile();
  const int panorama = m_info.parameters.panoramaScrolling;
  m_info.parameters = CBitmapInfo().parameters;
  m_redEyes.Clear();
  SetModified(0);
  if (panorama == 2) {
    // The photo holds its edits now; only its panorama view could still be
    // lost, and the user must know why it no longer scrolls.
    m_info.parameters.panoramaScrolling = 2;
    CTessoJpxFile file(path.c_str());
    SetLastError(0);
    if (!m_info.SaveToSideFile(file) || !file.Flush()) UnsavedEditsNotice::Post({path}, GetLastError());
  }
  if (IWorkingImageServices* services = GetWorkingImageServices()) {
    services->OnPictureFinalised(path.c_str());
    services->RequestUpdate(2);
  }
  // The database and the thumbnails follow the new picture.
  PostFileChangeNotification(path.c_str(), path.c_str(), 0);
  LoadPicture(path.c_str(), nullptr, true);
  return 1;
}

int CopyPhotoFile(CPictureSaveParams& request) {
  CZTBitmap* image = new CZTBitmap;
  image->AddRef();
  const int done = image->CopyPictureFile(&request);
  image->SetModified(0);
  image->Release();
  return done;
}
