/*
 * Keeps shared children in order and passes drawing, hit tests and mouse events on to each of
 * them. Children point back with a plain pointer, which adding sets and which clearing, replacing
 * or destruction takes back. A child can be held by two containers at once; the one that added it
 * last counts as its parent.
 */
#include "gfx/markup/FormattingEntity.h"

#include <algorithm>

#include "gfx/markup/SimpleFormatter.h"

FormattingEntity::FormattingEntity() : FormattingEntity(std::make_shared<SimpleFormatter>()) {}

FormattingEntity::FormattingEntity(std::shared_ptr<IFormatter> formatter) : m_formatter(std::move(formatter)) {
  if (m_formatter) m_formatter->SetOwner(this);
}

FormattingEntity::~FormattingEntity() { ClearChildren(); }

void FormattingEntity::Release(IGraphicalEntity& child) {
  // The test spares a child that has since been added elsewhere: if A and then B add it, clearing
  // A leaves B as its parent.
  if (child.GetParent() == this) child.SetParent(nullptr);
}

void FormattingEntity::Draw(std::shared_ptr<IRenderTarget> target, const POINT& origin) {
  for (const auto& child : m_children) child->Draw(target, origin);
}

// Measures the children as if side by side, whatever their positions: 30 by 10 and 20 by 16 give
// 50 by 16. The result is kept for GetRect, which reports 0 by 0 before the first call.
void FormattingEntity::Measure(RECT& rect, std::shared_ptr<IRenderTarget> target) {
  int width = 0;
  int height = 0;
  for (const auto& child : m_children) {
    RECT r{0, 0, 0, 0};
    child->Measure(r, target);
    width += r.right - r.left;
    height = std::max(height, static_cast<int>(r.bottom - r.top));
  }
  m_width = width;
  m_height = height;
  rect = RECT{0, 0, width, height};
}

void FormattingEntity::GetRect(RECT& rect) { rect = RECT{0, 0, m_width, m_height}; }

bool FormattingEntity::HitTest(const POINT& point) {
  bool any = false;
  // The child is asked before the earlier result is looked at; the other order would stop at the
  // first hit and leave the remaining children out.
  for (const auto& child : m_children) any = child->HitTest(point) || any;
  return any;
}

bool FormattingEntity::OnMouse(const MouseEvent& event) {
  bool any = false;
  // Same order as in HitTest: a link the pointer has left must still get the event to return to
  // its normal colour.
  for (const auto& child : m_children) any = child->OnMouse(event) || any;
  return any;
}

void FormattingEntity::SetPosition(const POINT& position) { m_position = position; }
void FormattingEntity::SetPosition(const int& x, const int& y) { m_position = POINT{x, y}; }
void FormattingEntity::GetPosition(POINT& position) { position = m_position; }
int FormattingEntity::GetDescent() { return 0; }
bool FormattingEntity::IsContainer() { return true; }

void FormattingEntity::AddChild(std::shared_ptr<IGraphicalEntity> child) {
  if (!child) return;
  m_children.push_back(child);
  child->SetParent(this);
}

bool FormattingEntity::ReplaceChild(std::shared_ptr<IGraphicalEntity> child, const int& index) {
  if (index < 0 || index >= static_cast<int>(m_children.size())) return false;
  std::shared_ptr<IGraphicalEntity> old = std::move(m_children[index]);
  m_children[index] = std::move(child);
  // The same child may be listed more than once; it keeps its parent until its last entry is gone.
  if (old && std::find(m_children.begin(), m_children.end(), old) == m_children.end()) Release(*old);
  return true;
}

bool FormattingEntity::RemoveChild(std::shared_ptr<IGraphicalEntity>) { return false; }

void FormattingEntity::ClearChildren() {
  std::vector<std::shared_ptr<IGraphicalEntity>> children;
  // Emptied before the children are released, so the container no longer lists them while they are
  // let go.
  children.swap(m_children);
  for (const auto& child : children)
    if (child) Release(*child);
}

std::shared_ptr<IGraphicalEntity> FormattingEntity::GetChild(const int& index) {
  if (index < 0 || index >= static_cast<int>(m_children.size())) return nullptr;
  return m_children[index];
}

int FormattingEntity::GetChildCount() { return static_cast<int>(m_children.size()); }
IGraphicalEntity* FormattingEntity::GetParent() { return m_parent; }
void FormattingEntity::SetParent(IGraphicalEntity* parent) { m_parent = parent; }

void FormattingEntity::FormatInto(std::shared_ptr<IGraphicalEntity> source, std::shared_ptr<IRenderTarget> target,
                                  const RECT& box) {
  if (m_formatter) m_formatter->Format(std::move(target), box, std::move(source));
}

std::shared_ptr<IFormatter> FormattingEntity::GetFormatter() { return m_formatter; }
