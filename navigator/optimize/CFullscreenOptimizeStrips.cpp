/*
 * Builds a header, a topic menu and a footer inside a dialog and runs them as one unit. Create
 * makes the windows, links header and footer to the hub and listens for Escape; Layout and Show
 * then place and reveal them. AttachFullscreen hands the same view to all three. Destroy undoes
 * the work but saves nothing, so StoreState has to come before it.
 */
#include "navigator/optimize/CFullscreenOptimizeStrips.h"

#include <memory>

#include "navigator/optimize/CKDTNavigator.h"
#include "platform/user/User.h"

namespace {

int HeightOf(CWnd& part) {
  RECT rect{};
  part.GetWindowRect(&rect);
  return rect.bottom - rect.top;
}

std::unique_ptr<IFullscreenOptimizeStrips> MakeStrips() { return std::make_unique<CFullscreenOptimizeStrips>(); }

}  // namespace

CFullscreenOptimizeStrips::CFullscreenOptimizeStrips() = default;

// A virtual call in a destructor reaches this class's own Destroy. It runs while the members still
// exist.
CFullscreenOptimizeStrips::~CFullscreenOptimizeStrips() { Destroy(); }

bool CFullscreenOptimizeStrips::Create(CWnd& dialog, bool docked, IFullscreenOptimizeHost& host) {
  (void)docked;
  // Not owned; the host must stay alive until Destroy clears the pointer.
  m_host = &host;
  RECT client{};
  dialog.GetClientRect(&client);
  if (!m_header.GetSafeHwnd() && !m_header.Create(CKDTNavigatorHeaderOptimizer::kDialogId, &dialog)) return false;
  if (!m_menu) m_menu = std::make_unique<CKDTNavigatorMenuOptimize>(&dialog);
  if (!m_menu->GetSafeHwnd()) {
    // On failure the parts made so far remain until Destroy. Topic states are loaded after
    // FillMenu, as they need topics to apply to.
    if (!m_menu->Create(client, &dialog, FALSE) || !m_menu->FillMenu()) return false;
    m_menu->SetClippingParent(&dialog);
    m_menu->LoadTopicStates();
    m_menu->ApplyAnimationSetting();
  }
  if (!m_footer.GetSafeHwnd() && !m_footer.Create(CKDTNavigatorFooterOptimize::kDialogId, &dialog)) return false;
  LinkHub(true);
  m_header.GetEscapeListeners().AddListener(this);
  m_footer.GetEscapeListeners().AddListener(this);
  m_menu->AddEscapeListener(this);
  return true;
}

void CFullscreenOptimizeStrips::LinkHub(bool on) {
  if (on == m_hubLinked) return;
  // The flag changes only on success, so a failed link can be tried again and an unlink is
  // attempted only after a link.
  if (CKDTNavigator::LinkStripsToHub(m_header, m_footer, on)) m_hubLinked = on;
}

void CFullscreenOptimizeStrips::Layout(const RECT& area) {
  const int width = area.right - area.left;
  int top = area.top, bottom = area.bottom;
  if (m_header.GetSafeHwnd()) {
    const int height = HeightOf(m_header);
    m_header.MoveWindow(area.left, top, width, height, TRUE);
    m_header.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    top += height;
  }
  if (m_footer.GetSafeHwnd()) {
    const int height = HeightOf(m_footer);
    bottom -= height;
    m_footer.MoveWindow(area.left, bottom, width, height, TRUE);
    m_footer.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
  }
  // The menu gets what lies between the strips: in an area 600 high, a header of 40 and a footer
  // of 50 leave 510 from 40 down. If the strips overlap, the height is 0 rather than negative.
  if (m_menu && m_menu->GetSafeHwnd())
    m_menu->MoveWindow(area.left, top, width, bottom > top ? bottom - top : 0, TRUE);
}

void CFullscreenOptimizeStrips::Show() {
  // Each part is raised in turn, so the footer ends up topmost.
  for (CWnd* part : {static_cast<CWnd*>(m_menu.get()), static_cast<CWnd*>(&m_header), static_cast<CWnd*>(&m_footer)}) {
    if (!part || !part->GetSafeHwnd()) continue;
    part->ShowWindow(SW_SHOW);
    part->BringWindowToTop();
  }
  if (m_menu && m_menu->GetSafeHwnd()) m_menu->Relayout(true);
}

void CFullscreenOptimizeStrips::AttachFullscreen(CFullscreenWnd* view) {
  m_header.SetFullscreenWnd(view);
  if (m_menu) m_menu->SetFullscreenWnd(view);
  m_footer.SetFullscreenWnd(view);
}

void CFullscreenOptimizeStrips::StoreState() {
  if (m_menu && m_menu->GetSafeHwnd()) m_menu->SaveTopicStates();
}

void CFullscreenOptimizeStrips::Destroy() {
  // The hub link and the view are released while header, menu and footer still have their windows.
  LinkHub(false);
  // Header and footer are members that outlive this call, so the listener is taken out of them;
  // the menu object is deleted below.
  m_header.GetEscapeListeners().RemoveListener(this);
  m_footer.GetEscapeListeners().RemoveListener(this);
  AttachFullscreen(nullptr);
  if (m_footer.GetSafeHwnd()) m_footer.DestroyWindow();
  if (m_menu && m_menu->GetSafeHwnd()) {
    m_menu->RemoveAllTopics();
    m_menu->DestroyWindow();
  }
  m_menu.reset();
  if (m_header.GetSafeHwnd()) m_header.DestroyWindow();
  m_host = nullptr;
}

void CFullscreenOptimizeStrips::OnEscapePressed() {
  // The host is null after Destroy. This call comes last, so no member is touched once the host
  // has begun closing.
  if (m_host) m_host->CloseOptimization();
}

void RegisterFullscreenOptimizeStrips(bool on) { SetFullscreenOptimizeStripsMaker(on ? &MakeStrips : nullptr); }
