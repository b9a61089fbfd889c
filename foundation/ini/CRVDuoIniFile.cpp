/*
 * Answers ini reads from two stacked contents and sends writes to the upper one. The inherited
 * CRVIniFile part holds the base layer and m_second the overlay; CRVDuoIniFileOpen fills both and
 * settles which content sits where. Reads and writes take a CInternLock first and give up when it
 * is not valid, then ask the overlay and fall back to the base. Methods call one another with that
 * lock already held, so it has to nest. Whole-section reads and the entry walk merge both layers,
 * with names compared without regard to case.
 */
#include "foundation/ini/CRVDuoIniFile.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "foundation/ini/CRVIniContent.h"
#include "foundation/ini/CRVIniFileInternLock.h"
#include "platform/base/NoCase.h"

namespace {

// The sentinel probes of the integer reads: a key whose value equals the
// first probe is still found, because the second probe returns it too.
constexpr INT kProbe1 = 12345;
// Must differ from kProbe1. An overlay value of 12345 passes for the first default but comes back
// unchanged from the second probe, and 12345 != 54321 shows it was stored. Only a missing key
// echoes both.
constexpr INT kProbe2 = 54321;

// The copy has no size limit: the caller's buffer must hold the whole text and its terminating
// zero. A null buffer means that the caller does not want this part.
void CopyWhole(const std::string& text, LPSTR buffer) {
  if (!buffer) return;
  std::memcpy(buffer, text.c_str(), text.size() + 1);
}

}  // namespace

// Takes the base layer's lock, then the overlay's, unless the handle holds
// them; valid when the base layer is there and an overlay or a mode is.
class CRVDuoIniFile::CInternLock : public CRVIniFile::CBaseInternLock {
 public:
  // The base class part is built ahead of m_second, which gives the order base, then overlay.
  // Lock() follows the same order; keep the two alike, or two threads could each hold one lock and
  // wait for the other.
  explicit CInternLock(const CRVDuoIniFile& file)
      : CBaseInternLock(static_cast<const CRVIniFile&>(file)), m_second(file.m_second) {
    // Mode 0 needs both contents. In any other mode the base alone is enough, so the methods
    // behind the guard must still test m_second.GetContent() before they use the overlay.
    SetValid(file.GetContent() && (file.m_second.GetContent() || file.m_mode != 0));
  }
  // Both results are stored before they are combined; a direct || would skip the overlay's release
  // once the first had returned true.
  bool Release() override {
    const bool first = CBaseInternLock::Release();
    const bool second = m_second.Release();
    return first || second;
  }

 private:
  CBaseInternLock m_second;
};

CRVDuoIniFile::CRVDuoIniFile() = default;

// A running entry walk is not copied: the new handle's GetNextEntry returns false until its own
// GetFirstEntry has been called.
CRVDuoIniFile::CRVDuoIniFile(const CRVDuoIniFile& other)
    : CRVIniFile(other), m_second(other.m_second), m_mode(other.m_mode) {}

CRVDuoIniFile& CRVDuoIniFile::operator=(const CRVDuoIniFile& other) {
  if (this != &other) {
    CRVIniFile::operator=(other);
    m_second = other.m_second;
    m_mode = other.m_mode;
  }
  return *this;
}

CRVDuoIniFile::~CRVDuoIniFile() = default;

bool CRVDuoIniFile::CRVDuoIniFileOpen(LPCSTR firstPath, LPCSTR secondPath, int mode, bool lockAtOnce,
                                      const SECURITY_ATTRIBUTES* attributes) {
  Close();
  m_mode = mode;
  CRVIniFileOpen(firstPath, 0, attributes);
  // The second file is tried only once the first has a content. If it fails in mode 0 the base is
  // closed again, so the open fails as a whole; in other modes the base goes on alone.
  if ((mode != 0 || secondPath) && GetContent() && secondPath) {
    if (!m_second.CRVIniFileOpen(secondPath, 0, attributes) && mode == 0) CRVIniFile::Close();
  }
  // After the swap the first file's content sits in m_second and its values win, while the second
  // file serves as the base. Both must be present: swapping with an empty overlay would leave no
  // base, and guards would then be invalid.
  if (mode == 1 && GetContent() && m_second.GetContent()) std::swap(m_content, m_second.m_content);
  if (lockAtOnce) Lock();
  return IsOpen();
}

// A missing overlay is accepted only in a mode other than 0; an overlay that is there must be open
// as well.
bool CRVDuoIniFile::IsOpen() const {
  if (!GetContent() || (!m_second.GetContent() && m_mode == 0)) return false;
  return CRVIniFile::IsOpen() && (!m_second.GetContent() || m_second.IsOpen());
}

// Stricter than the guard's validity: a handle with mode 1, or one with mode -1 and no overlay,
// can be read but refuses writes.
bool CRVDuoIniFile::Writable() const { return m_mode <= 0 && GetContent() && m_second.GetContent(); }

// Asks whether the key exists, not what it holds, so an overlay value equal to the caller's
// default still hides the base's value. Call it with the guard held.
bool CRVDuoIniFile::ReadsFromSecond(LPCSTR section, LPCSTR key) {
  return m_second.GetContent() && section && key && m_second.HasKey(section, key);
}

// ---- reads ---------------------------------------------------------------------

int CRVDuoIniFile::GetStringToBufferImpl(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int size) {
  CInternLock guard(*this);
  if (!guard.IsValid()) return 0;
  // A null section lists the section names and a null key lists the section's merged lines. The
  // default value plays no part in either, and the section is tested first, so a null section wins
  // over a given key.
  if (!section) return GetSectionNamesImpl(buffer, size);
  if (!key) return GetSectionImpl(section, buffer, size);
  if (ReadsFromSecond(section, key)) return m_second.GetStringToBufferImpl(section, key, defaultValue, buffer, size);
  return CRVIniFile::GetStringToBufferImpl(section, key, defaultValue, buffer, size);
}

CString CRVDuoIniFile::GetStringImpl(LPCSTR section, LPCSTR key, LPCSTR defaultValue) {
  CInternLock guard(*this);
  // A handle that is not valid yields an empty string, not defaultValue; the numeric reads return
  // 0 in the same way.
  if (!guard.IsValid()) return CString();
  if (!section || !key) {
    // Measures first, then fetches into a buffer of that size plus one. The measure for section
    // names may be too high, so the string is built from the count n that the second call returns.
    const int needed = !section ? GetSectionNamesImpl(nullptr, 0) : GetSectionImpl(section, nullptr, 0);
    if (needed <= 0) return CString();
    std::vector<char> buffer(static_cast<size_t>(needed) + 1);
    const int n = GetStringToBufferImpl(section, key, defaultValue, buffer.data(), needed + 1);
    return CString(buffer.data(), n);
  }
  if (ReadsFromSecond(section, key)) return m_second.GetStringImpl(section, key, defaultValue);
  return CRVIniFile::GetStringImpl(section, key, defaultValue);
}

UINT CRVDuoIniFile::GetUIntImpl(LPCSTR section, LPCSTR key, UINT defaultValue) {
  CInternLock guard(*this);
  if (!guard.IsValid()) return 0;
  if (m_second.GetContent()) {
    // The guard stays held over both probes, so that the two answers describe the same state of
    // the overlay. The caller's default goes only to the base layer, when neither probe found a
    // stored value.
    UINT v = m_second.GetUIntImpl(section, key, kProbe1);
    if (v != static_cast<UINT>(kProbe1)) return v;
    v = m_second.GetUIntImpl(section, key, kProbe2);
    if (v != static_cast<UINT>(kProbe2)) return v;
  }
  return CRVIniFile::GetUIntImpl(section, key, defaultValue);
}

INT CRVDuoIniFile::GetIntImpl(LPCSTR section, LPCSTR key, INT defaultValue) {
  CInternLock guard(*this);
  if (!guard.IsValid()) return 0;
  if (m_second.GetContent()) {
    INT v = m_second.GetIntImpl(section, key, kProbe1);
    if (v != kProbe1) return v;
    v = m_second.GetIntImpl(section, key, kProbe2);
    if (v != kProbe2) return v;
  }
  return CRVIniFile::GetIntImpl(section, key, defaultValue);
}

INT64 CRVDuoIniFile::GetInt64Impl(LPCSTR section, LPCSTR key, INT64 defaultValue) {
  CInternLock guard(*this);
  if (!guard.IsValid()) return 0;
  if (m_second.GetContent()) {
    // The comparison is made in 64 bits: a stored 4294979641, whose low 32 bits are 12345, is not
    // taken for the probe.
    INT64 v = m_second.GetInt64Impl(section, key, kProbe1);
    if (v != kProbe1) return v;
    v = m_second.GetInt64Impl(section, key, kProbe2);
    if (v != kProbe2) return v;
  }
  return CRVIniFile::GetInt64Impl(section, key, defaultValue);
}

double CRVDuoIniFile::GetDoubleImpl(LPCSTR section, LPCSTR key, double defaultValue) {
  CInternLock guard(*this);
  if (!guard.IsValid()) return 0;
  if (m_second.GetContent()) {
    // Both probes are whole numbers that a double holds exactly, so comparing with != is reliable
    // here.
    double v = m_second.GetDoubleImpl(section, key, kProbe1);
    if (v != kProbe1) return v;
    v = m_second.GetDoubleImpl(section, key, kProbe2);
    if (v != kProbe2) return v;
  }
  return CRVIniFile::GetDoubleImpl(section, key, defaultValue);
}

bool CRVDuoIniFile::GetBinaryImpl(LPCSTR section, LPCSTR key, void* buffer, DWORD* size, const void* defaultBlock,
                                  DWORD defaultSize) {
  CInternLock guard(*this);
  if (!guard.IsValid()) return false;
  // A block has no default value that could serve as a probe, so its presence is asked for
  // directly.
  if (m_second.GetContent() && m_second.HasBinary(section, key))
    return m_second.GetBinaryImpl(section, key, buffer, size, defaultBlock, defaultSize);
  return CRVIniFile::GetBinaryImpl(section, key, buffer, size, defaultBlock, defaultSize);
}

bool CRVDuoIniFile::GetFont(LPCSTR section, LPCSTR prefix, LOGFONTA& font) {
  CInternLock guard(*this);
  if (!guard.IsValid()) return false;
  // An overlay that is there answers alone; the base is not consulted for a font, unlike the reads
  // of single values.
  if (m_second.GetContent()) return m_second.GetFont(section, prefix, font);
  return CRVIniFile::GetFont(section, prefix, font);
}

// Rectangles are not part of the two-layer files.
bool CRVDuoIniFile::GetRect(LPCSTR, LPCSTR, RECT&) { return false; }
bool CRVDuoIniFile::WriteRect(LPCSTR, LPCSTR, const RECT&) { return false; }

bool CRVDuoIniFile::HasSection(LPCSTR section) {
  CInternLock guard(*this);
  if (!guard.IsValid()) return false;
  return CRVIniFile::HasSection(section) || (m_second.GetContent() && m_second.HasSection(section));
}

int CRVDuoIniFile::GetSectionNamesImpl(LPSTR buffer, int size) {
  CInternLock guard(*this);
  if (!guard.IsValid()) return 0;
  if (!buffer) {
    // An upper bound: a section present in both layers is counted twice here but listed once
    // below.
    int needed = CRVIniFile::GetSectionNamesImpl(nullptr, 0);
    if (m_second.GetContent()) needed += m_second.GetSectionNamesImpl(nullptr, 0);
    return needed;
  }
  std::vector<std::string> names = GetContent()->SectionNamesInFileOrder();
  if (m_second.GetContent()) {
    // Base names keep their order and spelling, and names only the overlay has follow. Base View,
    // Net with overlay net, User gives View, Net, User.
    std::map<std::string, bool, ascii::NoCaseLess> known;
    for (const auto& n : names) known.emplace(n, true);
    for (const auto& n : m_second.GetContent()->SectionNamesInFileOrder())
      if (known.emplace(n, true).second) names.push_back(n);
  }
  return CRVIniFileReader::FillNameList(names, buffer, size);
}

int CRVDuoIniFile::GetSectionImpl(LPCSTR section, LPSTR buffer, int size) {
  CInternLock guard(*this);
  if (!guard.IsValid() || !section) return 0;
  // The overlay's keys win; the base layer adds the keys the overlay lacks.
  std::map<std::string, std::string, ascii::NoCaseLess> merged;
  std::vector<std::string> lines;
  bool found = false;
  // The overlay's lines must come first, because emplace below keeps the first entry of a key and
  // ignores later ones.
  if (m_second.GetContent() && m_second.GetContent()->SectionLines(section, lines)) found = true;
  if (GetContent()->SectionLines(section, lines)) found = true;
  if (!found) return 0;
  for (const auto& line : lines) {
    const size_t eq = line.find('=');
    // A line without '=' becomes a key with an empty value and is written out as "key=". The map
    // also sorts the result by key, so file order is lost.
    merged.emplace(line.substr(0, eq), eq == std::string::npos ? std::string() : line.substr(eq + 1));
  }
  int sum = 0;
  // The 2 stands for '=' and the terminating zero. For a=1 and bc=23 the sum is 4 + 6 = 10, and a
  // null buffer reports 11, with the zero that ends the list.
  for (const auto& [k, v] : merged) sum += static_cast<int>(k.size() + v.size()) + 2;
  if (!buffer) return sum + 1;
  if (size <= 0) return 0;
  std::memset(buffer, 0, static_cast<size_t>(size));
  // No partial list is given: the buffer stays zeroed and the result is size - 2, such as 8 for a
  // size of 10.
  if (size < sum + 1) return size - 2;
  int pos = 0;
  for (const auto& [k, v] : merged) {
    const std::string line = k + "=" + v;
    std::memcpy(buffer + pos, line.c_str(), line.size() + 1);
    pos += static_cast<int>(line.size()) + 1;
  }
  return sum;
}

std::vector<std::pair<std::string, std::string>> CRVDuoIniFile::MergedEntries(LPCSTR section) {
  std::vector<std::pair<std::string, std::string>> entries;
  std::map<std::string, bool, ascii::NoCaseLess> seen;
  // The layers' key walk takes bare pointers without sizes, so these buffers have to be as large
  // as the reader's line buffer.
  std::vector<char> name(CRVIniFileReader::kLineBufferSize), value(CRVIniFileReader::kLineBufferSize);
  // Overlay first: a key already in seen is skipped, so its base value never reaches the list.
  // Unlike GetSectionImpl, this keeps the order in which the layers deliver their keys.
  for (CRVIniContent* layer : {m_second.GetContent(), GetContent()}) {
    if (!layer) continue;
    for (bool ok = layer->GetFirstKey(section, name.data(), value.data()); ok;
         ok = layer->GetNextKey(section, name.data(), value.data()))
      if (seen.emplace(name.data(), true).second) entries.emplace_back(name.data(), value.data());
  }
  return entries;
}

bool CRVDuoIniFile::GetFirstEntry(LPCSTR section, LPSTR keyBuffer, LPSTR valueBuffer) {
  CInternLock guard(*this);
  // The old walk is dropped before any check, so GetNextEntry returns false after a failed start.
  // The new one is a snapshot: later writes do not change what it delivers.
  m_enumeration.clear();
  m_enumerationCursor = 0;
  if (!guard.IsValid() || !section) return false;
  m_enumeration = MergedEntries(section);
  if (m_enumeration.empty()) return false;
  CopyWhole(m_enumeration[0].first, keyBuffer);
  CopyWhole(m_enumeration[0].second, valueBuffer);
  return true;
}

bool CRVDuoIniFile::GetNextEntry(LPCSTR, LPSTR keyBuffer, LPSTR valueBuffer) {
  // Adding 1 to the cursor, rather than taking 1 from the size, keeps an empty list from wrapping
  // round. With two entries, cursor 0 moves to 1, and the next call finds 2 >= 2 and stops.
  if (m_enumerationCursor + 1 >= m_enumeration.size()) return false;
  ++m_enumerationCursor;
  CopyWhole(m_enumeration[m_enumerationCursor].first, keyBuffer);
  CopyWhole(m_enumeration[m_enumerationCursor].second, valueBuffer);
  return true;
}

// ---- writes: the overlay only -----------------------------------------------------

bool CRVDuoIniFile::WriteStringImpl(LPCSTR section, LPCSTR key, LPCSTR value) {
  CInternLock guard(*this);
  // Writable() is asked as well because the guard is also valid for read-only handles. A key
  // removed from the overlay shows its base value again.
  return guard.IsValid() && Writable() && m_second.WriteStringImpl(section, key, value);
}

bool CRVDuoIniFile::WriteSectionImpl(LPCSTR section, LPCSTR list) {
  CInternLock guard(*this);
  // Only the overlay's section is written; base keys that the list leaves out still appear in
  // merged reads.
  return guard.IsValid() && Writable() && m_second.WriteSectionImpl(section, list);
}

bool CRVDuoIniFile::WriteUIntImpl(LPCSTR section, LPCSTR key, UINT value) {
  CInternLock guard(*this);
  return guard.IsValid() && Writable() && m_second.WriteUIntImpl(section, key, value);
}

bool CRVDuoIniFile::WriteInt64Impl(LPCSTR section, LPCSTR key, INT64 value) {
  CInternLock guard(*this);
  return guard.IsValid() && Writable() && m_second.WriteInt64Impl(section, key, value);
}

bool CRVDuoIniFile::WriteIntImpl(LPCSTR section, LPCSTR key, INT value) {
  CInternLock guard(*this);
  return guard.IsValid() && Writable() && m_second.WriteIntImpl(section, key, value);
}

bool CRVDuoIniFile::WriteDoubleImpl(LPCSTR section, LPCSTR key, double value) {
  CInternLock guard(*this);
  return guard.IsValid() && Writable() && m_second.WriteDoubleImpl(section, key, value);
}

bool CRVDuoIniFile::WriteBinaryImpl(LPCSTR section, LPCSTR key, const void* block, DWORD size) {
  CInternLock guard(*this);
  return guard.IsValid() && Writable() && m_second.WriteBinaryImpl(section, key, block, size);
}

bool CRVDuoIniFile::CopyFrom(const CRVIniFile& other) {
  CBaseInternLock otherGuard(other);
  // Has to come before the dereference below, which needs a content in the other handle.
  if (!otherGuard.IsValid()) return false;
  return CopyFromReader(*other.GetContent());
}

bool CRVDuoIniFile::CopyFromReader(const CRVIniFileReader& reader) {
  CInternLock guard(*this);
  if (!guard.IsValid()) return false;
  // Writable() is not asked: a read-only handle takes the copy too, but in memory only, since
  // ClearDirty drops the modified mark and the recorded changes that a save would need.
  CRVIniContent* target = m_second.GetContent() ? m_second.GetContent() : GetContent();
  target->CopyFrom(reader);
  // What lands in the base layer, or in a read-only handle, is never saved.
  if (target == GetContent() || m_mode > 0) target->ClearDirty();
  return true;
}

// ---- lifetime -----------------------------------------------------------------------

bool CRVDuoIniFile::Flush() {
  // Only the overlay has changes to save. Without one there is nothing to do, which counts as
  // success except in mode 0, where the overlay is required.
  if (m_second.GetContent()) return m_second.Flush();
  return m_mode != 0;
}

void CRVDuoIniFile::Lock() {
  CRVIniFile::Lock();
  m_second.Lock();
}

void CRVDuoIniFile::Unlock() {
  CRVIniFile::Unlock();
  m_second.Unlock();
}

void CRVDuoIniFile::Touch() {
  CRVIniFile::Touch();
  m_second.Touch();
}

bool CRVDuoIniFile::DeleteFile() {
  bool deleted;
  {
    // The inner block ends the guard before Close() lets go of the contents that it has locked.
    CInternLock guard(*this);
    if (!guard.IsValid()) return false;
    deleted = DeleteContent();
    // DeleteContent() stands left of && so that the overlay is deleted even when the base could
    // not be; the result is true only if both succeeded.
    if (m_second.GetContent()) deleted = m_second.DeleteContent() && deleted;
  }
  Close();
  return deleted;
}

bool CRVDuoIniFile::Close() {
  // Read before closing, as the content is gone afterwards; a second Close() therefore returns
  // false.
  const bool had = GetContent() != nullptr;
  CRVIniFile::Close();
  m_second.Close();
  return had;
}
