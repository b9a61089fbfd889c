/*
 * Turns a picture record of the encoder settings into a save request, lets CopyPhotoFile carry it
 * out, and prepares the new file's tags for storing. Copy builds its request through FillRequest,
 * which asks TargetExtension whether the format changes. ReadResult fills the CFileInfo that
 * StoreResult takes, so it belongs between Copy and StoreResult. Nothing is kept between calls:
 * all state travels in the arguments.
 */
#include "audio/convert/CPictureConversion.h"

#include <cstring>

#include "audio/convert/CEncFileInfo.h"
#include "files/manager/CTavikQZ.h"
#include "files/manager/IDatabaseHandler.h"
#include "imaging/bitmap/CopyPhotoFile.h"
#include "imaging/export/CImageExport.h"
#include "imaging/save/CPictureSaveParams.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "mediadb/tags/CWriteContentInfo.h"

namespace {

int Field(const TEncoderSettings& settings, int offset) { return GetAreaInt(settings.area, offset); }

}  // namespace

CString CPictureConversion::TargetExtension(const TEncoderSettings& settings) {
  // Empty means "keep the source's format", for a record of another type as well as for format 0;
  // FillRequest relies on this to tell a conversion from a copy.
  if (settings.type != kEncoderPicture || Field(settings, picture_area::kConvertFormat) == 0) return CString();
  // The stored text is outside input: bounded by its field.
  char text[picture_area::kExtensionSize + 1] = {};
  // The copy fills at most kExtensionSize bytes, so the extra zeroed byte ends the text even when
  // the field has no terminator.
  std::memcpy(text, settings.area + picture_area::kExtension, picture_area::kExtensionSize);
  // Both ".jpg" and "jpg" give "jpg".
  const char* extension = text[0] == '.' ? text + 1 : text;
  return CString(extension);
}

void CPictureConversion::FillRequest(CPictureSaveParams& request, const char* source, const char* target,
                                     const TEncoderSettings& settings, bool overwrite) {
  request.Init();
  request.SetSourcePath(source);
  request.SetTargetPath(target);
  const bool convert = !TargetExtension(settings).IsEmpty();
  request.applyEdits = Field(settings, picture_area::kApplyEdits) != 0;
  request.overwrite = overwrite || Field(settings, picture_area::kOverwrite) != 0;
  request.copySideFile = Field(settings, picture_area::kCopySideFile) != 0;
  request.resize = Field(settings, picture_area::kResize) != 0;
  // Enlarging counts only together with resizing, and noEnlarging is its exact opposite. Without
  // resizing the target size is 0 by 0, whatever the record holds.
  request.enlarge = request.resize && Field(settings, picture_area::kEnlarge) != 0;
  request.noEnlarging = request.enlarge ? 0 : 1;
  request.targetWidth = request.resize ? Field(settings, picture_area::kWidth) : 0;
  request.targetHeight = request.resize ? Field(settings, picture_area::kHeight) : 0;
  const int quality = Field(settings, picture_area::kJpegQuality);
  // A value outside 1 to 100 leaves the quality as Init set it.
  if (quality >= 1 && quality <= 100) request.jpegQuality = quality;
  request.drawComment = request.applyEdits && Field(settings, picture_area::kDrawComment) != 0;
  request.applyDisplayGamma = Field(settings, picture_area::kDisplayGamma) != 0;
  // A new format, a new size or edits in the pixels need a decode.
  request.reencode = convert || request.resize || request.applyEdits;
}

bool CPictureConversion::Copy(const char* source, const char* target, const TEncoderSettings& settings,
                              bool overwrite) {
  if (settings.type != kEncoderPicture || !source || !target) return false;
  CPictureSaveParams request;
  FillRequest(request, source, target, settings, overwrite);
  // The dispatcher chooses the format by the target's name.
  CImageExport exporter;
  // The request only points to the exporter, which lives on this stack frame, so the request must
  // not be used after Copy returns.
  request.exporter = &exporter;
  return CopyPhotoFile(request) != 0;
}

bool CPictureConversion::ReadResult(const char* path, const CFileInfo& source, const CEncFileInfo& target,
                                    CFileInfo& result) {
  CTavikQZ* files = GetTavikQZ();
  if (!path || !files || files->GetFileInfo(path, &result, TRUE, nullptr, FALSE, FALSE) != 1) return false;
  result.SetContentInfo(source);
  target.ApplyTagsTo(&result);
  // Set last, so the folder's name replaces an album that came with either set of tags.
  result.SetAlbum(CEncFileInfo::FolderNameOf(path));
  return true;
}

void CPictureConversion::StoreResult(CFileInfo& result, const TEncoderSettings& settings, const CEncFileInfo& target) {
  if (Field(settings, picture_area::kApplyEdits) != 0) {
    CWriteContentInfo(FALSE, FALSE).Write(&result, TRUE);
  } else if (IDatabaseHandler* database = IsDatabaseOpen() ? GetDatabaseHandler() : nullptr) {
    // Without applied edits the file's own tags stay untouched; if no database is open either,
    // nothing is stored.
    database->WriteFileInfo(&result, nullptr, TRUE, FALSE, nullptr);
  }
  // Only a row the database holds can be shared.
  if (target.GetOption(CEncFileInfo::kMakePublic) && IsDatabaseOpen())
    if (auto* database = dynamic_cast<CDatabaseHandler*>(GetDatabaseHandler()))
      database->SetPrivate(&result, FALSE, nullptr);
}
