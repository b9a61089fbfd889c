/*
 * Keeps one list of resources with a selected entry and a cursor for walking it. A new list goes
 * in only after the old one is released, and the release first hands the selected name to the save
 * callback. Index and command lookups that fail leave a last-error code, which is set back to kOk
 * only when a list is handed over. Apart from the list, it builds the product text and passes
 * progress to a reporter whose non-zero answer marks the run as cancelled.
 */
#include "online/client/CWLBImpersonation.h"

#include <cstring>

#include <algorithm>

namespace {

void CopyOut(const std::string& text, std::string* out) {
  if (out) *out = text.substr(0, 255);
}

// Zeroes the whole buffer before copying, so the text is terminated and no old bytes remain behind
// it. One byte is kept for the null: "tavik" into 4 bytes gives "tav".
void CopyTerminated(const std::string& text, char* buffer, size_t length) {
  if (!buffer || !length) return;
  std::memset(buffer, 0, length);
  std::memcpy(buffer, text.data(), std::min(text.size(), length - 1));
}

}  // namespace

CWLBImpersonation::CWLBImpersonation(std::function<void(const std::string&)> saveSelection,
                                     std::function<std::string()> productInfo)
    : m_saveSelection(std::move(saveSelection)), m_productInfo(std::move(productInfo)) {}

CWLBImpersonation::~CWLBImpersonation() { ReleaseResources(); }

HRESULT CWLBImpersonation::SetResources(const std::vector<TWLBResource>& list) {
  // The release has to come first: it saves the old selection, and SetResourceList refuses while a
  // list is present. An empty new list therefore still drops the old one, and the answer is
  // E_NOTIMPL.
  ReleaseResources();
  m_next = 0;
  m_lastError = kOk;
  m_selected = -1;
  const bool stored = SetResourceList(list, m_preferred.empty() ? nullptr : m_preferred.c_str());
  return stored || m_lastError == kListPresent ? S_OK : E_NOTIMPL;
}

bool CWLBImpersonation::SetResourceList(const std::vector<TWLBResource>& list, const char* preferred) {
  m_lastError = kOk;
  if (m_present) {
    m_lastError = kListPresent;
    return false;
  }
  if (list.empty()) {
    m_lastError = kEmptyList;
    return false;
  }
  m_resources.clear();
  for (const TWLBResource& resource : list)
    m_resources.push_back({{resource.name.substr(0, 256), resource.display.substr(0, 256)}, 0});
  m_present = true;
  const std::string wanted = preferred ? preferred : kDefaultResourceName;
  // The first entry stays selected when none carries the wanted name, so a stored list starts with
  // a valid selection.
  m_selected = 0;
  for (size_t i = 0; i < m_resources.size(); ++i)
    if (m_resources[i].resource.name == wanted) {
      m_selected = static_cast<int>(i);
      break;
    }
  return true;
}

bool CWLBImpersonation::SelectByName(const std::string& saved) {
  for (size_t i = 0; i < m_resources.size(); ++i)
    if (!saved.empty() && m_resources[i].resource.name == saved) {
      m_selected = static_cast<int>(i);
      return true;
    }
  return false;
}

void CWLBImpersonation::ReleaseResources() {
  if (!m_present) return;
  // Saved before the clearing, because GetResourceNameString reads the name from the list and
  // would give the default afterwards.
  if (m_saveSelection) m_saveSelection(GetResourceNameString());
  m_resources.clear();
  m_present = false;
}

int CWLBImpersonation::FirstResource(std::string* display, std::string* name) {
  m_next = 0;
  return NextResource(display, name);
}

int CWLBImpersonation::NextResource(std::string* display, std::string* name) {
  if (!m_present) {
    m_lastError = kNoList;
    return -1;
  }
  if (m_next >= m_resources.size()) {
    m_lastError = kOutOfRange;
    return -1;
  }
  const Stored& stored = m_resources[m_next];
  CopyOut(stored.resource.display, display);
  CopyOut(stored.resource.name, name);
  return static_cast<int>(m_next++);
}

int CWLBImpersonation::GetSelectedResource(std::string* display, std::string* name) {
  if (!m_present) {
    m_lastError = kNoList;
    return -1;
  }
  if (m_selected < 0 || m_selected >= GetResourceCount()) {
    m_lastError = kOutOfRange;
    return -1;
  }
  const Stored& stored = m_resources[static_cast<size_t>(m_selected)];
  CopyOut(stored.resource.display, display);
  CopyOut(stored.resource.name, name);
  return m_selected;
}

bool CWLBImpersonation::SetResourceCommand(unsigned index, int id) {
  if (!m_present) {
    m_lastError = kNoList;
    return false;
  }
  if (index >= m_resources.size()) {
    m_lastError = kOutOfRange;
    return false;
  }
  m_resources[index].command = id;
  return true;
}

bool CWLBImpersonation::SelectResourceByCommand(int id) {
  if (!m_present) {
    m_lastError = kNoList;
    return false;
  }
  for (size_t i = 0; i < m_resources.size(); ++i)
    if (m_resources[i].command == id) {
      m_selected = static_cast<int>(i);
      return true;
    }
  m_lastError = kNoCommand;
  return false;
}

std::string CWLBImpersonation::GetResourceNameString() const {
  if (m_present && m_selected >= 0 && m_selected < GetResourceCount())
    return m_resources[static_cast<size_t>(m_selected)].resource.name;
  return kDefaultResourceName;
}

HRESULT CWLBImpersonation::GetProductInfo(char* info) {
  if (!info) return E_POINTER;
  std::string text = m_productInfo ? m_productInfo() : std::string();
  text = text.substr(0, kProductInfoSize - 1);
  const std::string suffix = "*" + GetResourceNameString();
  // The resource name is added only when it fits whole and the text has no "*" yet. With "tavik"
  // the suffix takes 6 bytes: a text of 121 makes 127 and gets it, one of 122 makes 128 and does
  // not.
  if (text.find('*') == std::string::npos && text.size() + suffix.size() < kProductInfoSize) text += suffix;
  CopyTerminated(text, info, kProductInfoSize);
  return S_OK;
}

HRESULT CWLBImpersonation::GetResourceName(char* buffer, unsigned length) {
  CopyTerminated(GetResourceNameString(), buffer, length);
  return S_OK;
}

HRESULT CWLBImpersonation::ReportProgress(unsigned percent) {
  if (!m_reporter) return S_OK;
  // Only the low byte reaches the reporter, so 300 would arrive as 44. The cancelled mark stays
  // set until ClearCancelled, even if later answers are 0.
  const int answer = m_reporter(percent & 0xFF);
  if (answer != 0) m_cancelled = true;
  return answer;
}
