/*
 * Breaks the leaves of a source entity into lines and hangs the result below the owner entity.
 * Format measures a leaf, opens a new line entity when the leaf does not fit, and after adding it
 * calls AlignLine, which places that line's leaves again. The owner has to be set before Format,
 * which otherwise returns without doing anything.
 */
#include "gfx/markup/SimpleFormatter.h"

#include "gfx/markup/FormattingEntity.h"

SimpleFormatter::SimpleFormatter() : m_state(std::make_shared<State>()) {}

SimpleFormatter::SimpleFormatter(int horizontal, int vertical) : SimpleFormatter() {
  m_state->horizontal = horizontal;
  m_state->vertical = vertical;
}

// The pointer is kept without ownership: the owner must outlive later Format calls or be replaced
// by null first.
void SimpleFormatter::SetOwner(IGraphicalEntity* owner) { m_state->owner = owner; }
void SimpleFormatter::SetHorizontalAlignment(int alignment) { m_state->horizontal = alignment; }
void SimpleFormatter::SetVerticalAlignment(int alignment) { m_state->vertical = alignment; }
int SimpleFormatter::GetHorizontalAlignment() { return m_state->horizontal; }
int SimpleFormatter::GetVerticalAlignment() { return m_state->vertical; }

void SimpleFormatter::Format(std::shared_ptr<IRenderTarget> target, const RECT& box,
                             std::shared_ptr<IGraphicalEntity> source) {
  IGraphicalEntity* owner = m_state->owner;
  if (!owner) return;
  owner->ClearChildren();
  if (!source) return;

  const int boxWidth = box.right - box.left;
  int x = 0;
  int maxDescent = 0;
  RECT lineRect{0, 0, 0, 0};
  POINT linePosition{0, 0};
  std::shared_ptr<IGraphicalEntity> block;
  std::shared_ptr<IGraphicalEntity> line;
  bool needLine = true;

  for (int i = 0; i < source->GetChildCount(); ++i) {
    std::shared_ptr<IGraphicalEntity> child = source->GetChild(i);
    if (!child) continue;
    if (child->IsContainer()) {
      // A container holding itself would never finish drawing.
      if (child.get() != owner) owner->AddChild(child);
      continue;
    }
    RECT cr{0, 0, 0, 0};
    child->Measure(cr, target);
    const int w = cr.right - cr.left;
    const int h = cr.bottom - cr.top;
    // Read only after Measure, because a SimpleString learns its descent while it is measured.
    const int d = child->GetDescent();
    if (d > maxDescent) maxDescent = d;
    // In a box 100 wide, leaves of 60 and 30 bring x to 90; a next leaf of 20 would reach 110 and
    // opens a new line.
    if (boxWidth < x + w || child->IsLineBreak()) needLine = true;
    if (!block) {
      block = std::make_shared<FormattingEntity>();
      block->SetPosition(0, 0);
      owner->AddChild(block);
    }
    if (needLine) {
      // lineRect still holds the last aligned line, so its height is the step down. A second line
      // break in a row adds the same height again, which gives a blank line; before the first
      // aligned line the step is 0.
      linePosition.y += lineRect.bottom - lineRect.top;
      linePosition.x = 0;
      x = 0;
      line = std::make_shared<FormattingEntity>();
      line->SetPosition(linePosition);
      block->AddChild(line);
      needLine = false;
    }
    if (!child->IsLineBreak() && (h > 0 || w > 0)) {
      line->AddChild(child);
      AlignLine(*line, target, lineRect, maxDescent, box);
    }
    x += w;
  }
}

void SimpleFormatter::AlignLine(IGraphicalEntity& line, const std::shared_ptr<IRenderTarget>& target, RECT& lineRect,
                                int maxDescent, const RECT& box) {
  POINT p{0, 0};
  line.GetPosition(p);
  line.Measure(lineRect, target);
  const int W = lineRect.right - lineRect.left;
  const int H = lineRect.bottom - lineRect.top;
  const int boxWidth = box.right - box.left;
  const int boxHeight = box.bottom - box.top;

  if (m_state->horizontal == kCenter) {
    lineRect.left = (boxWidth - W) / 2;
    lineRect.right = lineRect.left + W;
  } else if (m_state->horizontal == kRight) {
    lineRect.left = boxWidth - W;
    lineRect.right = boxWidth;
  }
  if (m_state->vertical == kCenter) {
    lineRect.top = (boxHeight - H) / 2;
    lineRect.bottom = lineRect.top + H;
  } else if (m_state->vertical == kBottom) {
    lineRect.top = boxHeight - H;
    lineRect.bottom = boxHeight;
  }

  int cx = lineRect.left;
  for (int i = 0; i < line.GetChildCount(); ++i) {
    std::shared_ptr<IGraphicalEntity> child = line.GetChild(i);
    RECT rect{0, 0, 0, 0};
    child->GetRect(rect);
    const int ch = rect.bottom - rect.top;
    const int cd = child->GetDescent();
    // Puts the leaf on the common base line. With H 20 and maxDescent 5, a leaf 12 high with
    // descent 3 starts at 8 - 2 = 6 and has its base line at 15, just like a leaf 20 high with
    // descent 5 that starts at 0.
    child->SetPosition(cx, p.y + (H - ch) - (maxDescent - cd));
    cx += rect.right - rect.left;
  }
}
