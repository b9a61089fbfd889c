#pragma once
// A skinned bitmap window that lives inside another window: its parent
// cuts it out of its own painting, it stretches with the parent instead of
// being resized by the user, and it hands its commands and scroll messages
// to the parent. Derived windows name their bitmaps.

#include "platform/base/CString.h"
#include "ui/bitmapwnd/CTessoBitmapWnd.h"
#include "ui/clipping/CClippingChildWnd.h"

// Sent on to the parent like the scroll messages; answered with 0.
constexpr UINT kEmbeddedParentNotify = 36868;
// The command an embedded window keeps to itself.
constexpr UINT kEmbeddedOwnCommand = 1590;

class CEmbeddedBitmapWnd : public CTessoBitmapWnd, public CClippingChildWnd {
 public:
  // Registers with `parent` as clipping parent; `parent` is not owned.
  explicit CEmbeddedBitmapWnd(CWnd* parent);
  ~CEmbeddedBitmapWnd() override;

  // Loads the bitmaps that GetBitmapNames names from the current skin's
  // folder, with the default skin's folder as fallback when asked.
  virtual bool Load(const char* name, bool withDefaultSkin);
  virtual void GetBitmapNames(CString& background, CString& second, CString& hover, CString& fourth, CString& third,
                              CString& sixth, CString& extension) = 0;
  // Sets the stretch from "<prefix>_StretchH" or "<prefix>_StretchV" of the
  // section, else from the zoom keys of the section "<prefix>_Stretch".
  // Zooming by mouse ends switched off.
  void SetupStretch(const char* section, const char* prefix);
  // Re-zooms the bitmap to the window's new size.
  virtual void OnSizeChanged(UINT type, int cx, int cy);

  int GetEmbeddedState() const { return m_embeddedState; }
  const CString& GetSkinName() const { return m_name; }
  CWnd* GetEmbeddingParent() const { return m_parent; }

  void OnParentClip(CDC* dc, CWnd* parent) override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  int m_embeddedState = 0;

 private:
  CString m_name;
  CWnd* m_parent = nullptr;
};
