/*
 * Reads fonts, numbers and texts from a skin's Surface.ini, and passes settings calls on to the
 * registered application. Surface texts and numbers go through ReadSurfaceText, which tries the
 * chosen skin first and the default skin second; the font reader looks in the current skin alone.
 * Each lookup opens the ini file anew, so no state is kept between calls. The settings functions
 * answer with the caller's default, or FALSE for a write, while no application is registered.
 */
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

CString SurfacePath(const CString& folder) {
  if (folder.IsEmpty()) return folder;
  // Accepts the folder with or without its trailing backslash.
  return folder.Right(1) == "\\" ? folder + "Surface.ini" : folder + "\\Surface.ini";
}

bool ReadSurfaceKey(const CString& folder, const char* section, const char* key, CString& text) {
  const CString path = SurfacePath(folder);
  CRVIniFile file;
  // The key is tested separately because GetString with an empty default could not tell a missing
  // key from an empty value.
  if (path.IsEmpty() || !file.CRVIniFileOpen(path) || !file.IsOpen() || !file.HasKey(section, key)) return false;
  text = file.GetString(section, key, "");
  return true;
}

CString CurrentSkin() { return GetSkinFilePath(nullptr); }

// An empty result, from no fallback or no application, turns the second lookup off.
CString DefaultSkin(bool fallback) {
  IDialogApplication* application = fallback ? GetDialogApplication() : nullptr;
  return application ? application->GetDefaultSkinFolderPath() : CString();
}

}  // namespace

bool ReadSkinFont(const char* section, LOGFONT* font) {
  if (!font) return false;
  std::memset(font, 0, sizeof *font);
  // The defaults are filled in before the first file check, so the caller has a complete font even
  // when the result is false. A negative height asks for the character height rather than the cell
  // height.
  font->lfHeight = -11;
  font->lfWeight = 400;
  font->lfCharSet = DEFAULT_CHARSET;
  font->lfQuality = ANTIALIASED_QUALITY;
  // One character less than the array, so the zero from memset stays as terminator.
  std::strncpy(font->lfFaceName, kSkinFontFace, LF_FACESIZE - 1);
  const CString path = SurfacePath(CurrentSkin());
  if (path.IsEmpty() || GetFileAttributes(path) == INVALID_FILE_ATTRIBUTES) return false;
  CRVIniFile file;
  if (!file.CRVIniFileOpen(path) || !file.IsOpen()) return false;
  return file.GetFont(section, "font", *font);
}

bool ReadSurfaceText(const CString& skinFolder, const CString& defaultFolder, const char* section, const char* key,
                     CString& text) {
  if (!section || !key) return false;
  // The fallback works per key: a skin that has the key, even with an empty value, keeps the
  // default skin from being asked.
  return ReadSurfaceKey(skinFolder, section, key, text) ||
         (!defaultFolder.IsEmpty() && ReadSurfaceKey(defaultFolder, section, key, text));
}

// Takes up to four comma-separated decimal numbers; a field without a number leaves its place at
// 0. "3,,7" gives 3, 0, 7, 0.
void ParseSurfaceInts(const char* text, int values[4]) {
  for (int i = 0; i < 4; ++i) values[i] = 0;
  const char* at = text ? text : "";
  for (int i = 0; i < 4 && *at; ++i) {
    char* end = nullptr;
    const long number = std::strtol(at, &end, 10);
    if (end != at) values[i] = static_cast<int>(number);
    // Searching from where the number ended skips trailing text, so "5px,2" gives 5 and 2.
    const char* comma = std::strchr(end, ',');
    if (!comma) break;
    at = comma + 1;
  }
}

bool SkinGetSurfaceInts(const char* section, const char* key, int values[4], const char* skinFolder, bool fallback) {
  CString text;
  const bool found =
      ReadSurfaceText(skinFolder ? CString(skinFolder) : CurrentSkin(), DefaultSkin(fallback), section, key, text);
  ParseSurfaceInts(found ? text.GetString() : "", values);
  // An existing but empty entry reports false; the values are then four zeros.
  return found && !text.IsEmpty();
}

// Passes on the first number of the entry; when none is found, the value is set to 0 rather than
// left alone.
bool SkinGetSurfaceInt(const char* section, const char* key, int* value, const char* skinFolder, bool fallback) {
  int values[4];
  const bool found = SkinGetSurfaceInts(section, key, values, skinFolder, fallback);
  if (value) *value = values[0];
  return found;
}

CString SkinGetSurfaceString(const char* section, const char* key, const char* defaultValue, int size,
                             const char* skinFolder, bool fallback) {
  CString text;
  if (!ReadSurfaceText(skinFolder ? CString(skinFolder) : CurrentSkin(), DefaultSkin(fallback), section, key, text))
    text = defaultValue ? defaultValue : "";
  // The size counts a terminator as a C buffer would: 10 keeps at most 9 characters. Zero or less
  // means no limit.
  if (size > 0 && text.GetLength() > size - 1) text = text.Left(size - 1);
  return text;
}

CRVControlTemplateCacheEntry* GetControlTemplatesForFile(const char* path) {
  if (!path || !*path) return nullptr;
  // The template lookup takes folder and file name apart, so the full path is split first.
  const RvOSAL::RvPath full(path);
  return GetControlTemplateFile(full.GetFolder(), full.GetFileName());
}

int AppGetSettingInt(const char* section, const char* key, int defaultValue) {
  IDialogApplication* application = GetDialogApplication();
  return application ? application->GetAppSettingInt(section, key, defaultValue) : defaultValue;
}

CString AppGetSettingString(const char* section, const char* key, const char* defaultValue) {
  IDialogApplication* application = GetDialogApplication();
  // A null default becomes an empty text here, so no CString is built from null.
  if (!application) return defaultValue ? defaultValue : "";
  return application->GetAppSettingString(section, key, defaultValue);
}

BOOL AppWriteSettingInt(const char* section, const char* key, int value) {
  IDialogApplication* application = GetDialogApplication();
  return application ? application->WriteAppSettingInt(section, key, value) : FALSE;
}
