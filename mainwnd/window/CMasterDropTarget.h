#pragma once
// Files dragged from other programs onto the main window outside its
// lists: the folder of the first one (or the folder itself) shows in the
// explorer with that file selected. Only a drag that holds a media file of
// a known type is taken.

#include "ui/dragdrop/CRvDragDrop.h"

class CKestruneDlg;

class CMasterDropTarget : public CRvDragDrop {
 public:
  // Registered for the window's handle; without a handle it stays
  // unregistered and keeps no window.
  explicit CMasterDropTarget(CKestruneDlg& window);
  // Gives the registration back and forgets the window.
  void RevokeWindow();
  CKestruneDlg* GetWindow() const { return m_window; }

  HRESULT OnDragEnterData(DWORD keyState, IDropData* data, DWORD* effect) override;
  HRESULT OnDragOverData(DWORD keyState, int x, int y, DWORD* effect, IDropData* data) override;
  void OnDropData(IDropData* data, POINT lastPoint) override;
  DWORD GetDropEffect() const { return m_effect; }

 private:
  ~CMasterDropTarget() override = default;

  CKestruneDlg* m_window = nullptr;
  DWORD m_effect = DROPEFFECT_NONE;
};
