#pragma once
// An owner-drawn push button that shows a picture centred on the program's
// button background (bitmap 283) and looks pressed while selected.

#include <memory>

#include "platform/mfc/CBitmap.h"
#include "platform/mfc/CButton.h"
#include "platform/mfc/CDC.h"

class CDDBButton : public CButton {
 public:
  static constexpr UINT kBackgroundBitmap = 283;

  CDDBButton();
  ~CDDBButton() override;

  // Composes the picture of bitmap resource `pictureId` onto the background;
  // false when a bitmap is missing.
  bool LoadBitmaps(UINT pictureId);
  // The button draws that picture (owner-drawn) when both bitmaps load;
  // otherwise it stays a push button that shows its text.
  bool ShowPictureOrText(UINT pictureId);
  void DrawItem(LPDRAWITEMSTRUCT draw) override;

 private:
  void ReleaseMemoryDC();

  RECT m_itemRect{0, 0, 0, 0};
  std::unique_ptr<CDC> m_memoryDC;
  CBitmap* m_previousBitmap = nullptr;
  CBitmap m_background;
  CBitmap m_picture;
};
