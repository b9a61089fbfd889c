// The view's column layout: three strings (data values, widths, quoted
// titles, all in display order) rebuilt into the header, captured back from
// it, and loaded from and saved to settings files.

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/ini/CRVIniFileReader.h"
#include "platform/mfc/CHeaderCtrl.h"
#include "platform/mfc/CWnd.h"
#include "platform/registry/Profile.h"
#include "platform/user/User.h"
#include "skin/treelist/CHeadCtrlBase.h"
#include "skin/treelist/CRVTreeListCtrl.h"
#include "skin/treelist/CRV_RVTLCView.h"

namespace {

// Keys are "<prefix>_<suffix>" in 64 characters; the longest suffix leaves
// 50 for the prefix.
constexpr size_t kMaxPrefix = 50;
constexpr int kMaxTitle = 255;
// A list laid out before it has its size still shows a name.
constexpr int kMinNameWidth = 150;
// Values are read whole, up to a bound that no sane layout reaches.
constexpr DWORD kMaxValue = 1u << 20;

std::string Key(const char* prefix, const char* suffix) {
  if (!prefix || !*prefix) return suffix;
  return std::string(prefix) + "_" + suffix;
}

bool PrefixFits(const char* prefix) { return !prefix || std::strlen(prefix) <= kMaxPrefix; }

int ToInt(const std::string& text) { return static_cast<int>(std::strtol(text.c_str(), nullptr, 10)); }

// The next entry of `text` from `pos` up to `separator` (or the end);
// `pos` moves past the separator, or to `end` for the last entry.
std::string Next(const std::string& text, size_t& pos, size_t end, const char* separator) {
  const size_t found = text.find(separator, pos);
  std::string entry;
  if (found == std::string::npos || found >= end) {
    entry = text.substr(pos, end - pos);
    pos = end + 1;
  } else {
    entry = text.substr(pos, found - pos);
    pos = found + std::strlen(separator);
  }
  return entry;
}

}  // namespace

bool CRV_RVTLCView::CaptureColumnLayout() {
  CHeaderCtrl* header = Header();
  if (!header) return false;
  const int count = header->GetItemCount();
  std::vector<int> order(static_cast<size_t>(std::max(0, count)));
  if (count <= 0 || !header->GetOrderArray(order.data(), count)) return true;
  std::string data, widths, names;
  for (int i = 0; i < count; ++i) {
    char title[kMaxTitle + 1] = {};
    HDITEM item{};
    item.mask = HDI_WIDTH | HDI_TEXT | HDI_LPARAM;
    item.pszText = title;
    item.cchTextMax = sizeof title;
    header->GetItem(order[static_cast<size_t>(i)], &item);
    title[kMaxTitle] = '\0';
    // A double quote would end the title early when read back: it is
    // written as an apostrophe.
    std::string text = title;
    std::replace(text.begin(), text.end(), '"', '\'');
    if (i > 0) {
      data += ",";
      widths += ",";
      names += ",";
    }
    data += std::to_string(static_cast<int>(item.lParam));
    widths += std::to_string(item.cxy);
    names += "\"" + text + "\"";
  }
  m_columnData = data;
  m_columnWidths = widths;
  m_columnNames = names;
  return true;
}

int CRV_RVTLCView::ApplyColumnLayout() {
  CHeaderCtrl* header = Header();
  if (!m_control || !header) return 0;
  m_control->SetHeaderInfo(&m_headerInfo);
  while (header->GetItemCount() > 0) header->DeleteItem(0);
  const std::string& names = m_columnNames;
  size_t d = 0, w = 0;
  size_t t = (!names.empty() && names[0] == '"') ? 1 : 0;
  size_t namesEnd = names.size();
  if (namesEnd > t && names[namesEnd - 1] == '"') --namesEnd;
  const bool noTitles = names.empty();
  for (int index = 0;; ++index) {
    if (w >= m_columnWidths.size() || noTitles || t > namesEnd) break;
    const std::string data = Next(m_columnData, d, m_columnData.size(), ",");
    const std::string width = Next(m_columnWidths, w, m_columnWidths.size(), ",");
    std::string title = Next(names, t, namesEnd, "\",\"");
    if (title.size() > kMaxTitle) title.resize(kMaxTitle);
    HDITEM item{};
    item.mask = HDI_WIDTH | HDI_TEXT | HDI_LPARAM | HDI_FORMAT;
    item.fmt = HDF_LEFT | HDF_STRING;
    item.cxy = ToInt(width);
    item.pszText = title.data();
    item.cchTextMax = static_cast<int>(title.size());
    item.lParam = ToInt(data);
    header->InsertItem(index, &item);
    if (d >= m_columnData.size()) break;
  }
  if (m_window && m_window->GetSafeHwnd()) {
    RECT area{};
    if (m_control->GetPartRect(TLCP_HEADER, &area)) m_window->InvalidateRect(&area, FALSE);
  }
  if (m_pendingSortColumn >= 0) {
    if (auto* skinned = dynamic_cast<CHeadCtrlBase*>(header))
      skinned->SetItemState(m_pendingSortColumn, m_pendingSortDirection, m_pendingSortFlag);
    m_pendingSortColumn = -1;
  }
  return 1;
}

void CRV_RVTLCView::SetColumnLayout(const char* data, const char* widths, const char* names) {
  m_columnData = data ? data : "";
  m_columnWidths = widths ? widths : "";
  m_columnNames = names ? names : "";
  ApplyColumnLayout();
}

void CRV_RVTLCView::SetNameColumnLayout(int listWidth) {
  const std::string widths = "1," + std::to_string(std::max(listWidth - 20, kMinNameWidth));
  SetColumnLayout("0,1", widths.c_str(), "\"\",\"Name\"");
}

int CRV_RVTLCView::ReadColumnKeys(const std::function<std::string(const char*)>& read, const char* prefix) {
  m_columnData.clear();
  m_columnWidths.clear();
  m_columnNames.clear();
  const std::string data = read(Key(prefix, "ColData").c_str());
  if (!data.empty()) m_columnData = data;
  const std::string widths = read(Key(prefix, "ColWidths").c_str());
  if (!widths.empty()) m_columnWidths = widths;
  const std::string names = read(Key(prefix, "ColNames").c_str());
  if (!names.empty()) {
    m_columnNames = names;
    // The readers drop the outer quotes, so an empty first or last title
    // leaves a value that starts or ends with a quote of its own: restore
    // those before the usual check, or the empty title would be lost.
    if (m_columnNames.rfind("\",\"", 0) == 0) m_columnNames.insert(0, "\"");
    if (m_columnNames.size() >= 3 && m_columnNames.compare(m_columnNames.size() - 3, 3, "\",\"") == 0)
      m_columnNames += "\"";
    if (m_columnNames.front() != '"' || m_columnNames.size() == 1) m_columnNames.insert(0, "\"");
    if (m_columnNames.back() != '"' || m_columnNames.size() == 1) m_columnNames += "\"";
    ApplyColumnLayout();
    return 1;
  }
  const std::string resources = read(Key(prefix, "ColStringRes").c_str());
  if (resources.empty()) {
    ApplyColumnLayout();
    return 0;
  }
  std::string built = "\"";
  bool first = true;
  size_t pos = 0;
  while (pos <= resources.size()) {
    const std::string entry = Next(resources, pos, resources.size(), ",");
    const int id = ToInt(entry);
    std::string text;
    if (id == 0) {
      text = " ";
    } else {
      char buffer[kMaxTitle + 1] = {};
      if (::LoadString(nullptr, static_cast<UINT>(id), buffer, sizeof buffer) > 0) text = buffer;
    }
    if (text.empty()) continue;
    if (!first) built += "\",\"";
    built += text;
    first = false;
  }
  built += "\"";
  m_columnNames = built;
  ApplyColumnLayout();
  return m_columnNames.size() > 2 ? 1 : 0;
}

int CRV_RVTLCView::LoadColumnLayout(CRVIniFileReader* reader, const char* section, const char* prefix) {
  if (!reader || !reader->IsLoaded() || !section || !*section || !PrefixFits(prefix)) return 0;
  return ReadColumnKeys(
      [&](const char* key) {
        std::string value;
        if (!reader->GetValue(section, key, value)) value.clear();
        return value;
      },
      prefix);
}

int CRV_RVTLCView::LoadColumnLayoutFromIni(const char* file, const char* section, const char* prefix) {
  if (!file || !*file || !section || !*section || !PrefixFits(prefix)) return 0;
  return ReadColumnKeys(
      [&](const char* key) {
        // Read whole: grow the buffer while the value fills it.
        for (DWORD size = 1024;; size *= 2) {
          std::vector<char> buffer(size);
          const DWORD length = ::GetPrivateProfileString(section, key, "", buffer.data(), size, file);
          if (length + 1 < size || size >= kMaxValue) return std::string(buffer.data(), length);
        }
      },
      prefix);
}

void CRV_RVTLCView::SaveColumnLayout(CRVIniFileReader* reader, const char* section, const char* prefix) {
  if (!reader || !reader->IsLoaded() || !section || !*section || !PrefixFits(prefix)) return;
  if (!CaptureColumnLayout()) return;
  reader->WriteString(section, Key(prefix, "ColData").c_str(), m_columnData.c_str());
  reader->WriteString(section, Key(prefix, "ColWidths").c_str(), m_columnWidths.c_str());
  reader->WriteString(section, Key(prefix, "ColNames").c_str(), m_columnNames.c_str());
}

int CRV_RVTLCView::InsertColumn(int index, HDITEM* item) {
  CHeaderCtrl* header = Header();
  if (!header || !item) return -1;
  const int result = header->InsertItem(index, item);
  CaptureColumnLayout();
  ApplyColumnLayout();
  m_control->SetIndent(m_control->GetIndent());
  RedrawControl();
  return result;
}

int CRV_RVTLCView::DeleteColumn(int index) {
  CHeaderCtrl* header = Header();
  if (!header) return 0;
  const int result = header->DeleteItem(index);
  m_control->SetIndent(m_control->GetIndent());
  RedrawControl();
  return result;
}

int CRV_RVTLCView::GetColumn(int index, HDITEM* item) {
  CHeaderCtrl* header = Header();
  return header && item ? header->GetItem(index, item) : 0;
}

int CRV_RVTLCView::SetColumn(int index, HDITEM* item) {
  CHeaderCtrl* header = Header();
  if (!header || !item) return 0;
  const int result = header->SetItem(index, item);
  RedrawControl();
  return result;
}

int CRV_RVTLCView::GetColumnCount() {
  CHeaderCtrl* header = Header();
  return header ? header->GetItemCount() : 0;
}

int CRV_RVTLCView::GetColumnRect(int index, RECT* rect) {
  CHeaderCtrl* header = Header();
  return header && rect ? header->GetItemRect(index, rect) : 0;
}

int CRV_RVTLCView::SetSortArrow(int column, int direction, int flag) {
  if (auto* header = dynamic_cast<CHeadCtrlBase*>(Header())) {
    header->SetItemState(column, direction, flag);
    return 1;
  }
  m_pendingSortColumn = column;
  m_pendingSortDirection = direction;
  m_pendingSortFlag = flag;
  return direction;
}
