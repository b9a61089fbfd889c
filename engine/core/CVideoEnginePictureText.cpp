// The picture's comment over the frames while the user edits it: drawn
// where the picture stands, found again by the normal mode's hit test and
// moved by its drags.

#include <cstring>

#include "effects/text/CScrollingTextGenerator.h"
#include "engine/core/CVideoEngine.h"
#include "engine/core/PictureTextDrag.h"
#include "imaging/bake/CommentDrawing.h"
#include "imaging/record/CBitmapInfo.h"

void CVideoEngine::SetCommentEditing(bool on) {
  m_commentEditing = on;
  if (!on) {
    std::lock_guard hold(m_pictureTextLock);
    m_pictureTextDrawn = false;
  }
  SetRedraw();
}

bool CVideoEngine::GetPictureTextRect(RECT& rect) {
  if (!m_commentEditing) return false;
  std::lock_guard hold(m_pictureTextLock);
  if (!m_pictureTextDrawn) return false;
  rect = m_pictureTextRect;
  return true;
}

bool CVideoEngine::DrawPictureText(BYTE* frame, int width, int height) {
  std::string comment;
  BitmapTextRenderOptions look;
  SIZE picture{0, 0};
  bool shown = false;
  if (frame && width > 0 && height > 0 && m_commentEditing && GetSourceMode() == CSetupList::kSlideshow) {
    std::lock_guard hold(m_shownLock);
    if (m_shownRecord && m_shownRecord->picturePresent && !m_shownPicture.empty()) {
      comment.assign(m_shownRecord->parameters.comment, strnlen(m_shownRecord->parameters.comment, 259));
      look = m_shownRecord->parameters.text;
      picture = m_displayedPicture;
      shown = !comment.empty();
    }
  }
  if (!shown) {
    std::lock_guard hold(m_pictureTextLock);
    m_pictureTextDrawn = false;
    return false;
  }
  const int dx = picture.cx > 0 && picture.cx < width ? (width - picture.cx) / 2 : 0;
  const int dy = picture.cy > 0 && picture.cy < height ? (height - picture.cy) / 2 : 0;
  CScrollingTextGenerator& text = *m_pictureText;
  // Sized as it is drawn into the picture itself, so what is placed here is
  // what a copy with its comment shows.
  SetUpCommentText(text, look, comment.c_str(), width - 2 * dx, look.bScrollText != 0);
  text.Render(frame, width, height, dx, dy);
  if (text.IsScrolling()) m_redraw = 1;
  const RECT drawn = text.GetTextRect();
  std::lock_guard hold(m_pictureTextLock);
  // The modes test points against bottom-up frame rows.
  m_pictureTextRect = RECT{drawn.left, height - drawn.bottom, drawn.right, height - drawn.top};
  m_pictureTextDrawn = true;
  return true;
}

void CVideoEngine::ApplyTextDrag(CBitmapInfo& record) {
  int32_t drag[4] = {};
  if (!TakeRequestBlob(kRequestTextDrag, drag, sizeof drag)) return;
  PictureTextPosition current;
  SIZE picture{0, 0};
  {
    std::lock_guard hold(m_shownLock);
    if (!m_shownRecord) return;
    current = PictureTextPosition{m_shownRecord->parameters.text.dwCenterX, m_shownRecord->parameters.text.dwCenterY};
    picture = m_displayedPicture;
  }
  const PictureTextPosition moved = MovePictureText(current, drag, m_frameSize, picture);
  // The normal mode starts its next step where this one ended.
  record.RequestTextPosition(moved.x, moved.y);
}
