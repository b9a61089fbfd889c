#pragma once
// The fonts text is drawn with, found by their full name: files in the
// program's and the presentation's "Fonts" folders, fonts a presentation
// carries in its own file, and the system's through fontconfig. Parsed
// fonts are kept in a small cache with reference and use counts; a name
// that cannot be found or read is served by the "Arial" stand-in.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/TrueTypeFont.h"

using lumira::gdi::TrueTypeFont;

enum FontSourceKind : int {
  kFontFromFolder = 1,
  kFontEmbedded = 2,
  kFontSuperseded = 5,
};

struct FontSourceInfo {
  int nameInfo = lumira::gdi::kFontNameUnicode;
  int sourceKind = kFontFromFolder;
  unsigned long long dataOffset = 0;
  unsigned long long length = 0;  // 0: to the end of the file
};

struct FontCacheSlot {
  bool used = false;
  std::unique_ptr<TrueTypeFont> font;
  int references = 0;
  int uses = 0;
  std::string name;  // the name it was asked for, at most 63 characters
};

class FontRegistry {
 public:
  static constexpr int kCacheSlots = 16;

  // Every *.ttf file of the folder that reads as a font.
  void ScanFontFolder(const std::string& folder);
  // The newest registration of a name wins over earlier ones.
  void RegisterFont(const std::string& name, const std::string& path, const FontSourceInfo& info);
  // Case-insensitive; a cached name answers first.
  bool FindFont(const std::string& name, std::string* path, FontSourceInfo* info) const;
  // A font to draw with, or null when not even the stand-in can be read.
  // Each returned font is handed back through ReleaseFont.
  TrueTypeFont* OpenFont(const std::string& name);
  void ReleaseFont(TrueTypeFont* font);
  // The number of used cache slots.
  int CachedCount() const;
  bool IsCached(const TrueTypeFont* font) const;
  void UnloadAll();

 private:
  struct Entry {
    std::string name;
    std::string path;
    FontSourceInfo info;
  };
  std::unique_ptr<TrueTypeFont> Load(const std::string& path, const FontSourceInfo& info) const;
  bool FindSystemFont(const std::string& name, std::string* path, FontSourceInfo* info) const;
  TrueTypeFont* AddToCache(const std::string& name, std::unique_ptr<TrueTypeFont> font);

  std::vector<Entry> directory_;
  std::array<FontCacheSlot, kCacheSlots> cache_;
  // Fonts handed out while every slot was referenced; freed on release.
  std::vector<std::unique_ptr<TrueTypeFont>> uncached_;
};

// The registry of the process (the player's fonts are one set for all
// presentations shown by it).
FontRegistry& PlayerFonts();
