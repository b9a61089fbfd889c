#include "skin/treelist/CRV_RVTLCViewItem.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/mfc/CDC.h"
#include "platform/user/User.h"

namespace {

UINT g_listMessage = 0;

}  // namespace

UINT CRV_RVTLCViewItem::GetListMessage() { return g_listMessage; }
void CRV_RVTLCViewItem::SetListMessage(UINT message) { g_listMessage = message; }

CString CRV_RVTLCViewItem::GetText() { return CString(text.c_str()); }
void CRV_RVTLCViewItem::SetText(const char* value) { text = value ? value : ""; }
UINT CRV_RVTLCViewItem::GetTextFormat() { return DT_END_ELLIPSIS; }
CString CRV_RVTLCViewItem::GetComment() { return CString(comment.c_str()); }

bool CRV_RVTLCViewItem::DrawIcon(CDC*, int, int, int, int, int, RECT*) { return false; }
int CRV_RVTLCViewItem::DrawOverlay(CDC*, int, int, int, int, int) { return 0; }
bool CRV_RVTLCViewItem::IsSelectable() { return true; }
SIZE CRV_RVTLCViewItem::GetIconSize() { return SIZE{16, 16}; }

bool CRV_RVTLCViewItem::GetColumnText(int column, char* buffer, int size) {
  const char* value = GetColumnString(column);
  if (!value || !buffer || size <= 0) return false;
  const size_t length = std::min(std::strlen(value), static_cast<size_t>(size - 1));
  std::memcpy(buffer, value, length);
  buffer[length] = '\0';
  return true;
}

const char* CRV_RVTLCViewItem::GetColumnString(int) { return nullptr; }
UINT CRV_RVTLCViewItem::GetColumnFormat(int) { return 0; }
bool CRV_RVTLCViewItem::IsExpandable() { return true; }
bool CRV_RVTLCViewItem::QueryCheckBox(int*) { return HasCheckBox(); }
bool CRV_RVTLCViewItem::HasCheckBox() { return true; }

bool CRV_RVTLCViewItem::DrawColumn(CDC* dc, RECT* cell, int column) {
  const UINT format = GetColumnFormat(column);
  std::array<char, kColumnBufferSize> buffer{};
  if (!GetColumnText(column, buffer.data(), kColumnBufferSize) || buffer[0] == '\0') return false;
  if (!dc || !cell) return false;
  cell->left += kColumnMargin;
  cell->right -= kColumnMargin;
  dc->DrawText(buffer.data(), -1, cell, format | DT_NOPREFIX);
  return true;
}

bool CRV_RVTLCViewItem::QueryColor(COLORREF*) { return false; }
bool CRV_RVTLCViewItem::GetRowColor(COLORREF*, bool) { return false; }

void CRV_RVTLCViewItem::SendToList(WPARAM wParam, LPARAM lParam) {
  if (listWindow && g_listMessage) ::SendMessage(listWindow, g_listMessage, wParam, lParam);
}

void CRV_RVTLCViewItem::PostToList(WPARAM wParam, LPARAM lParam) {
  if (listWindow && g_listMessage) ::PostMessage(listWindow, g_listMessage, wParam, lParam);
}

bool CRV_RVTLCViewItem::QueryFlag() { return true; }
