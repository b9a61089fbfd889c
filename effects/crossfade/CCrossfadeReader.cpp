/*
 * Turns the definitions file into crossfade objects. Load reads the whole file into memory and
 * passes it to Parse, which runs a SAX reader over it. The handler builds one object for each
 * recognised child of the root and collects them in a local list, which replaces the caller's list
 * only when the whole document parses.
 */
#include "effects/crossfade/CCrossfadeReader.h"

#include "effects/crossfade/CVCFAlphaCut.h"
#include "effects/crossfade/CVCFAlphaSmooth.h"
#include "effects/crossfade/CVCFBlackCut.h"
#include "effects/crossfade/CVCFFade.h"
#include "foundation/xml/CSaxReader.h"
#include "platform/base/CRT.h"
#include "platform/files/CFile.h"
#include "platform/files/SpecialFolders.h"

namespace {

// The file is a flat list: nothing deeper is of use.
constexpr int kMaxDepth = 64;

enum class Kind { kNone, kFade, kBlackCut, kAlphaCut, kAlphaSmooth };

Kind KindOf(const char* name) {
  if (_stricmp(name, "X_Fade") == 0) return Kind::kFade;
  if (_stricmp(name, "BlackCut") == 0) return Kind::kBlackCut;
  if (_stricmp(name, "AlphaThreshold") == 0) return Kind::kAlphaCut;
  if (_stricmp(name, "AlphaSmooth") == 0) return Kind::kAlphaSmooth;
  return Kind::kNone;
}

// Attributes are a flat array of name, value, name, value, ended by a null; the first match wins.
const char* FindAttribute(const char* const* attributes, const char* name) {
  for (; attributes && attributes[0] && attributes[1]; attributes += 2)
    if (_stricmp(attributes[0], name) == 0) return attributes[1];
  return nullptr;
}

// Holds references to the folder and the list, so both must outlive the handler.
class CrossfadeHandler : public CSaxReader::Handler {
 public:
  CrossfadeHandler(const std::string& folder, std::vector<std::unique_ptr<IVideoCrossfade>>& list)
      : m_folder(folder), m_list(list) {}

  void StartElement(const char* name, const char* const* attributes) override {
    // Counted before any early return, because EndElement decrements for skipped elements too. The
    // root sees depth 0 and its children 1, so grandchildren at 2 are ignored.
    const int depth = m_depth++;
    if (depth != 1) return;
    const Kind kind = KindOf(name);
    if (kind == Kind::kNone) return;
    std::unique_ptr<IVideoCrossfade> made;
    switch (kind) {
      case Kind::kFade:
        made = std::make_unique<CVCFFade>();
        break;
      case Kind::kBlackCut:
        made = std::make_unique<CVCFBlackCut>();
        break;
      case Kind::kAlphaCut:
      case Kind::kAlphaSmooth: {
        const char* file = FindAttribute(attributes, "File");
        int width = 0, height = 0;
        // A null pixel buffer checks the headers alone; the pixels are read later, at the first
        // mix. Returning here drops just this element, and parsing goes on with the next.
        if (!file || !*file || !CVCFAlphaBmp::ReadMap(m_folder + file, width, height, nullptr)) return;
        std::unique_ptr<CVCFAlphaBmp> wipe;
        if (kind == Kind::kAlphaCut)
          wipe = std::make_unique<CVCFAlphaCut>();
        else
          wipe = std::make_unique<CVCFAlphaSmooth>();
        wipe->SetFolder(m_folder);
        made = std::move(wipe);
        break;
      }
      case Kind::kNone:
        return;
    }
    // Common to all kinds: for a wipe this is what stores the File name that was only checked
    // above.
    made->ParseAttributes(attributes);
    m_list.push_back(std::move(made));
  }
  void EndElement(const char*) override { --m_depth; }

 private:
  const std::string& m_folder;
  std::vector<std::unique_ptr<IVideoCrossfade>>& m_list;
  int m_depth = 0;
};

}  // namespace

CCrossfadeReader::CCrossfadeReader(std::string folder) : m_folder(std::move(folder)) {}

std::string CCrossfadeReader::DefaultFolder() { return platform::GetProgramDataFolder() + "\\VazazOR\\SlideShow\\"; }

size_t CCrossfadeReader::Load(std::vector<std::unique_ptr<IVideoCrossfade>>& list) const {
  list.clear();
  std::string data;
  try {
    CFile file;
    if (!file.Open((m_folder + kFileName).c_str(), CFile::modeRead | CFile::shareDenyNone)) return 0;
    const ULONGLONG length = file.GetLength();
    // The limit is tested before the length is narrowed to size_t and UINT, so neither cast can
    // lose bits.
    if (length == 0 || length >= kMaxFileBytes) return 0;
    data.resize(static_cast<size_t>(length));
    if (file.Read(data.data(), static_cast<UINT>(data.size())) != data.size()) return 0;
  } catch (...) {
    // Exceptions from the file or the allocation also end as no crossfades; the list was already
    // cleared.
    return 0;
  }
  return Parse(data.data(), data.size(), list);
}

size_t CCrossfadeReader::Parse(const char* data, size_t size, std::vector<std::unique_ptr<IVideoCrossfade>>& list) const {
  list.clear();
  // Repeated here because Parse can be called without Load.
  if (!data || size == 0 || size >= kMaxFileBytes) return 0;
  // One pass makes the crossfades; a document that fails anywhere gives
  // none, as if nothing had been made.
  std::vector<std::unique_ptr<IVideoCrossfade>> made;
  CrossfadeHandler handler(m_folder, made);
  CSaxReader reader(handler, kMaxDepth);
  if (!reader.Parse(data, size, true)) return 0;
  list = std::move(made);
  return list.size();
}
