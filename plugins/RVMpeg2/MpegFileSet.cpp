/*
 * Presents one file, or up to nine parts of a DVD title set, as a single run of bytes, and
 * extracts the address map from the set's information file. Open stores each part's handle with
 * the running end offset; Read and Seek share one position, which Read translates into a part and
 * a place inside it. The object owns the handles until Close. The two map functions keep no state
 * and need no open set: ReadNavigationMap loads the information file and ParseNavigationMap checks
 * it and copies the map.
 */
#include "plugins/RVMpeg2/MpegFileSet.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/base/NoCase.h"
#include "platform/files/FileApi.h"
#include "platform/kernel/Synch.h"

namespace rvmpeg2 {

namespace {

constexpr size_t kSector = 2048;
constexpr size_t kMapPlace = 0xE4;
// A title set's information file holds a few hundred kilobytes; anything
// far larger is not one.
constexpr int64_t kLargestInformationFile = 64 << 20;

// The name part of a path in drive form or Linux form.
size_t NameStart(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? 0 : slash + 1;
}

HANDLE OpenForReading(const std::string& path) {
  return CreateFile(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
}

uint32_t BigEndian32(const uint8_t* bytes) {
  return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | bytes[3];
}

}  // namespace

MpegFileSet::~MpegFileSet() { Close(); }

bool MpegFileSet::IsFirstTitleSetPart(const std::string& path) {
  const size_t name = NameStart(path);
  return path.size() - name == 12 && ascii::StartsWithNoCase(std::string_view(path).substr(name), "VTS_") &&
         ascii::EndsWithNoCase(path, "_1.VOB");
}

bool MpegFileSet::Open(const char* path) {
  Close();
  if (!path || !*path) return false;
  m_path = path;
  // Nine parts keep the digit that is put into the name within '1' to '9'.
  const int parts = IsFirstTitleSetPart(m_path) ? kMostParts : 1;
  int64_t end = 0;
  for (int i = 0; i < parts; ++i) {
    std::string name = m_path;
    // The digit before ".VOB" names the part.
    if (i > 0) name[name.size() - 5] = static_cast<char>('1' + i);
    HANDLE handle = OpenForReading(name);
    if (handle == INVALID_HANDLE_VALUE) break;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(handle, &size) || size.QuadPart < 0) {
      CloseHandle(handle);
      break;
    }
    // Ends are cumulative: parts of 1000 and 500 bytes get the ends 1000 and 1500. An empty part
    // repeats the end before it, and Read passes over it.
    end += size.QuadPart;
    m_parts.push_back({handle, end});
  }
  m_position = 0;
  if (m_parts.empty()) m_path.clear();
  return !m_parts.empty();
}

void MpegFileSet::Close() {
  for (const Part& part : m_parts) CloseHandle(part.handle);
  m_parts.clear();
  m_path.clear();
  m_position = 0;
}

bool MpegFileSet::Seek(int64_t position) {
  // The position just behind the last byte is allowed; a Read there returns 0.
  if (m_parts.empty() || position < 0 || position > Size()) return false;
  m_position = position;
  return true;
}

int MpegFileSet::Read(uint8_t* buffer, int size) {
  if (!buffer || size <= 0 || m_parts.empty()) return m_parts.empty() ? -1 : 0;
  int done = 0;
  while (done < size && m_position < Size()) {
    // The outer condition keeps the position below the last end, so this search stops within the
    // list. With the ends 1000 and 1500, position 1200 gives part 1, place 200 and 300 bytes left.
    size_t part = 0;
    while (m_parts[part].end <= m_position) ++part;
    const int64_t start = part == 0 ? 0 : m_parts[part - 1].end;
    LARGE_INTEGER place{};
    place.QuadPart = m_position - start;
    // Bytes already copied are reported first. The position has moved past them, so a lasting
    // failure shows up as -1 on the next call.
    if (!SetFilePointerEx(m_parts[part].handle, place, nullptr, FILE_BEGIN)) return done > 0 ? done : -1;
    const int64_t left = m_parts[part].end - m_position;
    const DWORD wanted = static_cast<DWORD>(std::min<int64_t>(size - done, left));
    DWORD got = 0;
    if (!ReadFile(m_parts[part].handle, buffer + done, wanted, &got, nullptr)) return done > 0 ? done : -1;
    if (got == 0) break;  // the part shrank since it was opened
    done += static_cast<int>(got);
    m_position += got;
  }
  return done;
}

NavigationMapResult ParseNavigationMap(const uint8_t* ifo, size_t size, std::vector<uint8_t>& map) {
  map.clear();
  static const char kIdentifier[] = "DVDVIDEO-VTS";
  if (!ifo || size < kSector) return NavigationMapResult::kBadMap;
  if (std::memcmp(ifo, kIdentifier, sizeof kIdentifier - 1) != 0) return NavigationMapResult::kBadIdentifier;
  // The word counts sectors: 3 means byte 6144. The product is formed in 64 bits so that a large
  // word cannot wrap round and pass the bounds check.
  const uint64_t start = uint64_t{BigEndian32(ifo + kMapPlace)} * kSector;
  if (start == 0 || start > size || size - start < 4) return NavigationMapResult::kBadMap;
  const uint64_t length = BigEndian32(ifo + start);
  // The length includes its own four bytes, and these are copied with the map.
  if (length < 4 || length > size - start) return NavigationMapResult::kBadMap;
  // A length of 5000 becomes 3 sectors, 6144 bytes, with zeros after the copied part.
  const uint64_t rounded = (length + kSector - 1) / kSector * kSector;
  map.assign(static_cast<size_t>(rounded), 0);
  std::memcpy(map.data(), ifo + start, static_cast<size_t>(length));
  return NavigationMapResult::kOk;
}

NavigationMapResult ReadNavigationMap(const std::string& firstPart, std::vector<uint8_t>& map) {
  map.clear();
  const size_t name = NameStart(firstPart);
  const std::string tail = firstPart.substr(name);
  // Case matters here, unlike in IsFirstTitleSetPart: "vts_01_1.vob" opens as a title set but
  // yields no map.
  if (tail.size() != 12 || tail.compare(0, 4, "VTS_") != 0 || tail.compare(6, 6, "_1.VOB") != 0)
    return NavigationMapResult::kNotATitleSet;
  const std::string information = firstPart.substr(0, name) + tail.substr(0, 7) + "0.IFO";
  HANDLE handle = OpenForReading(information);
  if (handle == INVALID_HANDLE_VALUE) return NavigationMapResult::kMissing;
  LARGE_INTEGER size{};
  std::vector<uint8_t> bytes;
  // The limit is tested before the buffer is sized, which bounds the memory and lets the size fit
  // the DWORD passed to ReadFile.
  bool read = GetFileSizeEx(handle, &size) && size.QuadPart > 0 && size.QuadPart <= kLargestInformationFile;
  if (read) {
    bytes.resize(static_cast<size_t>(size.QuadPart));
    DWORD got = 0;
    read = ReadFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr) && got == bytes.size();
  }
  CloseHandle(handle);
  if (!read) return NavigationMapResult::kBadMap;
  return ParseNavigationMap(bytes.data(), bytes.size(), map);
}

}  // namespace rvmpeg2
