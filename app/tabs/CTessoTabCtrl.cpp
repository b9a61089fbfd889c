#include "app/tabs/CTessoTabCtrl.h"

#include "app/startup/IApplicationCalls.h"
#include "foundation/ini/CRVIniFile.h"
#include "foundation/ini/CRVIniFileReader.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"
#include "skin/render/SkinValues.h"

namespace {

constexpr UINT kSelectedFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
constexpr UINT kOtherFormat = DT_CENTER | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX;
constexpr int kTextBuffer = 1024;

BYTE Darker(BYTE channel) { return static_cast<BYTE>(channel - channel / 5); }

void FillWith(HDC dc, const RECT& rect, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

}  // namespace

LOGFONT CTessoTabCtrl::BoldOf(const LOGFONT& font) {
  LOGFONT bold = font;
  bold.lfHeight = font.lfHeight < 0 ? font.lfHeight - 2 : font.lfHeight + 2;
  bold.lfWeight = FW_BOLD;
  return bold;
}

COLORREF CTessoTabCtrl::InactiveOf(COLORREF text) {
  return RGB(Darker(GetRValue(text)), Darker(GetGValue(text)), Darker(GetBValue(text)));
}

bool CTessoTabCtrl::LoadSkin(const char* iniFileName) {
  if (!iniFileName) return false;
  return LoadSkinFile(ApplicationCalls().GetSkinFolderPath() + "RVGUI\\" + iniFileName);
}

bool CTessoTabCtrl::LoadSkinFile(const std::string& path) {
  CRVIniFileReader reader;
  if (!reader.Load(path.c_str())) return false;
  m_textColor = ReadIniColor(&reader, kSection, "textColor", m_textColor);
  m_backColor = ReadIniColor(&reader, kSection, "backColor", m_backColor);
  m_inactiveTextColor = ReadIniColor(&reader, kSection, "inactiveTextColor", InactiveOf(m_textColor));

  CRVIniFile ini;
  LOGFONT font{};
  if (!ini.CRVIniFileOpen(path.c_str())) return false;
  // The reader fills what it finds, so a missing font must be seen here.
  if (ini.GetString(kSection, "font.height", "").IsEmpty() && ini.GetString(kSection, "font.name", "").IsEmpty())
    return false;
  if (!ini.GetFont(kSection, "font", font)) return false;
  m_font.DeleteObject();
  if (!m_font.CreateFontIndirect(&font)) return false;
  const LOGFONT bold = BoldOf(font);
  m_boldFont.DeleteObject();
  if (!m_boldFont.CreateFontIndirect(&bold)) return false;
  if (GetSafeHwnd()) Invalidate();
  return true;
}

void CTessoTabCtrl::SetBoldFont() {
  if (GetSafeHwnd() && m_boldFont.GetSafeHandle())
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_boldFont.GetSafeHandle()), TRUE);
}

void CTessoTabCtrl::DrawItem(LPDRAWITEMSTRUCT draw) {
  if (!draw || !draw->hDC) return;
  HDC dc = draw->hDC;
  const bool selected = draw->itemState == ODS_SELECTED;
  CFont& font = selected ? m_boldFont : m_font;
  const UINT format = selected ? kSelectedFormat : kOtherFormat;

  char text[kTextBuffer] = {};
  TCITEM item{};
  item.mask = TCIF_TEXT;
  item.pszText = text;
  item.cchTextMax = kTextBuffer - 1;
  SendMessage(TCM_GETITEM, draw->itemID, reinterpret_cast<LPARAM>(&item));

  const COLORREF oldText = SetTextColor(dc, selected ? m_textColor : m_inactiveTextColor);
  const COLORREF oldBack = GetBkColor(dc);
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  HGDIOBJ oldFont = font.GetSafeHandle() ? SelectObject(dc, font.GetSafeHandle()) : nullptr;
  RECT rect = draw->rcItem;
  FillWith(dc, rect, m_backColor);
  DrawText(dc, text, -1, &rect, format);
  if (oldFont) SelectObject(dc, oldFont);
  SetBkMode(dc, oldMode);
  SetBkColor(dc, oldBack);
  SetTextColor(dc, oldText);
}

LRESULT CTessoTabCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_ERASEBKGND) return CTabCtrl::WindowProc(message, wParam, lParam);
  CTabCtrl::WindowProc(message, wParam, lParam);
  RECT client{};
  GetClientRect(&client);
  FillWith(reinterpret_cast<HDC>(wParam), client, m_backColor);
  return TRUE;
}
