#include "ui/dialogs/SkinFunctions.h"

#include <cstdlib>
#include <cstring>

#include "foundation/ini/CRVIniFile.h"
#include "foundation/paths/RvPath.h"
#include "platform/files/FileApi.h"
#include "skin/core/templates/CRVControlTemplateFiles.h"
#include "ui/dialogs/CRVTessoDialog.h"
#include "ui/dialogs/IDialogApplication.h"

namespace {

CString SurfacePath(const char* skinFolder) {
  CString folder = skinFolder ? CString(skinFolder) : GetSkinFilePath(nullptr);
  if (folder.IsEmpty()) return folder;
  if (folder.Right(1) != "\\") folder += "\\";
  return folder + "Surface.ini";
}

// The key's text from the skin, else from the default skin when asked;
// false when neither has it.
bool ReadSurfaceText(const char* section, const char* key, const char* skinFolder, bool fallback, CString& text) {
  if (!section || !key) return false;
  CRVIniFile file;
  const CString path = SurfacePath(skinFolder);
  if (!path.IsEmpty() && file.CRVIniFileOpen(path) && file.IsOpen() && file.HasKey(section, key)) {
    text = file.GetString(section, key, "");
    return true;
  }
  IDialogApplication* application = GetDialogApplication();
  if (!fallback || !application) return false;
  const CString defaultSkin = application->GetDefaultSkinFolderPath();
  if (defaultSkin.IsEmpty()) return false;
  CRVIniFile defaults;
  if (!defaults.CRVIniFileOpen(SurfacePath(defaultSkin)) || !defaults.IsOpen() || !defaults.HasKey(section, key))
    return false;
  text = defaults.GetString(section, key, "");
  return true;
}

}  // namespace

bool ReadSkinFont(const char* section, LOGFONT* font) {
  if (!font) return false;
  std::memset(font, 0, sizeof *font);
  font->lfHeight = -11;
  font->lfWeight = 400;
  font->lfCharSet = DEFAULT_CHARSET;
  font->lfQuality = ANTIALIASED_QUALITY;
  std::strncpy(font->lfFaceName, kSkinFontFace, LF_FACESIZE - 1);
  const CString path = SurfacePath(nullptr);
  if (path.IsEmpty() || GetFileAttributes(path) == INVALID_FILE_ATTRIBUTES) return false;
  CRVIniFile file;
  if (!file.CRVIniFileOpen(path) || !file.IsOpen()) return false;
  return file.GetFont(section, "font", *font);
}

bool SkinGetSurfaceInts(const char* section, const char* key, int values[4], const char* skinFolder, bool fallback) {
  for (int i = 0; i < 4; ++i) values[i] = 0;
  CString text;
  if (!ReadSurfaceText(section, key, skinFolder, fallback, text) || text.IsEmpty()) return false;
  const char* at = text.GetString();
  for (int i = 0; i < 4; ++i) {
    char* end = nullptr;
    values[i] = static_cast<int>(std::strtol(at, &end, 10));
    if (end == at) values[i] = 0;
    at = end;
    while (*at == ' ' || *at == '\t') ++at;
    if (*at != ',') break;
    ++at;
  }
  return true;
}

bool SkinGetSurfaceInt(const char* section, const char* key, int* value, const char* skinFolder, bool fallback) {
  int values[4];
  const bool found = SkinGetSurfaceInts(section, key, values, skinFolder, fallback);
  if (value) *value = values[0];
  return found;
}

CString SkinGetSurfaceString(const char* section, const char* key, const char* defaultValue, int size,
                             const char* skinFolder, bool fallback) {
  CString text;
  if (!ReadSurfaceText(section, key, skinFolder, fallback, text)) text = defaultValue ? defaultValue : "";
  if (size > 0 && text.GetLength() > size - 1) text = text.Left(size - 1);
  return text;
}

CRVControlTemplateCacheEntry* GetControlTemplatesForFile(const char* path) {
  if (!path || !*path) return nullptr;
  const RvOSAL::RvPath full(path);
  return GetControlTemplateFile(full.GetFolder(), full.GetFileName());
}

int AppGetSettingInt(const char* section, const char* key, int defaultValue) {
  IDialogApplication* application = GetDialogApplication();
  return application ? application->GetAppSettingInt(section, key, defaultValue) : defaultValue;
}

CString AppGetSettingString(const char* section, const char* key, const char* defaultValue) {
  IDialogApplication* application = GetDialogApplication();
  if (!application) return defaultValue ? defaultValue : "";
  return application->GetAppSettingString(section, key, defaultValue);
}

BOOL AppWriteSettingInt(const char* section, const char* key, int value) {
  IDialogApplication* application = GetDialogApplication();
  return application ? application->WriteAppSettingInt(section, key, value) : FALSE;
}
