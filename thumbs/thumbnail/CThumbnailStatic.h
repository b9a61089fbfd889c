#pragma once
// A picture control that shows one file: its thumbnail when it is a picture
// or a folder, else its shell icon.

#include "thumbs/thumbnail/CIconStatic.h"

class CThumbnail;

class CThumbnailStatic : public CIconStatic {
 public:
  ~CThumbnailStatic() override;

  // `edge` ≤ 0: the longer side of the control.
  void ShowFile(CFileInfo* file, int mode, int edge);
  // A thumbnail made elsewhere.
  void ShowItem(CFileInfo* file, CThumbnail* thumbnail);
  CThumbnail* GetThumbnail() const { return m_thumbnail; }

  void ClearContent() override;
  void DrawContent(CDC* dc) override;

  // Where a w × h picture is drawn in a W × H control: shrunk to fit when
  // larger in either direction, else centred at its size.
  static RECT PictureRect(int W, int H, int w, int h);

 private:
  CThumbnail* m_thumbnail = nullptr;
};
