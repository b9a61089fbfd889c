#pragma once
// The bytes of one MPEG stream: a file, or the parts of a DVD title set
// ("VTS_01_1.VOB", "VTS_01_2.VOB" ...) read one after the other as if they
// were one file. Files are only ever opened for reading: the module never
// changes a user's file, not even its attributes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

namespace rvmpeg2 {

class MpegFileSet {
 public:
  static constexpr int kMostParts = 9;

  MpegFileSet() = default;
  ~MpegFileSet();
  MpegFileSet(const MpegFileSet&) = delete;
  MpegFileSet& operator=(const MpegFileSet&) = delete;

  // Opens the file; the first part of a title set opens the parts after it
  // up to the first that does not exist. False when the file cannot be read.
  bool Open(const char* path);
  void Close();
  bool IsOpen() const { return !m_parts.empty(); }
  const std::string& Path() const { return m_path; }
  int PartCount() const { return static_cast<int>(m_parts.size()); }
  // The end of each part within the whole stream.
  int64_t PartEnd(int part) const { return m_parts[static_cast<size_t>(part)].end; }
  int64_t Size() const { return m_parts.empty() ? 0 : m_parts.back().end; }
  int64_t Position() const { return m_position; }
  // Up to `size` bytes from the position on, across parts; 0 at the end,
  // -1 when a part cannot be read.
  int Read(uint8_t* buffer, int size);
  bool Seek(int64_t position);

  // Whether the name ends in VTS_, two characters and "_1.VOB" (any case).
  static bool IsFirstTitleSetPart(const std::string& path);

 private:
  struct Part {
    HANDLE handle;
    int64_t end;
  };
  std::string m_path;
  std::vector<Part> m_parts;
  int64_t m_position = 0;
};

// Why a title set's navigation map was not given.
enum class NavigationMapResult { kOk, kNotATitleSet, kMissing, kBadIdentifier, kBadMap };

// The VOBU address map of the title set whose first part is `firstPart`
// ("VTS_nn_1.VOB", exactly so): read from "VTS_nn_0.IFO" beside it, whole
// and raised to whole 2048-byte sectors.
NavigationMapResult ReadNavigationMap(const std::string& firstPart, std::vector<uint8_t>& map);
// The same map taken from the bytes of an information file. Every length
// and place in it is checked against the file: a map that claims more than
// the file holds is refused.
NavigationMapResult ParseNavigationMap(const uint8_t* ifo, size_t size, std::vector<uint8_t>& map);

}  // namespace rvmpeg2
