#include "player/FontRegistry.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <strings.h>
#include <system_error>

namespace {

constexpr size_t kMaxNameChars = 63;
// A folder of a user's drive may hold anything; the scan stops counting here.
constexpr size_t kMaxScannedFiles = 4096;
constexpr const char* kStandIn = "Arial";

bool SameName(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

bool IsTtf(const std::filesystem::path& path) {
  const std::string ext = path.extension().string();
  return SameName(ext, ".ttf");
}

}  // namespace

void FontRegistry::ScanFontFolder(const std::string& folder) {
  std::error_code error;
  std::filesystem::directory_iterator it(folder, error), end;
  std::vector<std::string> files;
  for (; !error && it != end && files.size() < kMaxScannedFiles; it.increment(error)) {
    if (it->is_regular_file(error) && IsTtf(it->path())) files.push_back(it->path().string());
  }
  // Directory order is unspecified, and FindFont takes the first live entry of a name, so sorting
  // makes the choice among duplicates repeatable.
  std::sort(files.begin(), files.end());
  for (const std::string& file : files) {
    std::string why;
    auto font = TrueTypeFont::FromFile(file, 0, 0, &why);
    // A file that does not load as a font is passed over and the scan goes on.
    if (!font) continue;
    FontSourceInfo info;
    info.nameInfo = font->NameKind();
    directory_.push_back(Entry{font->FullName(), file, info});
  }
}

// An older live entry of the same name is marked rather than erased, and FindFont passes over it
// from then on.
void FontRegistry::RegisterFont(const std::string& name, const std::string& path, const FontSourceInfo& info) {
  for (Entry& entry : directory_) {
    if (entry.info.sourceKind != kFontSuperseded && SameName(entry.name, name)) {
      entry.info.sourceKind = kFontSuperseded;
      break;
    }
  }
  directory_.push_back(Entry{name, path, info});
}

bool FontRegistry::FindFont(const std::string& name, std::string* path, FontSourceInfo* info) const {
  for (const Entry& entry : directory_) {
    if (entry.info.sourceKind == kFontSuperseded || !SameName(entry.name, name)) continue;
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
  const bool usual = std::any_of(std::begin(kUsual), std::end(kUsual), [&](const char* u) { return SameName(name, u); });
  // The outputs have no place for a face index and Load passes none, so a match that is not the
  // first face of its file is refused.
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

// Takes a free slot, else the unreferenced one with the fewest uses: among idle slots with 5, 2
// and 2 uses, the first with 2. Reusing a slot destroys its font, which is why referenced slots
// are left alone. When all are referenced, uncached_ owns the font instead.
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
      if (s.references == 0 && (slot == nullptr || s.uses < slot->uses)) slot = &s;
    }
  }
  if (slot == nullptr) {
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
  // Slots store the name cut to 63 bytes, so the key is cut alike or a longer name would not match
  // its own slot.
  const std::string key = name.substr(0, kMaxNameChars);
  for (FontCacheSlot& slot : cache_) {
    if (slot.used && SameName(slot.name, key)) {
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
      if (slot.references > 0) --slot.references;
      return;
    }
  }
  // A font outside the slots has a single user, because OpenFont does not search uncached_, so it
  // is destroyed on release.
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

// Destroys the fonts whatever their reference counts, so pointers from OpenFont must no longer be
// used. The directory stays, and faces can be opened again.
void FontRegistry::UnloadAll() {
  for (FontCacheSlot& slot : cache_) slot = FontCacheSlot{};
  uncached_.clear();
}

FontRegistry& PlayerFonts() {
  static FontRegistry registry;
  return registry;
}
