/*
 * Keeps a list of items in step with the topics of the assistant panel it derives from. The
 * panel's events drive that list: an added topic appends its item, a topic being removed takes its
 * item out and deletes it. Opening and closing are asked of the items, while the events let an
 * item refuse and tell it the outcome. Create takes the faces and the background from the skin,
 * and a change of the no-animation setting reaches the menu as a listener.
 */
#include "navigator/menu/CNavigatorMenu.h"

#include <algorithm>

#include "foundation/settings/CRegBoolListenable.h"
#include "app/skin/SurfaceIni.h"
#include "navigator/base/CNavigatorElement.h"
#include "navigator/menu/CNavigatorMenuButton.h"
#include "navigator/menu/CNavigatorMenuItem.h"
#include "navigator/menu/NavigatorMenuValues.h"
#include "platform/mfc/CDialog.h"
#include "platform/user/User.h"
#include "skin/controls/button/UniButtonFlags.h"
#include "skin/core/assistant/CRV_AssistantCreateInfo.h"
#include "skin/core/assistant/CRV_AssistantTopic.h"

namespace {
constexpr const char* kNavigatorMenuSection = "Navigator";
// The title button's side insets and option words, as the skin's buttons
// expect them for a topic strip. The faces are drawn as they are, wide
// enough for any panel: the stretched drawing needs a description of the
// picture's borders that the skin's faces do not carry.
constexpr int kSideInset = 30;
constexpr DWORD kButtonOptions = 0x1410, kButtonFlags = 0xFE00000B, kButtonExtendedFlags = 0x05;
}  // namespace

// The menu listens before its window exists, so that it hears of topics from the first one on:
// OnTopicAdded is what fills m_items.
CNavigatorMenu::CNavigatorMenu(CWnd* notify) : m_notify(notify) {
  CRV_ListenerAccu::RegisterListener(static_cast<CRV_AssistantWndListener*>(this));
  NavigatorNoAnimationSetting().AddListener(this);
}

CNavigatorMenu::~CNavigatorMenu() {
  // The setting is not the menu's own and would otherwise keep a pointer to a menu that is gone.
  NavigatorNoAnimationSetting().RemoveListener(this);
  // This must come before the listener is unregistered at the end, because OnTopicRemoving deletes
  // the items. In a destructor the call runs this class's version, not an override in a derived
  // class.
  RemoveAllTopics();
  // Items whose topic never made it into the panel.
  for (CNavigatorMenuItemBase* item : m_items) delete item;
  m_items.clear();
  SetClippingParent(nullptr);
  if (GetSafeHwnd()) DestroyWindow();
  CRV_ListenerAccu::UnregisterListener(static_cast<CRV_AssistantWndListener*>(this));
}

BOOL CNavigatorMenu::Create(const RECT& rect, CWnd* parent, BOOL visible) {
  const CString folder = GetMainSkinPath() + GetImageFolder();
  m_normal.LoadFromFile(folder + GetNormalImageName());
  m_pressed.LoadFromFile(folder + GetPressedImageName());
  m_disabled.LoadFromFile(folder + GetDisabledImageName());
  m_highlight.LoadFromFile(folder + GetHighlightImageName());

  RECT button{};
  GetButtonRect(button);
  const int height = button.bottom - button.top;
  tagsRVBTemplate look;
  look.options = kButtonOptions;
  look.flags = kButtonFlags;
  look.extendedFlags = kButtonExtendedFlags;
  // The look only points at the pictures. They are members, so they stay in place after this
  // function returns, while the look itself is a local.
  look.standardDib = &m_normal;
  look.pressedDib = &m_pressed;
  look.disabledDib = &m_disabled;
  look.hiliteDib = &m_highlight;
  look.placement = button;
  look.hilitePlacement = button;
  look.genericOffset = RECT{kSideInset, 0, kSideInset, 0};

  CRV_AssistantCreateInfo info;
  info.apply = GetCreateFlags();
  info.rect = rect;
  info.parent = parent;
  info.show = visible ? 1 : 0;
  info.style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  info.optionFlags = GetOptionFlags();
  const COLORREF background = GetSurfaceColor(kNavigatorMenuSection, "MenuBkColor", RGB(0, 0, 0));
  std::fill(std::begin(info.colors), std::end(info.colors), background);
  // The title's height parts the button from the page: with a button rectangle 24 high, the button
  // margins end in -24 and the content margins begin with 24.
  info.buttonMargins = RECT{0, 0, 0, -height};
  info.contentMargins = RECT{0, height, 0, 0};
  info.setupRecord = &look;
  ReadMenuValues(GetOptionRecord());
  EnableToolTips(m_notify, TRUE);
  return CRV_AssistantWnd::Create(info) ? TRUE : FALSE;
}

CRV_AssistantTopic* CNavigatorMenu::AddPanelTopic(const CRV_AssistantTopicInfo& info) {
  // Before the window is created there is no panel to take a topic, and the caller gets null.
  return GetSafeHwnd() ? CRV_AssistantWnd::AddTopic(info) : nullptr;
}

BOOL CNavigatorMenu::AddTopic(CDialog* header, UINT headerId, CDialog* page, UINT pageId, UINT titleId, int topicId,
                              bool fills, bool open, int helpId) {
  // The item is not put into m_items here but by OnTopicAdded, when the panel reports the topic.
  // From then on the list owns it, and it is deleted with its topic or by the destructor.
  auto* item = new CNavigatorMenuItem(*this, header, header ? headerId : 0, page, page ? pageId : 0);
  if (item->CreateTopicFromString(titleId, open, fills, topicId, -1, helpId)) return TRUE;
  // The panel never took it: nobody else deletes it.
  if (std::find(m_items.begin(), m_items.end(), item) == m_items.end()) delete item;
  return FALSE;
}

CNavigatorMenuItemBase* CNavigatorMenu::FindItem(int topicId) const {
  // An item may be without a topic, so that is checked before its id is compared.
  for (CNavigatorMenuItemBase* item : m_items)
    if (item->GetTopic() && item->GetTopicId() == topicId) return item;
  return nullptr;
}

CNavigatorMenuItemBase* CNavigatorMenu::ItemOf(CRV_AssistantTopic* topic) const {
  for (CNavigatorMenuItemBase* item : m_items)
    if (item->GetTopic() == topic) return item;
  return nullptr;
}

bool CNavigatorMenu::LoadTopicStates() {
  const CString section = GetStateSection();
  // Items are given their position in the list, not their topic id, so loading counts on the
  // topics having been added in the same order as when they were saved.
  for (size_t i = 0; i < m_items.size(); ++i) m_items[i]->RestoreState(section, static_cast<int>(i));
  GetOptionRecord().SetIntParam(1, GetTopicSpace());
  return true;
}

bool CNavigatorMenu::SaveTopicStates() {
  const CString section = GetStateSection();
  for (size_t i = 0; i < m_items.size(); ++i) m_items[i]->StoreState(section, static_cast<int>(i));
  return true;
}

void CNavigatorMenu::RemoveAllTopics() {
  // Each round removes the topic now in front. If the panel refuses one, the loop must end, or it
  // would try the same topic forever.
  while (GetTopicCount() > 0)
    if (!RemoveTopic(GetTopic(0))) break;
}

int CNavigatorMenu::GetTopicSpace() {
  // -1 stands for not read yet; the skin's value is then kept for later calls.
  if (m_topicSpace < 0) m_topicSpace = LeadingNumber(GetSurfaceString(kNavigatorMenuSection, "TopicSpace", "2", 256));
  return m_topicSpace;
}

// Closes the first open topic met in the walking direction and opens its neighbour. With four
// topics and index 2 open, forward opens 3; from 3 it wraps to 0, and backward from 0 it wraps to
// 3. With none open, forward opens the first and backward the last. Other open topics stay open.
void CNavigatorMenu::OpenAdjacentTopic(int direction) {
  if (m_items.empty()) return;
  const int count = static_cast<int>(m_items.size());
  const int step = direction ? 1 : -1;
  const int first = direction ? 0 : count - 1;
  int target = first;
  for (int i = first; i >= 0 && i < count; i += step) {
    if (!m_items[static_cast<size_t>(i)]->IsOpen()) continue;
    m_items[static_cast<size_t>(i)]->Close(false);
    const int next = i + step;
    target = next >= 0 && next < count ? next : first;
    break;
  }
  m_items[static_cast<size_t>(target)]->Open(false);
}

void CNavigatorMenu::ApplyAnimationSetting() {
  if (NavigatorNoAnimationSetting().GetValue())
    GetOptionRecord().ModifyFlags(0, kAnimationFlags);
  else
    GetOptionRecord().ModifyFlags(kAnimationFlags, 0);
}

void CNavigatorMenu::OpenTopic(int topicId, bool keepOthers) {
  // A copy: opening and closing may change the list through the events.
  const std::vector<CNavigatorMenuItemBase*> items = m_items;
  // An id that no item has closes the whole list, unless `keepOthers` is set.
  for (CNavigatorMenuItemBase* item : items) {
    if (item->GetTopicId() == topicId)
      item->Open(false);
    else if (!keepOthers)
      item->Close(false);
  }
}

void CNavigatorMenu::CloseTopic(int topicId) {
  if (CNavigatorMenuItemBase* item = FindItem(topicId)) item->Close(false);
}

CRV_AssistantButton* CNavigatorMenu::OnCreateTopicButton(const CRV_Sender&, CRV_AssistantTopic*,
                                                         CRV_AssistantOptions*) {
  return new CNavigatorMenuButton();
}

BOOL CNavigatorMenu::OnTopicOpening(const CRV_Sender&, CRV_AssistantTopic* topic, BOOL) {
  CNavigatorMenuItemBase* item = ItemOf(topic);
  // A topic without an item has nobody to object, so it may open.
  return !item || item->MayOpen();
}

void CNavigatorMenu::OnTopicOpened(const CRV_Sender&, CRV_AssistantTopic* topic) {
  if (CNavigatorMenuItemBase* item = ItemOf(topic)) item->OnOpened();
}

BOOL CNavigatorMenu::OnTopicClosing(const CRV_Sender&, CRV_AssistantTopic* topic, BOOL) {
  CNavigatorMenuItemBase* item = ItemOf(topic);
  return !item || item->MayClose();
}

void CNavigatorMenu::OnTopicClosed(const CRV_Sender&, CRV_AssistantTopic* topic) {
  if (CNavigatorMenuItemBase* item = ItemOf(topic)) item->OnClosed();
}

void CNavigatorMenu::OnTopicAdded(const CRV_Sender&, CRV_AssistantTopic*, const CRV_AssistantTopicInfo& info) {
  // The item travels as the topic's window. A topic with any other window is not listed, and its
  // later events pass without effect here.
  if (auto* item = dynamic_cast<CNavigatorMenuItemBase*>(info.window)) m_items.push_back(item);
}

BOOL CNavigatorMenu::OnTopicRemoving(const CRV_Sender&, CRV_AssistantTopic* topic) {
  CNavigatorMenuItemBase* item = ItemOf(topic);
  if (!item) return TRUE;
  // The search cannot fail, as ItemOf took the item from this same list. It leaves the list before
  // it is deleted, so no later lookup meets a dangling pointer.
  m_items.erase(std::find(m_items.begin(), m_items.end(), item));
  item->DropTopic();
  delete item;
  return TRUE;
}

void CNavigatorMenu::OnSize(UINT, int, int) { Relayout(false); }

void CNavigatorMenu::OnMove(int, int) { Relayout(false); }

LRESULT CNavigatorMenu::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  // The notify window comes first: a message it handles reaches neither the panel nor the layout
  // below.
  if (ForwardNavigatorMessage(m_notify, message, wParam, lParam, &result)) return result;
  if (message == WM_SIZE || message == WM_MOVE) {
    // The panel deals with the new size or place first; the layout then follows from there.
    result = CRV_AssistantWnd::WindowProc(message, wParam, lParam);
    // A position can be negative, hence the casts to short: an x of -5 arrives as 65531 and
    // becomes -5 again. Width and height need no such cast.
    if (message == WM_SIZE)
      OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
    else
      OnMove(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    return result;
  }
  return CRV_AssistantWnd::WindowProc(message, wParam, lParam);
}
