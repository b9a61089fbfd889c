/*
 * Holds a folder of a browser list by path, by record or by both, and turns the path into a short
 * text for the history. The path constructors store the path first, because the text is derived
 * from it. A later SetPath leaves the text as it is, and a record that was not given is read
 * through the file manager only when GetRecord asks for it.
 */
#include "browser/stores/CBFISimple.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "files/manager/CTavikQZ.h"
#include "files/model/CFileInfo.h"
#include "foundation/text/ProgramText.h"
#include "platform/base/CRT.h"

namespace {

constexpr UINT kMyComputerText = 62103;
constexpr UINT kProgressText = 15217;
constexpr UINT kNetworkPathsText = 64607;

void CopyText(char* to, int size, const char* text) { lstrcpyn(to, text ? text : "", size); }

// Bytes of the first `chars` characters of UTF-8 text that fit, never
// splitting a character.
size_t HeadBytes(const std::string& text, size_t maxBytes) {
  size_t end = std::min(maxBytes, text.size());
  while (end > 0 && end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return end;
}

}  // namespace

// The limits count bytes, and one byte of the buffer is kept for the terminator. With a limit of
// 20, C:\Pictures\Holiday\a.jpg keeps its last part \a.jpg (6 bytes) and the three dots, which
// leaves 11 bytes for the head: C:\Pictures...\a.jpg. When the limit is below 3 and the text does
// not fit, the result is empty.
void CompactPathText(const char* path, int maxChars, char* out, int outSize) {
  if (!out || outSize <= 0) return;
  const std::string text(path ? path : "");
  const size_t limit = static_cast<size_t>(std::max(0, std::min(maxChars, outSize - 1)));
  std::string shown;
  if (text.size() <= limit) {
    shown = text;
  } else {
    static const std::string kEllipsis = "...";
    const size_t slash = text.find_last_of('\\');
    const std::string last = slash == std::string::npos ? text : text.substr(slash);
    if (last.size() + kEllipsis.size() <= limit) {
      shown = text.substr(0, HeadBytes(text, limit - kEllipsis.size() - last.size())) + kEllipsis + last;
    } else if (limit >= kEllipsis.size()) {
      shown = last.substr(0, HeadBytes(last, limit - kEllipsis.size())) + kEllipsis;
    }
  }
  CopyText(out, outSize, shown.c_str());
}

CBFISimple::CBFISimple(int listId, const char* path) : m_listId(listId) {
  SetPath(path);
  ShowPath();
}

CBFISimple::CBFISimple(int listId, const char* path, CFileInfo* record) : CBFISimple(listId, record) {
  SetPath(path);
  ShowPath();
}

// The pseudo folders are matched as whole paths, ignoring case, so a path below one of them is
// shown as a path.
void CBFISimple::ShowPath() {
  const char* p = m_path;
  if (lstrcmpi(p, "DRIVELIST\\") == 0)
    CopyText(m_text, kMaxText, ProgramText(kMyComputerText, "Computer"));
  else if (lstrcmpi(p, "wrkhistlist\\") == 0)
    CopyText(m_text, kMaxText, ProgramText(kProgressText, "Progress"));
  else if (lstrcmpi(p, "UNC_ROOT\\") == 0)
    CopyText(m_text, kMaxText, ProgramText(kNetworkPathsText, "Network paths"));
  else
    CompactPathText(p, kMaxText - 1, m_text, kMaxText);
}

CBFISimple::CBFISimple(int listId, CFileInfo* record) : m_listId(listId), m_record(record) {
  if (m_record) m_record->AddRef();
}

CBFISimple::~CBFISimple() {
  if (m_record) m_record->Release();
}

LONG CBFISimple::AddRef() { return ++m_references; }

LONG CBFISimple::Release() {
  const LONG left = --m_references;
  if (left == 0) delete this;
  return left;
}

void CBFISimple::SetPath(const char* path) { CopyText(m_path, kMaxPath, path); }

void CBFISimple::SetDisplayText(const char* text) {
  const std::string value(text ? text : "");
  // 125 bytes, two dots and the terminator fill the 128-byte buffer exactly.
  if (value.size() >= static_cast<size_t>(kMaxText))
    CopyText(m_text, kMaxText, (value.substr(0, HeadBytes(value, kMaxText - 3)) + "..").c_str());
  else
    CopyText(m_text, kMaxText, value.c_str());
}

CFileInfo* CBFISimple::GetRecord() {
  if (m_record || !m_path[0]) return m_record;
  CTavikQZ* manager = GetTavikQZ();
  if (!manager) return nullptr;
  auto* record = new CFileInfo();
  // This reference becomes the entry's own when the read succeeds, and the destructor releases it.
  // After a failed read m_record stays null, so the next call tries again.
  record->AddRef();
  if (manager->GetFileInfo(m_path, record, FALSE, nullptr, FALSE, FALSE) == 1) {
    m_record = record;
  } else {
    record->Release();
  }
  return m_record;
}
