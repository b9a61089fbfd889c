#include "mainwnd/window/CMasterDropTarget.h"

#include "files/model/MediaFilePath.h"
#include "mainwnd/window/CKestruneDlg.h"

CMasterDropTarget::CMasterDropTarget(CKestruneDlg& window) {
  if (!window.GetSafeHwnd()) return;
  // The registration holds the reference that keeps the target alive.
  if (SUCCEEDED(Register(window.GetSafeHwnd()))) m_window = &window;
}

void CMasterDropTarget::RevokeWindow() {
  CKestruneDlg* window = m_window;
  m_window = nullptr;
  if (window && window->GetSafeHwnd()) Revoke(window->GetSafeHwnd());
}

HRESULT CMasterDropTarget::OnDragEnterData(DWORD, IDropData* data, DWORD* effect) {
  m_effect = DROPEFFECT_NONE;
  if (auto* files = dynamic_cast<CDroppedFiles*>(data))
    for (int i = 0; i < files->GetSize(); ++i)
      if (IsMediaFilePath(files->GetAt(i))) {
        m_effect = DROPEFFECT_LINK;
        break;
      }
  if (effect) *effect = m_effect;
  return S_OK;
}

HRESULT CMasterDropTarget::OnDragOverData(DWORD, int, int, DWORD* effect, IDropData*) {
  if (effect) *effect = m_effect;
  return S_OK;
}

void CMasterDropTarget::OnDropData(IDropData* data, POINT) {
  auto* files = dynamic_cast<CDroppedFiles*>(data);
  if (!files || files->GetSize() == 0 || !m_window) return;
  m_window->ShowPathInExplorer(files->GetAt(0));
}
