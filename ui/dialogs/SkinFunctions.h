#pragma once
// Free functions of the dialog layer that many dialogs and windows share:
// the skin's font of a section, single values of the skin's "Surface.ini",
// the control templates of a skin file, and shortcuts to the user settings
// of the application. GUI thread only.

#include "platform/base/CString.h"
#include "platform/gdi/GdiTypes.h"

class CRVControlTemplateCacheEntry;

// The face of the program's fonts where a skin names none.
inline constexpr char kSkinFontFace[] = "Liberation Sans";

// Presets an 11-pixel, normal-weight, antialiased font of the program's
// face, then reads the keys "font.*" of `section` of the current skin's
// "Surface.ini" over it. False for a null font or when the file does not
// open (the presets stay).
bool ReadSkinFont(const char* section, LOGFONT* font);

// The one reader of the skins' "Surface.ini" values, which the main
// window's reads (app/skin/SurfaceIni.h) share: the text of a key in
// `skinFolder`, else in `defaultFolder` unless that is empty; false when
// neither holds the key. A folder may end in a backslash or not.
bool ReadSurfaceText(const CString& skinFolder, const CString& defaultFolder, const char* section, const char* key,
                     CString& text);
// Up to four comma-separated integers of `text`; missing ones, and those
// that are no number, 0.
void ParseSurfaceInts(const char* text, int values[4]);

// Up to four comma-separated integers of a key of "Surface.ini" in
// `skinFolder` (the current skin when null), missing ones 0; false when the
// key is missing or empty. With `fallback`, a key the skin lacks is read
// from the default skin.
bool SkinGetSurfaceInts(const char* section, const char* key, int values[4], const char* skinFolder = nullptr,
                        bool fallback = false);
// The first of those integers; 0 and false when the key is missing.
bool SkinGetSurfaceInt(const char* section, const char* key, int* value, const char* skinFolder = nullptr,
                       bool fallback = false);
// Cut to `size` - 1 characters; the default when the key is missing.
CString SkinGetSurfaceString(const char* section, const char* key, const char* defaultValue, int size = 260,
                             const char* skinFolder = nullptr, bool fallback = false);

// The toolkit's cached control templates of a skin file (read on first
// use); null when the file cannot be read.
CRVControlTemplateCacheEntry* GetControlTemplatesForFile(const char* path);

int AppGetSettingInt(const char* section, const char* key, int defaultValue);
CString AppGetSettingString(const char* section, const char* key, const char* defaultValue);
BOOL AppWriteSettingInt(const char* section, const char* key, int value);
