#pragma once
// The colour table: a two-dimensional value picker over a colour-table
// bitmap. Dragging its cross-hair sets one integer value per axis (x to
// the right, y upward), which the colour dialogs read; every change by the
// mouse is posted to the parent as 0x9022.

#include <memory>

#include "platform/gdi/GdiTypes.h"
#include "skin/controls/simple/CRV_SimpleControl.h"

class CRV_DIB;

constexpr unsigned int RVFTC_FLAG_NONE = 0x0;
constexpr unsigned int RVFTC_FLAG_BITMAPSIZE = 0x1;

constexpr DWORD RVFTC_OPTION_NONE = 0x0;
constexpr DWORD RVFTC_OPTION_CREATE = 0x1;
constexpr DWORD RVFTC_OPTION_SUBCLASS = 0x2;
constexpr DWORD RVFTC_OPTION_MOVEWINDOW = 0x4;
constexpr DWORD RVFTC_OPTION_INIT = 0x8;

struct tagsRVFTCInit {
  DWORD options = 0;
  RECT rect{0, 0, 0, 0};
  CWnd* parent = nullptr;
  UINT id = 0;
  DWORD style = 0;
  DWORD exStyle = 0;
  const CRV_DIB* source = nullptr;
  RECT sourceRect{0, 0, 0, 0};
  unsigned int flags = 0;
};

class CRV_FarbTafelCtrl : public CRV_SimpleControl {
 public:
  static constexpr UINT kChangedMessage = 0x9022;

  CRV_FarbTafelCtrl();
  ~CRV_FarbTafelCtrl() override;

  // False when a create, subclass or bitmap step fails.
  bool Init(const tagsRVFTCInit* init);
  // A copy of the part of the image; false without a part or when it does
  // not lie inside the image.
  bool SetBitmap(const CRV_DIB* dib, const RECT* rect, unsigned int flags);
  void SetXRange(int minimum, int maximum, int defaultValue);
  void SetYRange(int minimum, int maximum, int defaultValue);
  // Stores the values and moves the cross-hair to them.
  void SetValues(int x, int y);
  void GetValues(int* x, int* y) const;
  POINT GetCrossHair() const { return m_cross; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  struct Range {
    int minimum = 0;
    int maximum = 0;
    int defaultValue = 0;
  };
  // The values under the cross-hair; posts 0x9022 when one changed.
  void UpdateValues();
  void UpdatePosition();
  void Paint(CDC* dc);
  void PostChange();
  void DeletePen();

  Range m_x;
  Range m_y;
  int m_xValue = 0;
  int m_yValue = 0;
  bool m_dragging = false;
  POINT m_cross{0, 0};
  RECT m_client{0, 0, 0, 0};
  std::unique_ptr<CRV_DIB> m_bitmap;
  HPEN m_pen = nullptr;
  unsigned int m_flags = RVFTC_FLAG_NONE;
};
