#include "app/splash/CSplashDlg.h"

#include <cstring>

#include "platform/base/CRT.h"
#include "platform/base/CString.h"
#include "platform/gdi/Gdi.h"
#include "platform/kernel/Messages.h"
#include "platform/registry/Profile.h"
#include "platform/user/User.h"

namespace {

constexpr char kSplashSection[] = "SplashDlg";
constexpr UINT kStartApplicationString = 64587;
constexpr UINT kStaticStyle = SS_NOTIFY;
constexpr int kDefaultTextHeight = 10;

std::string WithSeparator(std::string folder) {
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  return folder;
}

std::string ProfileString(const std::string& file, const char* section, const char* key, const char* fallback,
                          DWORD size) {
  std::string buffer(size + 1, '\0');
  GetPrivateProfileStringA(section, key, fallback, buffer.data(), size, file.c_str());
  return buffer.c_str();
}

}  // namespace

CSplashDlg::CSplashDlg(Services services) : CRV_BitmapDialog(kTemplateId, nullptr, 7), m_services(std::move(services)) {}

CSplashDlg::~CSplashDlg() {
  if (GetSafeHwnd()) DestroyWindow();
}

BOOL CSplashDlg::Show() {
  if (!CreateModeless()) return FALSE;
  ShowWindow(SW_SHOW);
  UpdateWindow();
  Present();
  return TRUE;
}

void CSplashDlg::Present() {
  MSG message{};
  ::PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE);
}

void CSplashDlg::ReadColour(const char* key, COLORREF& colour) const {
  int q[4] = {0, 0, 1, 1};
  if (GetSkinFile().GetQuad(kSplashSection, key, q)) colour = RGB(q[0], q[1], q[2]);
}

BOOL CSplashDlg::OnInitDialog() {
  const std::string skin = WithSeparator(m_services.skinFolder);
  const std::string fallback = WithSeparator(m_services.defaultSkinFolder);
  LoadSkin(skin.c_str(), fallback.c_str(), "SplashDlg", "SplashDlgBg", kDragEnabled | kFitOnLoad);
  SetupButton(kSplashSection, "Info", &m_info, kInfoId, 0, 0, "");
  SetupButton(kSplashSection, "Exit", &m_exit, IDCANCEL, 0, 0, "");
  SetupButton(kSplashSection, "Upgrade", &m_upgrade, IDOK, 0, 0, "");
  m_text.InitFromIniFile(kSplashSection, "Text", kTextId, kStaticStyle, kDefaultTextHeight, nullptr, &GetSkinFile(),
                         GetBackground(), this);
  m_message.InitFromIniFile(kSplashSection, "SplashMsg", kMessageId, kStaticStyle, kDefaultTextHeight, nullptr,
                            &GetSkinFile(), GetBackground(), this);
  ReadColour("TextBKColor", m_textBackground);
  ReadColour("TextColor", m_textColour);
  ReadColour("TextBKColor2", m_lineBackground);
  CRV_BitmapDialog::OnInitDialog();
  CenterWindow();
  // A window timer, so the dots are drawn on the window's own thread.
  SetTimer(kDotsTimer, 1000, nullptr);
  CString start;
  if (!start.LoadString(kStartApplicationString)) start = "Start application";
  DrawInto(m_message, start.GetString(), m_lineBackground);
  return TRUE;
}

void CSplashDlg::DrawInto(CRV_Static& area, const std::string& text, COLORREF background) {
  const HWND window = area.GetSafeHwnd();
  if (!window) return;
  RECT rect{};
  ::GetClientRect(window, &rect);
  HDC dc = ::GetDC(window);
  if (!dc) return;
  LOGFONT font{};
  font.lfHeight = -14;
  font.lfWeight = 500;
  font.lfOutPrecision = OUT_STRING_PRECIS;
  font.lfClipPrecision = CLIP_STROKE_PRECIS;
  font.lfQuality = ANTIALIASED_QUALITY;
  font.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
  std::strncpy(font.lfFaceName, "Arial", sizeof font.lfFaceName - 1);
  HFONT face = CreateFontIndirect(&font);
  HBRUSH brush = CreateSolidBrush(background);
  FillRect(dc, &rect, brush);
  HGDIOBJ oldFont = SelectObject(dc, face);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, m_textColour);
  SetTextAlign(dc, TA_BOTTOM | TA_LEFT);
  TextOut(dc, rect.left, rect.bottom, text.c_str(), static_cast<int>(text.size()));
  SelectObject(dc, oldFont);
  DeleteObject(face);
  DeleteObject(brush);
  ::ReleaseDC(window, dc);
}

void CSplashDlg::SetStatusText(const char* text) {
  DrawInto(m_text, text ? text : "", m_textBackground);
  Present();
}

void CSplashDlg::Tick() {
  m_dots = (m_dots + 1) % 10;
  CString start;
  if (!start.LoadString(kStartApplicationString)) start = "Start application";
  DrawInto(m_message, std::string(start.GetString()) + std::string(static_cast<size_t>(m_dots), '.'),
           m_lineBackground);
}

void CSplashDlg::OpenInfoPage() {
  const std::string ini = WithSeparator(m_services.programFolder) + "e-mode.ini";
  const std::string address = ProfileString(ini, "Tavik", "SplashUrl", "notfound", 500);
  if (address.empty() || _strnicmp(address.c_str(), "notfound", 8) == 0) return;
  if (m_services.openAddress) m_services.openAddress(address);
}

void CSplashDlg::OpenWebPage() {
  const std::string surface = WithSeparator(m_services.skinFolder) + "Surface.ini";
  const std::string address = ProfileString(surface, kSplashSection, "Webpage", "", 2048);
  if (!address.empty() && m_services.openAddress) m_services.openAddress(address);
}

void CSplashDlg::ReadHelpFile() {
  const std::string surface = WithSeparator(m_services.skinFolder) + "Surface.ini";
  const UINT context = GetPrivateProfileIntA(kSplashSection, "HelpID", 98381, surface.c_str());
  if (m_services.showHelp) m_services.showHelp(context);
}

LRESULT CSplashDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TIMER:
      if (wParam == kDotsTimer) {
        Tick();
        return 0;
      }
      break;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kInfoId:
          OpenInfoPage();
          return 0;
        case IDOK:
        case IDCANCEL:
          DestroyWindow();
          return 0;
        case kReadHelpCommand:
          ReadHelpFile();
          return 0;
        case kVisitWebPageCommand:
          OpenWebPage();
          return 0;
        default:
          break;
      }
      break;
    case WM_CLOSE:
      DestroyWindow();
      return 0;
    case WM_DESTROY:
      KillTimer(kDotsTimer);
      break;
    default:
      break;
  }
  return CRV_BitmapDialog::WindowProc(message, wParam, lParam);
}
