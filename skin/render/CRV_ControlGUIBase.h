#pragma once
// The contract between a skinned control and its renderer: the control
// decides when and in which state it is painted, the renderer holds the
// looks and paints them into the control's render context. The four
// properties reach the derived renderer's accessors; the base stores none.

#include "foundation/properties/CRVRect.h"
#include "foundation/properties/Property.h"
#include "foundation/properties/RGBAColor.h"

class CRV_ControlBase;
class IRVMemoryRC;

class CRV_ControlGUIBase {
 public:
  // The text format meaning "derive the flags from the control's flags word".
  static constexpr unsigned int FORMAT_FROM_FLAGS = 0xFFFFFFFF;

  CRV_ControlGUIBase();
  virtual ~CRV_ControlGUIBase();
  CRV_ControlGUIBase(const CRV_ControlGUIBase&) = delete;
  CRV_ControlGUIBase& operator=(const CRV_ControlGUIBase&) = delete;

  virtual void Invalidate(CRV_ControlBase* control) = 0;
  virtual bool IsValid() = 0;
  virtual void DrawNormal(IRVMemoryRC* context, CRV_ControlBase* control) = 0;
  virtual void DrawDisabled(IRVMemoryRC* context, CRV_ControlBase* control) = 0;
  virtual void DrawHighlighted(IRVMemoryRC* context, CRV_ControlBase* control) = 0;
  virtual void DrawPressed(IRVMemoryRC* context, CRV_ControlBase* control) = 0;
  virtual unsigned char GetAlpha() const = 0;
  virtual void SetAlpha(unsigned char alpha) = 0;
  virtual RGBAColor<short> GetTextColor() const = 0;
  virtual void SetTextColor(RGBAColor<short> colour) = 0;
  virtual CRVRect<int> GetTextMargins() const = 0;
  virtual void SetTextMargins(CRVRect<int> margins) = 0;
  virtual unsigned int GetTextFormat() const = 0;
  virtual void SetTextFormat(unsigned int format) = 0;

  conceptual::Property<CRV_ControlGUIBase, unsigned char, 3> Alpha;
  conceptual::Property<CRV_ControlGUIBase, RGBAColor<short>, 3> TextColor;
  conceptual::Property<CRV_ControlGUIBase, CRVRect<int>, 3> TextMargins;
  conceptual::Property<CRV_ControlGUIBase, unsigned int, 3> TextFormat;

 protected:
  // Called by the derived renderer at the end of its constructor: until
  // then the properties are inert.
  void ActivateProperties() { m_owner = this; }

 private:
  CRV_ControlGUIBase* m_owner = nullptr;
};
