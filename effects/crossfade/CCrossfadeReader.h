#pragma once
// Reads the crossfade definitions file "Crossfades.xml": every child of the
// root element named "X_Fade", "BlackCut", "AlphaThreshold" or
// "AlphaSmooth" (compared without regard to case) becomes a crossfade of
// that kind, set up from the element's attributes; a wipe whose "File" is
// not a readable 8-bit uncompressed bitmap beside the file is left out. A
// missing, empty, malformed or oversized file gives no crossfades.

#include <memory>
#include <string>
#include <vector>

class IVideoCrossfade;

class CCrossfadeReader {
 public:
  // Files of this size or larger are refused.
  static constexpr size_t kMaxFileBytes = 10u * 1024 * 1024;
  static constexpr const char* kFileName = "Crossfades.xml";

  // The folder of the file and of the wipes' maps, with its closing
  // backslash; by default the program's "VazazOR\SlideShow\".
  explicit CCrossfadeReader(std::string folder = DefaultFolder());
  static std::string DefaultFolder();

  // The crossfades in document order; their count.
  size_t Load(std::vector<std::unique_ptr<IVideoCrossfade>>& list) const;
  // The same over a document in memory.
  size_t Parse(const char* data, size_t size, std::vector<std::unique_ptr<IVideoCrossfade>>& list) const;

 private:
  std::string m_folder;
};
