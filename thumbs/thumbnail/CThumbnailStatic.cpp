/*
 * Holds one counted thumbnail or falls back to the base control's icon, and paints whichever is
 * set. ShowFile and ShowItem both clear the old content, then take a reference that ClearContent
 * gives back. Painting places the picture through PictureRect and fills the rest with the
 * background colour.
 */
#include "thumbs/thumbnail/CThumbnailStatic.h"

#include <algorithm>

#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "platform/mfc/CDC.h"
#include "thumbs/thumbnail/CThumbnail.h"

CThumbnailStatic::~CThumbnailStatic() { CThumbnailStatic::ClearContent(); }

namespace {
bool ShowsThumbnail(const CFileInfo* file) {
  return file && (file->GetType() == FileTypePicture || file->GetType() == FileTypeFolder) && !file->IsParentEntry();
}
}  // namespace

void CThumbnailStatic::ShowFile(CFileInfo* file, int mode, int edge) {
  if (edge <= 0) {
    const SIZE client = ClientSize();
    edge = std::max(client.cx, client.cy);
  }
  ClearContent();
  if (ShowsThumbnail(file)) {
    m_thumbnail = CreateThumbnailForFile(file, mode, edge);
    if (m_thumbnail) m_thumbnail->AddRef();
  }
  // Also reached when a picture or folder yields no thumbnail, so the icon stands in.
  if (!m_thumbnail && file) ShowShellIcon(file);
  if (m_hWnd) Invalidate();
}

void CThumbnailStatic::ShowItem(CFileInfo* file, CThumbnail* thumbnail) {
  ClearContent();
  if (ShowsThumbnail(file) && thumbnail) {
    m_thumbnail = thumbnail;
    m_thumbnail->AddRef();
  } else if (file) {
    ShowShellIcon(file);
  }
  if (m_hWnd) Invalidate();
}

void CThumbnailStatic::ClearContent() {
  if (m_thumbnail) m_thumbnail->Release();
  m_thumbnail = nullptr;
  CIconStatic::ClearContent();
}

RECT CThumbnailStatic::PictureRect(int W, int H, int w, int h) {
  if (w <= 0 || h <= 0) return RECT{0, 0, W, H};
  if (w > W || h > H) {
    // Height over width in thousandths: a 200 x 100 control gives 500, a 400 x 400 picture 1000,
    // so the height limits and the picture is drawn 100 wide from x = 50.
    const int window = W > 0 ? H * 1000 / W : 0, picture = h * 1000 / w;
    if (window < picture) {
      const int drawn = H * w / h;
      return RECT{(W - drawn) / 2, 0, (W - drawn) / 2 + drawn, H};
    }
    if (window > picture) {
      const int drawn = W * h / w;
      return RECT{0, (H - drawn) / 2, W, (H - drawn) / 2 + drawn};
    }
    // Ratios equal to the thousandth fill the whole control.
    return RECT{0, 0, W, H};
  }
  return RECT{(W - w) / 2, (H - h) / 2, (W - w) / 2 + w, (H - h) / 2 + h};
}

void CThumbnailStatic::DrawContent(CDC* dc) {
  if (!m_thumbnail) {
    CIconStatic::DrawContent(dc);
    return;
  }
  if (!dc) return;
  const SIZE client = ClientSize();
  const RECT r = PictureRect(client.cx, client.cy, m_thumbnail->GetWidth(), m_thumbnail->GetHeight());
  const COLORREF bg = GetBackgroundColour();
  // The four strips leave out the picture's own area: top and bottom span the full width, left and
  // right just its height.
  dc->FillSolidRect(0, 0, client.cx, r.top, bg);
  dc->FillSolidRect(0, r.bottom, client.cx, client.cy - r.bottom, bg);
  dc->FillSolidRect(0, r.top, r.left, r.bottom - r.top, bg);
  dc->FillSolidRect(r.right, r.top, client.cx - r.right, r.bottom - r.top, bg);
  m_thumbnail->Draw(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, 0, 0, FALSE);
  AfterDraw(dc);
}
