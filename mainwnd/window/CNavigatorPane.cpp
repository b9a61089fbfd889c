#include "mainwnd/window/CNavigatorPane.h"

#include <algorithm>

#include "platform/mfc/CButton.h"

CNavigatorPane::CNavigatorPane() = default;

// The buttons are children of the pane's window: they go before it.
CNavigatorPane::~CNavigatorPane() { m_topics.clear(); }

BOOL CNavigatorPane::Create(CWnd* parent, UINT id) {
  if (!CListArea::Create(parent, id)) return FALSE;
  ShowWindow(SW_HIDE);
  return TRUE;
}

void CNavigatorPane::Reveal() {
  if (GetSafeHwnd() && !IsWindowVisible()) ShowWindow(SW_SHOW);
}

bool CNavigatorPane::IsShown() { return GetSafeHwnd() && (GetStyle() & WS_VISIBLE) != 0; }

void CNavigatorPane::AddTopicButton(UINT command, int listId, const CString& title) {
  if (!GetSafeHwnd()) return;
  auto button = std::make_unique<CButton>();
  // Checked by the program, never by the click itself: a click only asks
  // for the topic, and the topic that opens decides which button shows.
  const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_CHECKBOX | BS_PUSHLIKE;
  if (!button->Create(title, style, RECT{0, 0, 1, 1}, this, command)) return;
  m_topics.push_back(TopicButton{std::move(button), listId});
  PlaceButtons();
  PlaceCurrent();
}

void CNavigatorPane::CheckTopic(int listId) {
  for (const TopicButton& topic : m_topics)
    if (topic.button->GetSafeHwnd()) topic.button->SetCheck(topic.listId == listId ? BST_CHECKED : BST_UNCHECKED);
}

CButton* CNavigatorPane::GetTopicButton(UINT command) const {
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
  if (message == WM_COMMAND || message == kCheckChangedMessage) {
    CWnd* parent = GetParent();
    if (parent && parent->GetSafeHwnd()) return parent->SendMessage(message, wParam, lParam);
    return 0;
  }
  if (message == WM_SIZE) PlaceButtons();
  return CListArea::WindowProc(message, wParam, lParam);
}
