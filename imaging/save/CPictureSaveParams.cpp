/*
 * Fills a picture request with defaults and bounded paths. Init gives each field a value and the
 * constructor runs it, so no request starts with stray data. InitEditedCopy starts with Init too,
 * so a field the caller sets itself, such as the replace step, must be set after it.
 */
#include "imaging/save/CPictureSaveParams.h"

#include <cstring>

#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFile.h"

namespace {

void CopyPath(char* target, const char* path) {
  size_t n = path ? std::strlen(path) : 0;
  // A null path counts as empty. A longer one is cut at 259 bytes: when a three-byte character
  // fills bytes 258 to 260, n steps back from 259 to 258 and the whole character is left out.
  if (n > CPictureSaveParams::kPathSize - 1) {
    n = CPictureSaveParams::kPathSize - 1;
    // Back off continuation bytes so that no character is cut in half.
    while (n > 0 && (static_cast<unsigned char>(path[n]) & 0xC0) == 0x80) --n;
  }
  if (n) std::memcpy(target, path, n);
  target[n] = 0;
}

}  // namespace

void CPictureSaveParams::Init() {
  std::memset(sourcePath, 0, sizeof sourcePath);
  std::memset(targetPath, 0, sizeof targetPath);
  reencode = 0;
  copySideFile = 1;
  overwrite = 1;
  applyEdits = 1;
  applyDisplayGamma = 0;
  resize = 1;
  enlarge = 0;
  writeSizeIntoSideFile = 0;
  drawComment = 0;
  jpegQuality = kDefaultJpegQuality;
  targetWidth = targetHeight = 0;
  resultWidth = resultHeight = 0;
  exporter = nullptr;
  beforeReplacing = nullptr;
  noEnlarging = 1;
}

void CPictureSaveParams::SetSourcePath(const char* path) { CopyPath(sourcePath, path); }

void CPictureSaveParams::SetTargetPath(const char* path) { CopyPath(targetPath, path); }

int CPictureSaveParams::ReadDefaultJpegQuality() {
  CConfigurationManager* configuration = GetConfigurationManager();
  if (!configuration) return kDefaultJpegQuality;
  CRVIniFile file;
  configuration->GetProgramSettings(file);
  return file.IsOpen() ? file.GetInt("JpgExport", "DefaultJpgQuality", kDefaultJpegQuality) : kDefaultJpegQuality;
}

void CPictureSaveParams::InitEditedCopy(const char* source, const char* target, IImageExportInterface* picked) {
  // Init clears both path buffers, so neither argument may point into this request's own paths.
  Init();
  SetSourcePath(source);
  SetTargetPath(target);
  reencode = 1;
  copySideFile = 0;
  overwrite = 1;
  applyEdits = 1;
  applyDisplayGamma = 0;
  resize = 0;
  enlarge = 0;
  writeSizeIntoSideFile = 0;
  drawComment = 1;
  jpegQuality = ReadDefaultJpegQuality();
  targetWidth = targetHeight = 0;
  exporter = picked;
  noEnlarging = 1;
}
