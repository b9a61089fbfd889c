/*
 * Keeps at most one tooltip host for the active tool. A mode change goes through ShowToolTip,
 * which first asks the store of remembered answers, creates a host if there is none and then
 * passes the box's selection on to the dialog. The template id belongs to the current host and is
 * reset with it.
 */
#include "browser/categories/CCategoryToolBalloon.h"

#include "browser/categories/CCategoryListbox.h"
#include "platform/mfc/Mfc.h"
#include "platform/user/User.h"
#include "ui/dialogs/BalloonPlacement.h"
#include "ui/info/CNotToShowAgainStore.h"

namespace {

// Rounded, its pointer below the body.
constexpr UINT kBalloonKind = BALLOON_ROUNDED | BALLOON_POINTER_BELOW;

// A Lookup result of 0 counts as remembered, whatever the answer was; without a store nothing is
// remembered.
bool Remembered(UINT templateId) {
  CNotToShowAgainStore* store = GetNotToShowAgainStore();
  UINT answer = 0;
  return store && store->Lookup(templateId, answer) == 0;
}

}  // namespace

CCategoryToolBalloon::~CCategoryToolBalloon() { DeleteHost(); }

void CCategoryToolBalloon::DeleteHost() {
  m_host.reset();
  m_templateId = 0;
}

CCategoryToolDlg* CCategoryToolBalloon::GetDialog() const {
  if (!m_host || !m_host->GetSafeHwnd()) return nullptr;
  auto* dialog = dynamic_cast<CCategoryToolDlg*>(m_host->GetHostedDialog());
  return dialog && dialog->GetSafeHwnd() ? dialog : nullptr;
}

void CCategoryToolBalloon::OnToolModeChanged(int mode, CCategoryListbox* box, CWnd* assignButton, CWnd* removeButton) {
  if (mode == CCategoryListbox::kAssignTool)
    ShowToolTip(CCategoryToolDlg::kAssignTemplate, assignButton, box);
  else if (mode == CCategoryListbox::kRemoveTool)
    ShowToolTip(CCategoryToolDlg::kRemoveTemplate, removeButton, box);
  else
    DeleteHost();
}

void CCategoryToolBalloon::ShowToolTip(UINT templateId, CWnd* button, CCategoryListbox* box) {
  if (Remembered(templateId)) {
    DeleteHost();
    return;
  }
  // A host whose window is gone fails this test and stays, which also blocks the creation below. A
  // closed balloon can therefore return only after DeleteHost has run, as it does for mode 0.
  if (m_host && m_host->GetSafeHwnd() && m_templateId != templateId) DeleteHost();
  if (!m_host) {
    POINT anchor{0, 0};
    if (button && button->GetSafeHwnd()) {
      RECT r{};
      button->GetWindowRect(&r);
      anchor = POINT{r.left, r.top};
    }
    m_host = std::make_unique<CRV_DlgHostingTooltip<CCategoryToolDlg>>(kBalloonKind);
    m_host->Create(templateId, anchor, m_owner, CS_DROPSHADOW);
    m_templateId = templateId;
  }
  Update(box);
}

void CCategoryToolBalloon::Update(CCategoryListbox* box) { CCategoryToolDlg::UpdateToolDialog(GetDialog(), box); }
