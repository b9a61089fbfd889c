/*
 * Adds a topic to the menu's panel around the window a derived class supplies, then passes open,
 * close and state calls to that topic. CreateTopic fills the topic record, stores the returned
 * pointer, styles the title button and reports the starting state. The pointer is not owned here,
 * and the methods test it first, so before CreateTopic and after DropTopic they do nothing or
 * return a neutral value.
 */
#include "navigator/menu/CNavigatorMenuItemBase.h"

#include <cstdio>

#include "foundation/text/ProgramText.h"
#include "app/skin/SurfaceIni.h"
#include "app/mode/IMainWindowHost.h"
#include "navigator/menu/CNavigatorMenu.h"
#include "platform/mfc/CWnd.h"
#include "skin/controls/button/UniButtonFlags.h"
#include "skin/core/assistant/CRV_AssistantButton.h"
#include "skin/core/assistant/CRV_AssistantTopic.h"
#include "skin/core/listeners/CRV_Sender.h"

namespace {
constexpr const char* kNavigatorMenuItemBaseSection = "Navigator";
constexpr UINT kTextFormat = 0x8024;

// The topic titles' texts where the string table has none.
struct TitleText {
  UINT id;
  const char* text;
};
// Searched by id because the ids are not one unbroken run. The doubled ampersand is the Windows
// way of showing a single one instead of marking a shortcut letter.
constexpr TitleText kTitles[] = {
    {62825, "Folder"},   {62826, "Categories"},       {62827, "Calendar"},        {62828, "Database"},
    {62829, "Albums"},   {62830, "File information"}, {62831, "Photos && Videos"}, {64211, "Preview / Media Player"},
};

const char* FallbackTitle(UINT id) {
  for (const TitleText& title : kTitles)
    if (title.id == id) return title.text;
  // An unknown id gives an empty text, never null.
  return "";
}

CString StateKey(int position) {
  // Large enough for any int: 8 letters, at most 11 characters of number and the end mark.
  // Position 3 gives "expanded3".
  char key[32];
  std::snprintf(key, sizeof key, "expanded%i", position);
  return key;
}
}  // namespace

CNavigatorMenuItemBase::~CNavigatorMenuItemBase() = default;

bool CNavigatorMenuItemBase::IsOpen() const { return m_topic && m_topic->IsOpen(); }

// -1 stands for no topic.
int CNavigatorMenuItemBase::GetTopicId() const { return m_topic ? m_topic->GetId() : -1; }

void CNavigatorMenuItemBase::Open(bool immediate) {
  if (m_topic) m_topic->Open(immediate);
}

void CNavigatorMenuItemBase::Close(bool immediate) {
  if (m_topic) m_topic->Close(immediate);
}

bool CNavigatorMenuItemBase::CreateTopicFromString(UINT titleId, bool open, bool fills, int topicId, int sheetHeight,
                                                   int helpId) {
  // CreateTopic is virtual, so a derived class's version runs here too and can make its window
  // first.
  return CreateTopic(ProgramText(titleId, FallbackTitle(titleId)), open, fills, topicId, sheetHeight, helpId);
}

bool CNavigatorMenuItemBase::CreateTopic(const CString& title, bool open, bool fills, int topicId, int sheetHeight,
                                         int) {
  CRV_AssistantTopicInfo info;
  info.id = topicId;
  info.caption = title;
  info.extent = sheetHeight;
  info.open = open ? 1 : 0;
  info.fill = fills ? 1 : 0;
  info.followSize = 1;
  // The window is asked for now, so a derived class must have made it before it calls this method.
  info.window = GetWindow();
  m_topic = m_menu.AddPanelTopic(info);
  if (!m_topic) return false;
  StyleTitleButton();
  if (open) {
    // The topic pointer is already stored at this point, so the menu and the overrides can use
    // GetTopic and IsOpen.
    m_menu.OnTopicOpened(CRV_Sender(&m_menu), m_topic);
    OnOpened();
  } else {
    OnClosed();
  }
  // Read again because a DropTopic during the calls above clears the pointer.
  return m_topic != nullptr;
}

// Runs after the topic is added, since the button belongs to the topic. Text placement and colour
// are set only when the skin supplies them; otherwise the button keeps its own.
void CNavigatorMenuItemBase::StyleTitleButton() {
  CRV_AssistantButton* button = m_topic ? m_topic->GetButton() : nullptr;
  if (!button || !button->GetSafeHwnd()) return;
  LOGFONTA font{};
  button->GetFont(&font, RVB_FONT_NORMAL);
  font = GetSkinFont(kNavigatorMenuItemBaseSection);
  button->SetFont(&font, 15, FALSE);
  int offset[4] = {0, 0, 0, 0};
  if (GetSurfaceInts(kNavigatorMenuItemBaseSection, "NavigatorBtnTextOffset", offset))
  {
    const RECT placement{offset[0], offset[1], offset[2], offset[3]};
    button->SetTextPlacement(&placement, kTextFormat);
  }
  int colour[4] = {0, 0, 0, 0};
  // The values are red, green and blue, each cut to its low byte, so 300 becomes 44.
  if (GetSurfaceInts(kNavigatorMenuItemBaseSection, "NavigatorBtnColor", colour))
    button->SetAllStateColors(RGB(colour[0] & 0xFF, colour[1] & 0xFF, colour[2] & 0xFF));
}

int CNavigatorMenuItemBase::GetOpenHeight() {
  if (!m_topic || !m_topic->GetSafeHwnd()) return 0;
  RECT client{};
  m_topic->GetClientRect(&client);
  if (!m_topic->IsOpen()) {
    CWnd* content = GetWindow();
    // A closed topic is measured by its content window; without one, the topic's own client height
    // stands.
    if (content && content->GetSafeHwnd()) content->GetClientRect(&client);
  }
  return client.bottom - client.top;
}

int CNavigatorMenuItemBase::GetClosedHeight() { return m_topic ? m_topic->GetButtonExtent() : 0; }

void CNavigatorMenuItemBase::RestoreState(const CString& section, int position) {
  IMainWindowHost* host = GetMainWindowHost();
  if (!m_topic || !host) return;
  // The present state is the default, so a topic with nothing stored stays as it is. The key
  // depends on the position and not on the topic id, so storing and restoring must number the
  // topics alike.
  const int stored = host->GetSettingInt(section, StateKey(position), m_topic->IsOpen() ? 1 : 0);
  if (stored)
    m_topic->Open(false);
  else
    m_topic->Close(false);
}

void CNavigatorMenuItemBase::StoreState(const CString& section, int position) {
  IMainWindowHost* host = GetMainWindowHost();
  if (!m_topic || !host) return;
  host->WriteSettingInt(section, StateKey(position), m_topic->IsOpen() ? 1 : 0);
}
