/*
 * Loads a picture into one or two memory layers and draws it across a row in three pieces. With a
 * colour key, loading splits the picture into an image and a mask of the same size, and Draw
 * combines them with the row. Drawing does nothing until a load has succeeded.
 */
#include "browser/grouping/CGroupHeaderImage.h"

#include <cstdlib>

#include "gfx/dib/CRVDCLayer.h"
#include "gfx/dib/CRV_DIB.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"
#include "ui/dialogs/IDialogApplication.h"

namespace {

// Writes blue, green, red and a full alpha byte, so the picture must have 32 bits per pixel.
void PutPixel(CRV_DIBBase& picture, int x, int y, COLORREF colour) {
  BYTE* pixel = picture.GetRow(y) + x * 4;
  pixel[0] = GetBValue(colour);
  pixel[1] = GetGValue(colour);
  pixel[2] = GetRValue(colour);
  pixel[3] = 255;
}

}  // namespace

// Both are defined here because the header only declares CRVDCLayer, and a unique_ptr needs the
// whole class to delete it.
CGroupHeaderImage::CGroupHeaderImage() = default;
CGroupHeaderImage::~CGroupHeaderImage() = default;

bool CGroupHeaderImage::Load(const char* fileName, const COLORREF* colourKey, int leftCap, int rightCap) {
  IDialogApplication* application = GetDialogApplication();
  CString folder = application ? application->GetSkinFolderPath() : CString();
  if (!folder.IsEmpty() && folder.Right(1) != "\\") folder += "\\";
  return LoadFromPath(folder + (fileName ? fileName : ""), colourKey, leftCap, rightCap);
}

bool CGroupHeaderImage::LoadFromPath(const char* path, const COLORREF* colourKey, int leftCap, int rightCap) {
  // The old layers go first, so a failed load does not leave the previous picture in place.
  m_image.reset();
  m_mask.reset();
  m_leftCap = leftCap;
  m_rightCap = rightCap;
  m_width = m_height = 0;
  CRV_DIB picture;
  if (!path || !picture.LoadFromFile(path) || picture.IsEmpty()) return false;
  m_width = picture.GetWidth();
  // A DIB's height can be negative to mark its row order; the size is needed without the sign.
  m_height = std::abs(picture.GetHeight());
  HDC screen = ::GetDC(nullptr);
  if (colourKey) {
    CRV_DIB image, mask;
    if (!image.Create(m_width, m_height, 32, 0) || !mask.Create(m_width, m_height, 32, 0)) {
      ::ReleaseDC(nullptr, screen);
      return false;
    }
    for (int y = 0; y < m_height; ++y) {
      for (int x = 0; x < m_width; ++x) {
        const COLORREF colour = picture.GetPixelColor(POINT{x, y});
        const bool keyed = colour == *colourKey;
        // A keyed pixel is black in the image and white in the mask: AND with white and XOR with
        // black both leave the row's pixel alone. Elsewhere the black mask clears the pixel and
        // the XOR puts the picture's colour in.
        PutPixel(image, x, y, keyed ? RGB(0, 0, 0) : colour);
        PutPixel(mask, x, y, keyed ? RGB(255, 255, 255) : RGB(0, 0, 0));
      }
    }
    m_image = std::make_unique<CRVDCLayer>(screen, image, BYTE{255});
    m_mask = std::make_unique<CRVDCLayer>(screen, mask, BYTE{255});
  } else {
    m_image = std::make_unique<CRVDCLayer>(screen, picture, BYTE{255});
  }
  ::ReleaseDC(nullptr, screen);
  return true;
}

void CGroupHeaderImage::Draw(HDC dc, int x, int y, int width, int height) const {
  // A row 200 wide with caps of 10 and 20 leaves 170 for the stretched middle. A row or picture
  // with no room between its caps is not drawn.
  const int middle = width - m_leftCap - m_rightCap;
  const int pictureMiddle = m_width - m_leftCap - m_rightCap;
  if (!m_image || middle <= 0 || pictureMiddle <= 0) return;
  // A negative height asks for the picture's own height, and a taller row is not filled beyond it.
  const int drawn = height < 0 || height > m_height ? m_height : height;
  auto pass = [&](const CRVDCLayer& layer, DWORD rop) {
    HDC source = layer.GetSafeHdc();
    ::BitBlt(dc, x, y, m_leftCap, drawn, source, 0, 0, rop);
    ::BitBlt(dc, x + width - m_rightCap, y, m_rightCap, drawn, source, m_width - m_rightCap, 0, rop);
    ::StretchBlt(dc, x + m_leftCap, y, middle, drawn, source, m_leftCap, 0, pictureMiddle, m_height, rop);
  };
  if (m_mask) {
    // The mask has to come first: it clears the places into which the image is then XORed.
    pass(*m_mask, SRCAND);
    pass(*m_image, SRCINVERT);
  } else {
    pass(*m_image, SRCCOPY);
  }
}
