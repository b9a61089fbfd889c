#pragma once
// A picture control that shows a file's shell icon (or an icon handle set
// by the owner) on a plain background colour.

#include "platform/mfc/CStatic.h"

class CDC;
class CFileInfo;
class CShellIcon;

class CIconStatic : public CStatic {
 public:
  CIconStatic();
  ~CIconStatic() override;

  void SetBackgroundColour(COLORREF colour);
  COLORREF GetBackgroundColour() const { return m_background; }
  // Drawn at 32 × 32 when there is no shell icon; not owned.
  void SetIconHandle(HICON icon) { m_icon = icon; }
  void ShowShellIcon(CFileInfo* file);
  CShellIcon* GetShellIcon() const { return m_shellIcon; }

  virtual void AfterDraw(CDC* dc);
  virtual void OnPaint();
  virtual void ClearContent();
  virtual void DrawContent(CDC* dc);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // The control's client size.
  SIZE ClientSize() const;

 private:
  CShellIcon* m_shellIcon = nullptr;
  HICON m_icon = nullptr;
  COLORREF m_background = 0;
  int m_iconEdge = 0;
};
