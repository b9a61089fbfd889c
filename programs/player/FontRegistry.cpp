/*
 * Turns a font name into a parsed font that callers borrow and hand back. Names are looked up
 * without regard to case in directory_, which folder scans and registrations fill, and then among
 * the system's fonts. OpenFont answers from the cache when it can, otherwise loads the file and
 * gives it a slot. A released font stays parsed in its slot until another font needs the place.
 * Nothing here takes a lock.
 */
#include "programs/player/FontRegistry.h"

#include <algorithm>
#include <iterator>
#include <strings.h>

#include "platform/base/NoCase.h"
#include "platform/files/FileApi.h"
#include "platform/files/FileSupport.h"

namespace {

// Applied both when a slot is named and when it is looked up, so a longer name still finds its
// slot. Names that agree in their first 63 bytes share one.
constexpr size_t kMaxNameChars = 63;
// A folder of a user's drive may hold anything; the scan stops counting here.
constexpr size_t kMaxScannedFiles = 4096;
constexpr const char* kStandIn = "Arial";

}  // namespace

void FontRegistry::ScanFontFolder(const std::string& folder) {
  std::string pattern = folder;
  // An empty folder gets no separator, so the pattern is then relative to the current directory.
  if (!pattern.empty() && pattern.back() != '\\' && pattern.back() != '/') pattern += '\\';
  const std::string prefix = pattern;
  pattern += "*.ttf";
  WIN32_FIND_DATA found{};
  HANDLE find = FindFirstFile(pattern.c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return;
  std::vector<std::string> files;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) files.push_back(prefix + found.cFileName);
  } while (files.size() < kMaxScannedFiles && FindNextFile(find, &found));
  FindClose(find);
  // FindFont takes the first live entry of a name, so sorting makes the choice between two files
  // with the same font name independent of the order the folder lists them in.
  std::sort(files.begin(), files.end());
  for (const std::string& file : files) {
    std::string linuxPath;
    if (!platform::LinuxPathOf(file.c_str(), linuxPath)) continue;
    std::string why;
    // Parsed here just for its name and freed at the end of the round; Load reads the file again
    // when the font is wanted.
    auto font = TrueTypeFont::FromFile(linuxPath, 0, 0, &why);
    if (!font) continue;
    FontSourceInfo info;
    info.nameInfo = font->NameKind();
    directory_.push_back(Entry{font->FullName(), linuxPath, info});
  }
}

void FontRegistry::RegisterFont(const std::string& name, const std::string& path, const FontSourceInfo& info) {
  for (Entry& entry : directory_) {
    // The old entry stays in the list but is passed over by FindFont. A font already cached under
    // the name goes on answering OpenFont.
    if (entry.info.sourceKind != kFontSuperseded && utf8::EqualNoCase(entry.name, name)) {
      entry.info.sourceKind = kFontSuperseded;
      break;
    }
  }
  directory_.push_back(Entry{name, path, info});
}

bool FontRegistry::FindFont(const std::string& name, std::string* path, FontSourceInfo* info) const {
  for (const Entry& entry : directory_) {
    if (entry.info.sourceKind == kFontSuperseded || !utf8::EqualNoCase(entry.name, name)) continue;
    if (path != nullptr) *path = entry.path;
    if (info != nullptr) *info = entry.info;
    return true;
  }
  return FindSystemFont(name, path, info);
}

bool FontRegistry::FindSystemFont(const std::string& name, std::string* path, FontSourceInfo* info) const {
  std::string file;
  int index = 0;
  // The usual Windows faces have metric-compatible stand-ins that
  // fontconfig knows by their names; any other face is drawn in DejaVu.
  static const char* const kUsual[] = {"Arial", "Times New Roman", "Courier New", "Helvetica", "Times", "Courier"};
  const bool usual = std::any_of(std::begin(kUsual), std::end(kUsual), [&](const char* u) { return utf8::EqualNoCase(name, u); });
  // FontSourceInfo has no field for a face index, so a match that is not face 0 of its file counts
  // as not found. "Verdana", when no entry has it, is looked up as "DejaVu Sans".
  if (!lumira::gdi::FindFontFile(usual ? name : "DejaVu Sans", false, false, &file, &index) || index != 0) {
    return false;
  }
  if (path != nullptr) *path = file;
  if (info != nullptr) *info = FontSourceInfo{};
  return true;
}

std::unique_ptr<TrueTypeFont> FontRegistry::Load(const std::string& path, const FontSourceInfo& info) const {
  std::string why;
  return TrueTypeFont::FromFile(path, info.dataOffset, info.length, &why);
}

TrueTypeFont* FontRegistry::AddToCache(const std::string& name, std::unique_ptr<TrueTypeFont> font) {
  FontCacheSlot* slot = nullptr;
  for (FontCacheSlot& s : cache_) {
    if (!s.used) {
      slot = &s;
      break;
    }
  }
  if (slot == nullptr) {
    for (FontCacheSlot& s : cache_) {
      // Among slots nobody holds, the least used gives way, the first one on a tie: with uses 5, 2
      // and 2 the second slot is taken. Overwriting the slot frees its font.
      if (s.references == 0 && (slot == nullptr || s.uses < slot->uses)) slot = &s;
    }
  }
  if (slot == nullptr) {
    // The vector may move its pointers as it grows, but the font itself stays put, so the returned
    // address holds. OpenFont does not search here, so the same name asked again is loaded again.
    uncached_.push_back(std::move(font));
    return uncached_.back().get();
  }
  *slot = FontCacheSlot{};
  slot->used = true;
  slot->font = std::move(font);
  slot->references = 1;
  slot->uses = 1;
  slot->name = name.substr(0, kMaxNameChars);
  return slot->font.get();
}

TrueTypeFont* FontRegistry::OpenFont(const std::string& name) {
  const std::string key = name.substr(0, kMaxNameChars);
  for (FontCacheSlot& slot : cache_) {
    if (slot.used && utf8::EqualNoCase(slot.name, key)) {
      ++slot.uses;
      ++slot.references;
      return slot.font.get();
    }
  }
  std::string path;
  FontSourceInfo info;
  std::unique_ptr<TrueTypeFont> font;
  if (FindFont(name, &path, &info)) font = Load(path, info);
  if (!font && FindFont(kStandIn, &path, &info)) font = Load(path, info);
  if (!font) return nullptr;
  return AddToCache(key, std::move(font));
}

void FontRegistry::ReleaseFont(TrueTypeFont* font) {
  if (font == nullptr) return;
  for (FontCacheSlot& slot : cache_) {
    if (slot.used && slot.font.get() == font) {
      // At zero the font is kept and merely becomes a candidate for replacement in AddToCache.
      if (slot.references > 0) --slot.references;
      return;
    }
  }
  uncached_.erase(std::remove_if(uncached_.begin(), uncached_.end(),
                                 [font](const std::unique_ptr<TrueTypeFont>& f) { return f.get() == font; }),
                  uncached_.end());
}

int FontRegistry::CachedCount() const {
  return static_cast<int>(std::count_if(cache_.begin(), cache_.end(), [](const FontCacheSlot& s) { return s.used; }));
}

bool FontRegistry::IsCached(const TrueTypeFont* font) const {
  return std::any_of(cache_.begin(), cache_.end(), [font](const FontCacheSlot& s) { return s.used && s.font.get() == font; });
}

void FontRegistry::UnloadAll() {
  // Frees fonts that are still referenced too, so no pointer from OpenFont may be used afterwards.
  // directory_ stays, and names can be opened again.
  for (FontCacheSlot& slot : cache_) slot = FontCacheSlot{};
  uncached_.clear();
}

FontRegistry& PlayerFonts() {
  static FontRegistry registry;
  return registry;
}
