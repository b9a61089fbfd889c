#include "mainwnd/window/CNavigatorPane.h"

#include <algorithm>
#include <cstring>

#include "mainwnd/window/ISourceNavigator.h"
#include "skin/treelist/CRV_RVTLCBaseListbox.h"
#include "skin/controls/button/CRV_UniButton.h"
#include "skin/controls/button/UniButtonFlags.h"
#include "skin/core/templates/CRVControlTemplateCacheEntry.h"
#include "skin/core/templates/CRVControlTemplateFiles.h"
#include "skin/core/templates/tagsRVBTemplate.h"
#include "ui/dialogs/CRVTessoDialog.h"

namespace {

// The skin's look of the topic buttons: its "TopicButton" template, else
// that of its push buttons; a bare button without a skin.
tagsRVBTemplate TopicButtonLook() {
  const CString folder = GetSkinFilePath("RVGUI\\");
  CRVControlTemplateCacheEntry* file =
      folder.IsEmpty() ? nullptr : GetControlTemplateFile(folder.GetString(), "Templates.ini");
  for (const char* name : {"TopicButton", "Button"}) {
    const int index = file ? file->FindTemplate(name) : -1;
    if (index < 0) continue;
    if (const auto* look = dynamic_cast<const tagsRVBTemplate*>(file->GetTemplate(index).record)) return *look;
  }
  return tagsRVBTemplate();
}

}  // namespace

CNavigatorPane::CNavigatorPane() = default;

// The buttons and the navigator are children of the pane's window: they go
// before it.
CNavigatorPane::~CNavigatorPane() {
  m_source.reset();
  m_topics.clear();
}

bool CNavigatorPane::HostNavigator() {
  ISourceNavigatorFactory* factory = GetSourceNavigatorFactory();
  if (!factory || !GetSafeHwnd()) return false;
  m_hosting = true;
  m_source = factory->Create(this);
  m_hosting = m_source != nullptr;
  PlaceNavigator();
  return m_hosting;
}

void CNavigatorPane::Clear() {
  m_source.reset();
  m_hosting = false;
  CListArea::Clear();
}

void CNavigatorPane::PlaceNavigator() {
  if (!GetSafeHwnd()) return;
  RECT client{};
  GetClientRect(&client);
  for (CWnd* window : {m_source ? m_source->GetWindow() : nullptr, m_overlay})
    if (window && window->GetSafeHwnd())
      window->MoveWindow(client.left, client.top, client.right - client.left, client.bottom - client.top, TRUE);
}

void CNavigatorPane::ShowOverlay(CWnd* window) {
  if (m_overlay && m_overlay != window && m_overlay->GetSafeHwnd()) m_overlay->ShowWindow(SW_HIDE);
  m_overlay = window;
  const int under = window ? SW_HIDE : SW_SHOW;
  if (CWnd* source = m_source ? m_source->GetWindow() : nullptr; source && source->GetSafeHwnd())
    source->ShowWindow(under);
  for (const TopicButton& topic : m_topics)
    if (topic.button->GetSafeHwnd()) topic.button->ShowWindow(under);
  if (CRV_RVTLCBaseListbox* shown = GetList(GetCurrentListId()); shown && shown->GetSafeHwnd())
    shown->ShowWindow(under);
  PlaceNavigator();
  if (window && window->GetSafeHwnd()) {
    window->ShowWindow(SW_SHOW);
    window->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  }
}

BOOL CNavigatorPane::Create(CWnd* parent, UINT id) {
  if (!CListArea::Create(parent, id)) return FALSE;
  ShowWindow(SW_HIDE);
  return TRUE;
}

void CNavigatorPane::Reveal() {
  if (GetSafeHwnd() && !IsWindowVisible()) ShowWindow(SW_SHOW);
  // A list the window shows meanwhile stays under the overlay.
  if (m_overlay) ShowOverlay(m_overlay);
}

bool CNavigatorPane::IsShown() { return GetSafeHwnd() && (GetStyle() & WS_VISIBLE) != 0; }

void CNavigatorPane::AddTopicButton(UINT command, int listId, const CString& title) {
  if (!GetSafeHwnd()) return;
  auto button = std::make_unique<CRV_UniButton>();
  // Checked by the program, never by the click itself: a click only asks
  // for the topic, and the topic that opens decides which button shows.
  tagsRVBTemplate look = TopicButtonLook();
  look.options = (look.options & ~(RVB_OPT_SUBCLASS | RVB_OPT_MOVEWINDOW)) | RVB_OPT_CREATE | RVB_OPT_INIT;
  look.flags &= ~static_cast<DWORD>(RVB_STATUS | RVB_RADIO);
  look.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
  look.rect = RECT{0, 0, 1, 1};
  std::strncpy(look.text, title.GetString(), sizeof look.text - 1);
  if (!button->CreateFromTemplate(this, command, &look)) return;
  m_topics.push_back(TopicButton{std::move(button), listId});
  PlaceButtons();
  PlaceCurrent();
}

void CNavigatorPane::CheckTopic(int listId) {
  for (const TopicButton& topic : m_topics)
    if (topic.button->GetSafeHwnd()) topic.button->SetCheck(topic.listId == listId, TRUE);
}

CRV_UniButton* CNavigatorPane::GetTopicButton(UINT command) const {
  for (const TopicButton& topic : m_topics)
    if (topic.button->GetSafeHwnd() && static_cast<UINT>(topic.button->GetDlgCtrlID()) == command)
      return topic.button.get();
  return nullptr;
}

int CNavigatorPane::WidthFor(int setting, int available) {
  const int width = std::max(setting, kMinimumWidth);
  return std::max(0, std::min(width, available / 2));
}

// The buttons share the top row evenly; the last one takes what the
// division leaves over.
void CNavigatorPane::PlaceButtons() {
  if (m_topics.empty() || !GetSafeHwnd()) return;
  RECT client{};
  GetClientRect(&client);
  const int count = static_cast<int>(m_topics.size());
  const int width = client.right - client.left;
  const int height = std::min(kTopicRowHeight, static_cast<int>(client.bottom - client.top));
  for (int i = 0; i < count; ++i) {
    const int left = client.left + width * i / count;
    const int right = client.left + width * (i + 1) / count;
    if (m_topics[static_cast<size_t>(i)].button->GetSafeHwnd())
      m_topics[static_cast<size_t>(i)].button->MoveWindow(left, client.top, right - left, height, TRUE);
  }
}

RECT CNavigatorPane::ListRect() {
  RECT place = CListArea::ListRect();
  if (!m_topics.empty()) place.top = std::min(place.bottom, place.top + kTopicRowHeight);
  return place;
}

LRESULT CNavigatorPane::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A skinned button reports a click twice, as "clicked" and as a plain
  // command; the plain one alone runs the topic.
  if (message == WM_COMMAND && HIWORD(wParam) == RVB_CODE_CLICKED && GetTopicButton(LOWORD(wParam))) return 0;
  if (message == WM_COMMAND || message == kCheckChangedMessage) {
    CWnd* target = GetCommandTarget();
    return target ? target->SendMessage(message, wParam, lParam) : 0;
  }
  if (message == WM_SIZE) {
    PlaceButtons();
    PlaceNavigator();
  }
  return CListArea::WindowProc(message, wParam, lParam);
}
