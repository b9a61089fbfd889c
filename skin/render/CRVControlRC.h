#pragma once
// The off-screen surface of one control or dialog: a 32-bit top-down DIB
// section selected into a memory DC, painted by the control's renderer and
// then copied or alpha-blended onto the target. In direct mode nothing is
// buffered and painting goes straight into the target.

#include "foundation/properties/CRVSize.h"
#include "foundation/properties/Property.h"
#include "gfx/dib/IRVMemoryRC.h"
#include "gfx/dib/SmartPointer.h"
#include "skin/render/CVisibilityMask.h"

class CBitmap;
class CGdiObject;

class CRVControlRC : public IRVMemoryRC {
 public:
  static constexpr unsigned long MODE_DIRECT = 0x1;
  static constexpr unsigned long MODE_MASK = 0x2;

  CRVControlRC();
  ~CRVControlRC() override;
  CRVControlRC(const CRVControlRC&) = delete;
  CRVControlRC& operator=(const CRVControlRC&) = delete;

  void BeginDraw(CDC* target) override;
  void EndDraw() override;
  bool BlitBlended(CDC* target, RECT* rect, tagsRVMemoryRCBlend* blend) override;
  bool Blit(CDC* target, RECT* rect, int mode) override;
  CDC* GetDrawDC() override;
  bool IsBuffered() override;
  void SetMaskEnabled(bool on) override;
  bool IsMaskEnabled() override;

  virtual void SetMode(unsigned long mode);
  virtual unsigned long GetMode() const;
  virtual void SetSize(CRVSize<int> size);
  virtual CRVSize<int> GetSize() const;
  virtual SmartPointer<CVisibilityMask> GetVisibilityMask() const;
  virtual void SetVisibilityMask(SmartPointer<CVisibilityMask> mask);

  // Relative to the top-left corner; true while there is no mask.
  bool HitTest(int x, int y) const;
  // The DIB section, null until the first GetDrawDC at a nonzero size.
  HBITMAP GetBitmapHandle() const;

  conceptual::Property<CRVControlRC, unsigned long, 3> Mode;
  conceptual::Property<CRVControlRC, CRVSize<int>, 3> Size;
  conceptual::Property<CRVControlRC, SmartPointer<CVisibilityMask>, 3> VisibilityMask;

 private:
  struct State;
  void CreateBitmap();
  void SelectBitmap();
  void DeselectBitmap();
  void UpdateMask();

  CRVControlRC* m_owner = nullptr;
  SmartPointer<State> m_state;
};
