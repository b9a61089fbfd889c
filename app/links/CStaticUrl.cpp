/*
 * Draws a line of text as a link and decides what a click on it does. Configure reads the target
 * and title from the settings and the look from a skin ini, then turns a help or text file command
 * in the target into a help id or hover text. OnClick tries these in a fixed order: hover text,
 * help topic, then the target itself through OpenTarget. The hover window is a member that gets
 * its colours and font anew with each SetHoverText, so colours and fonts have to be read before
 * the text is set.
 */
#include "app/links/CStaticUrl.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/core/CKestruneApp.h"
#include "app/skinlists/CSkinImageListMgr.h"
#include "app/weblinks/WebLinks.h"
#include "foundation/ini/CRVIniFile.h"
#include "foundation/ini/CRVIniFileReader.h"
#include "foundation/paths/RvPath.h"
#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"
#include "skin/render/SkinValues.h"

namespace {

constexpr size_t kMaxHoverFile = 1 << 20;
constexpr UINT kHelpOffset = 0x10000;
// The help command that shows one topic.
constexpr UINT kHelpContext = 1;

std::string Lowered(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

std::string TrimmedCommand(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '>')) text.pop_back();
  // Only the ends are trimmed: "42> " becomes "42", and a text of nothing but blanks and brackets
  // becomes empty.
  const size_t first = text.find_first_not_of(" <");
  return first == std::string::npos ? std::string() : text.substr(first);
}

LOGFONT DefaultFont(bool underline) {
  LOGFONT font{};
  font.lfHeight = CStaticTopTextWnd::kDefaultFontHeight;
  font.lfUnderline = underline ? 1 : 0;
  font.lfCharSet = DEFAULT_CHARSET;
  std::strcpy(font.lfFaceName, "Sans Serif");
  return font;
}

bool ReadWholeFile(const std::string& path, std::string& text) {
  HANDLE file = CreateFile(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                           nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const DWORD size = GetFileSize(file, nullptr);
  // An empty file counts as unreadable, as does one above 1 MiB (1 << 20 bytes) or one that
  // delivers fewer bytes than its size.
  bool read = size != INVALID_FILE_SIZE && size > 0 && size <= kMaxHoverFile;
  if (read) {
    text.assign(size, '\0');
    DWORD got = 0;
    read = ReadFile(file, text.data(), size, &got, nullptr) && got == size;
  }
  CloseHandle(file);
  return read;
}

}  // namespace

CStaticUrl::CStaticUrl()
    : m_textColour(RGB(0, 0, 255)), m_backColour(RGB(0, 0, 0)), m_hoverTextColour(GetSysColor(COLOR_INFOTEXT)),
      m_hoverBackColour(GetSysColor(COLOR_INFOBK)) {
  // The link's own font is underlined; the hover text starts with the same face and height without
  // the line.
  const LOGFONT font = DefaultFont(true);
  m_font = CreateFontIndirect(&font);
  m_hoverFont = DefaultFont(false);
}

CStaticUrl::~CStaticUrl() {
  if (m_font) DeleteObject(m_font);
}

void CStaticUrl::SetTarget(const std::string& target) {
  m_target = target;
  // The window text is what Paint draws when there is no title. Configure stores its target
  // without changing it.
  if (GetSafeHwnd()) SetWindowText(target.c_str());
}

void CStaticUrl::SetHelpId(int id) {
  // The control's id can only be looked up once the window exists; before that, -1 is stored as it
  // is.
  m_helpId = id == -1 && GetSafeHwnd() ? GetDlgCtrlID() : id;
  m_help = true;
}

void CStaticUrl::SetHoverText(const std::string& text) {
  m_hover.Show(false);
  // If the window cannot be set up, the previous hover text stays and still decides what a click
  // does.
  if (!m_hover.Setup(this, m_hoverBackColour, m_hoverTextColour, &m_hoverFont)) return;
  m_hoverText = text;
  m_hover.SetText(text);
}

bool CStaticUrl::ExtractSection(const std::string& text, const std::string& section, std::string& out) {
  // Set first, so that both early returns leave the whole text in out.
  out = text;
  const std::string open = "[" + section + "]";
  const std::string close = "[\\" + section + "]";
  const size_t start = text.find(open);
  if (start == std::string::npos) return false;
  size_t from = start + open.size();
  while (from < text.size() && (text[from] == '\r' || text[from] == '\n')) ++from;
  const size_t end = text.find(close, from);
  if (end == std::string::npos) return false;
  // Line breaks are stripped back to from at most, so a section holding only line breaks gives an
  // empty text.
  size_t to = end;
  while (to > from && (text[to - 1] == '\r' || text[to - 1] == '\n')) --to;
  out = text.substr(from, to - from);
  return true;
}

void CStaticUrl::LoadHoverTextFromFile(const std::string& path, const char* section) {
  std::string text;
  if (!ReadWholeFile(path, text)) {
    char message[600];
    std::snprintf(message, sizeof message, "The file \"%s\" could not be loaded or this file has a wrong layout!",
                  path.c_str());
    // The message becomes the hover text, so a click shows the failure instead of opening the
    // target.
    SetHoverText(message);
    return;
  }
  std::string shown = text;
  // The result can be ignored: with a marker missing, shown holds the whole file.
  if (section) ExtractSection(text, section, shown);
  SetHoverText(shown);
}

bool CStaticUrl::Configure(const char* iniName, const char* section, const char* settingsKey) {
  CKestruneApp* app = dynamic_cast<CKestruneApp*>(AfxGetApp());
  if (settingsKey) {
    m_target = app ? app->GetInstallSetting("WEB", settingsKey, "").GetString() : "";
    const std::string title =
        app ? app->GetInstallSetting("WEB", (std::string(settingsKey) + "_Title").c_str(), "").GetString() : "";
    if (!title.empty()) m_title = title;
    // A title without a target is enough to go on, and so is a target without a title; only a
    // setting with neither fails.
    if (m_target.empty() && title.empty()) return false;
  }
  if (iniName) {
    const std::string path = CSkinImageListMgr::GetInstance()->GetSkinFolder() + "RVGUI\\" + iniName;
    CRVIniFileReader reader;
    if (!reader.Load(path.c_str())) return false;
    m_textColour = ReadIniColor(&reader, section, "textColor", m_textColour);
    m_backColour = ReadIniColor(&reader, section, "backColor", m_backColour);
    m_eraseBackground = reader.GetInt(section, "eraseBkgnd", 0) != 0;
    m_hoverTextColour = ReadIniColor(&reader, section, "HLPtextColor", GetSysColor(COLOR_INFOTEXT));
    m_hoverBackColour = ReadIniColor(&reader, section, "HLPbackColor", GetSysColor(COLOR_INFOBK));
    CRVIniFile fonts;
    LOGFONT font{};
    if (fonts.CRVIniFileOpen(path.c_str()) && fonts.GetFont(section, "font", font)) {
      HFONT made = CreateFontIndirect(&font);
      if (!made) return false;
      // The old font goes only after the new one exists, so a failed creation leaves the control
      // with a usable font.
      if (m_font) DeleteObject(m_font);
      m_font = made;
    }
    // The hover font starts as a copy of the control's font, and an "HLPfont" entry can then
    // replace it.
    if (m_font) GetObject(m_font, sizeof m_hoverFont, &m_hoverFont);
    if (fonts.IsOpen()) fonts.GetFont(section, "HLPfont", m_hoverFont);
  }
  if (settingsKey && !m_target.empty()) {
    const std::string lowered = Lowered(m_target);
    if (lowered.find("<helpid=") != std::string::npos) {
      // "<helpid=42>" leaves "42>" after its first 8 characters, is trimmed to "42" and gives 42.
      // A value of 0 or one that is no number gives 0, which selects the control's own id.
      const int id = std::atoi(TrimmedCommand(lowered.substr(8)).c_str());
      SetHelpId(id == 0 ? -1 : id);
    } else if (lowered.find("<textfile=") != std::string::npos) {
      const std::string lowerCommand = TrimmedCommand(lowered.substr(10));
      const size_t dollar = m_target.find('$', 1);
      std::string section2;
      std::string path = lowerCommand;
      if (dollar != std::string::npos) {
        // The section comes from m_target rather than the lowered copy, because ExtractSection
        // compares case. "<textfile=C:\Docs\a.txt$Intro>" gives section "Intro" and path
        // "c:\docs\a.txt".
        section2 = TrimmedCommand(m_target.substr(m_target.rfind('$') + 1));
        const size_t lastDollar = lowerCommand.rfind('$');
        if (lastDollar == std::string::npos) return false;
        path = lowerCommand.substr(0, lastDollar);
      }
      // A path that is not complete is passed over without an error: no hover text is set and the
      // result is still true.
      if (RvOSAL::RvPath(path.c_str()).HasDriveFolderAndTitle())
        LoadHoverTextFromFile(path, section2.empty() ? nullptr : section2.c_str());
    }
  }
  return true;
}

bool CStaticUrl::OpenTarget(const std::string& target) {
  std::string argument;
  // A web address goes to the desktop unchanged; a file must exist and have its path converted
  // first, or nothing is opened.
  if (IsOpenableWebAddress(target)) {
    argument = target;
  } else {
    const DWORD attributes = GetFileAttributes(target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !platform::ToLinuxPath(target, argument)) return false;
  }
  return OpenWithDesktop(argument);
}

void CStaticUrl::OnClick() {
  // Hover text wins over help and target, so a control with a text file command never tries to
  // open that command as a file.
  if (!m_hoverText.empty()) {
    m_hover.Show(true);
    return;
  }
  if (m_help) {
    if (CKestruneApp* app = dynamic_cast<CKestruneApp*>(AfxGetApp()))
      app->WinHelp(static_cast<DWORD_PTR>(m_helpId) + kHelpOffset, kHelpContext);
    return;
  }
  std::string target = m_target;
  // Without a target the window text is used, up to 1024 characters, so a control whose caption is
  // an address works without configuration.
  if (target.empty() && GetSafeHwnd()) {
    char text[1025] = {};
    GetWindowText(text, sizeof text);
    target = text;
  }
  OpenTarget(target);
}

void CStaticUrl::Paint() {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(GetSafeHwnd(), &paint);
  RECT client{};
  ::GetClientRect(GetSafeHwnd(), &client);
  std::string text = m_title;
  if (text.empty()) {
    char buffer[1025] = {};
    GetWindowText(buffer, sizeof buffer);
    text = buffer;
  }
  HGDIOBJ old = m_font ? SelectObject(dc, m_font) : nullptr;
  SetTextColor(dc, m_textColour);
  SetBkMode(dc, TRANSPARENT);
  const DWORD style = static_cast<DWORD>(GetStyle());
  UINT format = DT_SINGLELINE | DT_VCENTER;
  // The low two style bits hold the alignment as one value, not as separate flags, so they are
  // compared as a whole. Neither match leaves the text at the left.
  if ((style & 0x3) == SS_CENTER) format |= DT_CENTER;
  else if ((style & 0x3) == SS_RIGHT) format |= DT_RIGHT;
  DrawText(dc, text.c_str(), static_cast<int>(text.size()), &client, format);
  if (old) SelectObject(dc, old);
  EndPaint(GetSafeHwnd(), &paint);
}

LRESULT CStaticUrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      // Without "eraseBkgnd" in the ini the base class handles the background, and m_backColour is
      // not used.
      if (!m_eraseBackground) break;
      {
        RECT client{};
        ::GetClientRect(GetSafeHwnd(), &client);
        HBRUSH brush = CreateSolidBrush(m_backColour);
        FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
        DeleteObject(brush);
      }
      return 1;
    case WM_LBUTTONUP:
      OnClick();
      return 0;
    case WM_SETCURSOR:
      SetCursor(LoadCursor(nullptr, IDC_HAND));
      return TRUE;
    case WM_KEYDOWN:
      // A key closes the hover window but is still passed on to the base class.
      m_hover.Show(false);
      break;
    default:
      break;
  }
  return CStatic::WindowProc(message, wParam, lParam);
}
