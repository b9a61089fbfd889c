#pragma once
// The edge of the thumbnails in the browser lists: the size the user set
// with the slider, quantised so that whole columns fill the explorer list,
// an animated shown size that follows it, and the mapping between sizes and
// slider positions. One object for the run; the main window listens.

#include "foundation/listeners/CListenerAccu.h"
#include "foundation/settings/CRegBOOL.h"
#include "foundation/settings/CRegInt.h"
#include "platform/base/WinTypes.h"

class CThumbSizeUnit;

class IThumbSizeListener {
 public:
  virtual ~IThumbSizeListener() = default;
  virtual void OnThumbSizeChanged(CThumbSizeUnit* unit) = 0;
};

// What the size unit asks of the explorer list.
class IThumbSizeList {
 public:
  virtual ~IThumbSizeList() = default;
  // FALSE when the list has no view.
  virtual BOOL GetThumbViewWidth(int* width) = 0;
  virtual int GetThumbViewType() = 0;
};

class CThumbSizeUnit : public CListenerAccu<IThumbSizeListener> {
 public:
  static constexpr int kStripViewType = 4;

  CThumbSizeUnit();
  // The one unit of the program.
  static CThumbSizeUnit& Instance();

  // The current size for the list's width; 4 in the strip view, else 0.
  int FitToListWidth(IThumbSizeList* list, BOOL notify, BOOL countUsage);
  int SetSize(int size, IThumbSizeList* list, BOOL notify = TRUE);
  void SetFromSliderPos(float x);
  double SizeToSliderPos(int size) const;
  double GetSliderPos() const { return SizeToSliderPos(m_thumbsize); }
  double GetDefaultSliderPos() const { return SizeToSliderPos(100); }
  double GetSliderStep(IThumbSizeList* list) const;
  // One animation step towards the current size; the shown size.
  double Animate();
  BOOL IsAnimationDone() const { return static_cast<int>(m_shown) == m_current; }
  double GetShownSize() const { return m_shown; }
  int GetCurrentSize() const { return m_current; }
  int GetThumbsize() const { return m_thumbsize; }
  int GetListSize() const { return m_thumbsizeList; }
  void SetQuantize(BOOL quantize) { m_quantize = quantize; }
  BOOL IsQuantize() const { return m_quantize; }

 private:
  void Notify();

  float m_minimum = 30.0f;
  // From 30 up to 310 pixels.
  float m_range = 280.0f;
  float m_exponent = 0.5f;
  float m_rate = 0.02f;
  CRegBOOL m_quantize;
  CRegInt m_thumbsize;
  CRegInt m_thumbsizeList;
  int m_current;
  double m_shown;
  DWORD m_lastTick;
};
