/*
 * Fills a stack of collapsible topics with up to three option panels and keeps the open ones
 * within the window's height. The list m_open is the state the methods share: an opening topic
 * goes to its front, a closing or removed one is taken out, and MakeRoom closes from its back.
 * Opening and closing also call Connect, which links a panel and the command hub in both
 * directions. A change of application mode removes the topics, fills the menu again from the new
 * mode's list and reports the move.
 */
#include "navigator/optimize/CKDTNavigatorMenuOptimize.h"

#include <algorithm>

#include "app/mode/CAppModeMgr.h"
#include "engine/executor/CVazazORShortcutManager.h"
#include "app/skin/SurfaceIni.h"
#include "navigator/menu/CNavigatorMenuItem.h"
#include "platform/mfc/CDialog.h"
#include "navigator/optimize/CNaviOptiAdvancedDlg.h"
#include "navigator/optimize/CNaviOptiBasicDlg.h"
#include "navigator/optimize/CNaviOptiCreativeDlg.h"
#include "navigator/optimize/OptimizeSettings.h"
#include "platform/user/User.h"
#include "skin/core/assistant/CRV_AssistantButton.h"
#include "skin/core/assistant/CRV_AssistantTopic.h"

namespace {

template <typename I>
void Link(CListenerAccu<I>& list, I* listener, bool on) {
  // One function for both directions lets Connect use the same lines to link and to unlink, so the
  // two can't drift apart.
  if (on)
    list.AddListener(listener);
  else
    list.RemoveListener(listener);
}

// A refresh group of the hub, for a page that shows it.
template <typename I>
void LinkRefresh(CWnd* page, bool on, void (CPhotoFXRefreshManager::*add)(I*),
                 void (CPhotoFXRefreshManager::*remove)(I*), CPhotoFXRefreshManager& hub) {
  // The cast goes sideways from the window to an interface it may not implement. It then gives
  // null and the group is skipped, which is why Connect can try every group on whatever page it
  // has.
  if (I* listener = dynamic_cast<I*>(page)) (hub.*(on ? add : remove))(listener);
}

}  // namespace

CKDTNavigatorMenuOptimize::CKDTNavigatorMenuOptimize(CWnd* notify) : CNavigatorMenu(notify) {
  // The manager is asked for only if it already exists. The flag records that the registration
  // took place, and the destructor relies on it.
  if (CAppModeMgr::HasInstance()) {
    CAppModeMgr::GetInstance()->AddListener(this);
    m_listeningToModes = true;
  }
}

CKDTNavigatorMenuOptimize::~CKDTNavigatorMenuOptimize() {
  // The manager may have gone before this menu, so its existence is tested again before it is
  // used.
  if (m_listeningToModes && CAppModeMgr::HasInstance()) CAppModeMgr::GetInstance()->RemoveListener(this);
  // Within a destructor this call runs this class's own version, while m_open and the page
  // pointers still exist.
  if (GetSafeHwnd()) RemoveAllTopics();
}

void CKDTNavigatorMenuOptimize::GetButtonRect(RECT& rect) {
  // The four numbers are used as left, top, right and bottom edges, not as a position with a size.
  // They start as a rectangle one unit wide and high, and the call's result is not looked at.
  int values[4] = {0, 0, 1, 1};
  GetSurfaceInts("Navigator", "MenuPlacementOpti", values);
  rect = RECT{values[0], values[1], values[2], values[3]};
}

bool CKDTNavigatorMenuOptimize::LoadTopicStates() {
  // While the flag is set, OnTopicOpening makes no room and OnSize leaves the topics alone, so
  // restoring the saved states doesn't make one topic close another. The flag also starts out
  // true, which gives topics opened before the first load the same treatment.
  m_loading = true;
  const bool loaded = CNavigatorMenu::LoadTopicStates();
  m_loading = false;
  return loaded;
}

BOOL CKDTNavigatorMenuOptimize::FillMenu() {
  const std::vector<int> ids = optimize::ModeList("OptiMenu");
  auto wanted = [&ids](int topic) { return std::find(ids.begin(), ids.end(), topic) != ids.end(); };
  // The table's order, whatever the list's.
  if (wanted(kBasicTopic)) {
    // The pointer is set before AddPanel and dropped again if that fails, so that
    // AddEscapeListener and the getters never meet a panel that has no topic. Of the three panels
    // this is the one added open.
    m_basic = new CNaviOptiBasicDlg;
    if (!AddPanel(m_basic, CNaviOptiBasicDlg::kDialogId, 62843, kBasicTopic, true, 5520)) m_basic = nullptr;
  }
  if (wanted(kAdvancedTopic)) {
    m_advanced = new CNaviOptiAdvancedDlg;
    if (!AddPanel(m_advanced, CNaviOptiAdvancedDlg::kDialogId, 62844, kAdvancedTopic, false, 5522))
      m_advanced = nullptr;
  }
  if (wanted(kCreativeTopic)) {
    m_creative = new CNaviOptiCreativeDlg;
    if (!AddPanel(m_creative, CNaviOptiCreativeDlg::kDialogId, 62845, kCreativeTopic, false, 5523))
      m_creative = nullptr;
  }
  // The result is TRUE even when the list names none of the three topics or a panel could not be
  // added.
  return TRUE;
}

// A panel keeps the height of its layout: its topic is made closed, which
// makes the panel first and takes its height, and then opened.
bool CKDTNavigatorMenuOptimize::AddPanel(CDialog* page, UINT pageId, UINT titleId, int topicId, bool open,
                                         int helpId) {
  auto* item = new CNavigatorMenuItem(*this, nullptr, 0, page, pageId);
  if (!item->CreateTopicFromString(titleId, false, false, topicId, 0, helpId)) {
    // The panel never took it: nobody else deletes it.
    if (std::find(GetItems().begin(), GetItems().end(), item) == GetItems().end()) delete item;
    return false;
  }
  if (open) item->Open(true);
  return true;
}

void CKDTNavigatorMenuOptimize::RemoveAllTopics() {
  // The list and the three pointers own nothing. They are cleared after the base has removed the
  // topics, because NeededHeight and AddEscapeListener would otherwise go on using them.
  CNavigatorMenu::RemoveAllTopics();
  m_open.clear();
  m_basic = nullptr;
  m_advanced = nullptr;
  m_creative = nullptr;
}

void CKDTNavigatorMenuOptimize::AddEscapeListener(IOptimizationDlg* listener) {
  // A panel that does not exist at the moment of the call is passed over, so this has to come
  // after FillMenu.
  if (m_basic) m_basic->GetEscapeListeners().AddListener(listener);
  if (m_advanced) m_advanced->GetEscapeListeners().AddListener(listener);
  if (m_creative) m_creative->GetEscapeListeners().AddListener(listener);
}

int CKDTNavigatorMenuOptimize::ClientHeight() {
  // The empty rectangle makes the height 0 as long as there is no window.
  RECT client{};
  if (GetSafeHwnd()) GetClientRect(&client);
  return client.bottom - client.top;
}

int CKDTNavigatorMenuOptimize::NeededHeight() {
  const std::vector<CNavigatorMenuItemBase*>& items = GetItems();
  if (items.empty()) return 0;
  // An open topic counts in both loops: its closed height, then its open height on top. With three
  // topics of closed height 30, one of them open with 200, a spacing of 5 and a button height of
  // 20, the sum is 90 + 200 + 10 - 60 = 240.
  int needed = 0;
  for (CNavigatorMenuItemBase* item : items) needed += item->GetClosedHeight();
  for (CNavigatorMenuItemBase* item : m_open) needed += item->GetOpenHeight();
  const int count = static_cast<int>(items.size());
  // Spacing lies between topics, hence one less than their number. The early return for an empty
  // list keeps this from going negative.
  needed += GetTopicSpace() * (count - 1);
  int buttonHeight = 0;
  CRV_AssistantTopic* first = items.front()->GetTopic();
  // The first topic's button stands for the buttons of all topics. Without a button window the
  // height stays 0 and nothing is subtracted below.
  if (CRV_AssistantButton* button = first ? first->GetButton() : nullptr; button && button->GetSafeHwnd()) {
    RECT rect{};
    button->GetWindowRect(&rect);
    buttonHeight = rect.bottom - rect.top;
  }
  return needed - count * buttonHeight;
}

void CKDTNavigatorMenuOptimize::MakeRoom(int extra) {
  // With a client height of 400, 300 needed and 150 extra, 450 does not fit and the last entry is
  // closed. If its open height was 100, the next test is 350 against 400 and the loop ends. It
  // also ends once nothing is open, even if the room is still too small.
  while (!m_open.empty() && ClientHeight() < NeededHeight() + extra) {
    CNavigatorMenuItemBase* oldest = m_open.back();
    // Taken off the list before it is closed, so that NeededHeight drops at once and the loop
    // advances whatever Close reports back. The Forget in OnTopicClosed then finds nothing to
    // remove.
    m_open.pop_back();
    oldest->Close(true);
  }
}

void CKDTNavigatorMenuOptimize::Forget(CNavigatorMenuItemBase* item) {
  // An item that is not in the list changes nothing, so callers need not check first.
  m_open.erase(std::remove(m_open.begin(), m_open.end(), item), m_open.end());
}

BOOL CKDTNavigatorMenuOptimize::OnTopicOpening(const CRV_Sender& sender, CRV_AssistantTopic* topic, BOOL immediate) {
  // The base decides first. If it refuses, or the topic has no item here, m_open stays as it was
  // and no other topic is closed.
  const BOOL allowed = CNavigatorMenu::OnTopicOpening(sender, topic, immediate);
  CNavigatorMenuItemBase* item = ItemOf(topic);
  if (!allowed || !item) return allowed;
  if (GetSafeHwnd() && !m_loading) {
    // The item leaves the list before room is made. Otherwise its open height would count twice,
    // once in NeededHeight and once as the extra, and MakeRoom could close the very topic that is
    // opening.
    Forget(item);
    MakeRoom(item->GetOpenHeight());
  }
  // Needed for the path that skipped the block above, so that an item is never listed twice. It
  // enters the list now, before the topic has finished opening, and counts as open from here on.
  Forget(item);
  m_open.insert(m_open.begin(), item);
  return allowed;
}

void CKDTNavigatorMenuOptimize::OnTopicOpened(const CRV_Sender& sender, CRV_AssistantTopic* topic) {
  CNavigatorMenu::OnTopicOpened(sender, topic);
  CNavigatorMenuItemBase* item = ItemOf(topic);
  if (!item) return;
  // A topic that arrives here without a place in the list goes to the back, which makes it the
  // next one MakeRoom closes.
  if (std::find(m_open.begin(), m_open.end(), item) == m_open.end()) m_open.push_back(item);
  Connect(item, true);
  TopicsMoved();
}

void CKDTNavigatorMenuOptimize::OnTopicClosed(const CRV_Sender&, CRV_AssistantTopic* topic) {
  CNavigatorMenuItemBase* item = ItemOf(topic);
  if (!item) return;
  Forget(item);
  Connect(item, false);
  TopicsMoved();
}

BOOL CKDTNavigatorMenuOptimize::OnTopicRemoving(const CRV_Sender& sender, CRV_AssistantTopic* topic) {
  if (CNavigatorMenuItemBase* item = ItemOf(topic)) {
    // A topic can be removed while it is open, without a close before it. The list entry, the
    // hub's links and the page pointer are all dropped before the base carries on with the
    // removal.
    Forget(item);
    Connect(item, false);
    if (auto* standard = dynamic_cast<CNavigatorMenuItem*>(item)) {
      CDialog* page = standard->GetPage();
      if (page == m_basic) m_basic = nullptr;
      if (page == m_advanced) m_advanced = nullptr;
      if (page == m_creative) m_creative = nullptr;
    }
  }
  return CNavigatorMenu::OnTopicRemoving(sender, topic);
}

void CKDTNavigatorMenuOptimize::OnSize(UINT type, int width, int height) {
  CNavigatorMenu::OnSize(type, width, height);
  if (m_loading || GetItems().empty()) return;
  // With no extra height this closes topics that no longer fit after the window shrank. Growing
  // the window opens none again.
  MakeRoom(0);
}

void CKDTNavigatorMenuOptimize::OnAppModeChanged(CAppModeMgr*, eAppMode mode) {
  if (!GetSafeHwnd()) return;
  // Drawing is off while the topics are taken away and rebuilt, so the half-filled menu isn't
  // shown. Switching it on again does not repaint what changed meanwhile, hence the explicit
  // RedrawWindow with all children.
  SetRedraw(FALSE);
  RemoveAllTopics();
  // The old topics must be gone by now, since FillMenu adds to whatever is there and overwrites
  // the three page pointers.
  FillMenu();
  Relayout(true);
  if (mode == eAppModeEasy) OpenTopic(kBasicTopic, false);
  SetRedraw(TRUE);
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  TopicsMoved();
}

void CKDTNavigatorMenuOptimize::Connect(CNavigatorMenuItemBase* item, bool on) {
  CVazazORShortcutManager* hub = CVazazORShortcutManager::GetInstance();
  auto* standard = dynamic_cast<CNavigatorMenuItem*>(item);
  CWnd* page = standard ? static_cast<CWnd*>(standard->GetPage()) : nullptr;
  // Without a hub, or for an item that is not a CNavigatorMenuItem with a page, there is nothing
  // to link.
  if (!hub || !page) return;
  // First direction: the hub listens to the panel, so that the user's clicks and slider moves
  // reach it. The page's real type picks the listener list.
  if (auto* basic = dynamic_cast<CNaviOptiBasicDlg*>(page))
    Link<INaviOptiBasicDlgListener>(basic->GetListeners(), hub, on);
  if (auto* advanced = dynamic_cast<CNaviOptiAdvancedDlg*>(page))
    Link<INaviOptiAdvancedDlgListener>(advanced->GetListeners(), hub, on);
  if (auto* creative = dynamic_cast<CNaviOptiCreativeDlg*>(page))
    Link<INaviOptiCreativeDlgListener>(creative->GetListeners(), hub, on);
  // Second direction: the page listens to the hub's refresh groups it implements. The advanced
  // panel, for one, derives from the panorama group and is linked there. A new refresh interface
  // on a page needs its own line here, or its refreshes never arrive.
  CPhotoFXRefreshManager& refresh = hub->GetRefreshManager();
  using M = CPhotoFXRefreshManager;
  LinkRefresh<IRefreshPhotoFX_AutoLevel>(page, on, &M::AddAutoLevelListener, &M::RemoveAutoLevelListener, refresh);
  LinkRefresh<IRefreshPhotoFX_ColorPalette>(page, on, &M::AddColorPaletteListener, &M::RemoveColorPaletteListener,
                                            refresh);
  LinkRefresh<IRefreshPhotoFX_WhiteBalance>(page, on, &M::AddWhiteBalanceListener, &M::RemoveWhiteBalanceListener,
                                            refresh);
  LinkRefresh<IRefreshPhotoFX_ColorTemperature>(page, on, &M::AddColorTemperatureListener,
                                                &M::RemoveColorTemperatureListener, refresh);
  LinkRefresh<IRefreshPhotoFX_HueSaturation>(page, on, &M::AddHueSaturationListener,
                                             &M::RemoveHueSaturationListener, refresh);
  LinkRefresh<IRefreshPhotoFX_Gamma>(page, on, &M::AddGammaListener, &M::RemoveGammaListener, refresh);
  LinkRefresh<IRefreshPhotoFX_RedEye>(page, on, &M::AddRedEyeListener, &M::RemoveRedEyeListener, refresh);
  LinkRefresh<IRefreshPhotoFX_BitmapText>(page, on, &M::AddBitmapTextListener, &M::RemoveBitmapTextListener, refresh);
  LinkRefresh<IRefreshPhotoFX_Rectangle>(page, on, &M::AddRectangleListener, &M::RemoveRectangleListener, refresh);
  LinkRefresh<IRefreshPhotoFX_BlurSharp>(page, on, &M::AddBlurSharpListener, &M::RemoveBlurSharpListener, refresh);
  LinkRefresh<IRefreshPhotoFX_DestructiveMode>(page, on, &M::AddDestructiveModeListener,
                                               &M::RemoveDestructiveModeListener, refresh);
  LinkRefresh<IRefreshPhotoFX_Panorama>(page, on, &M::AddPanoramaListener, &M::RemovePanoramaListener, refresh);
}

// Over the full-screen view the pointer still reaches the view's tool-bar
// edges.
BOOL CKDTNavigatorMenuOptimize::PreTranslateMessage(MSG* message) {
  // Forwarding does not use up the message; the base still handles it afterwards.
  if (message && message->message == WM_MOUSEMOVE) ForwardMouseMessage(*message);
  return CNavigatorMenu::PreTranslateMessage(message);
}
