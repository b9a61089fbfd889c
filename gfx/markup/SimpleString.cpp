/*
 * Keeps a text, its font and the size last measured for them, and answers drawing, layout and hit
 * queries from that stored size. Changes to text or format only set m_needsMeasuring; Measure must
 * run with a target before GetRect, HitTest and Draw see the new extent.
 */
#include "gfx/markup/SimpleString.h"

#include <algorithm>

#include "gfx/markup/IRenderTarget.h"
#include "gfx/markup/MouseEvent.h"

// Does not mark the text for measuring: width and height stay 0 until a format or text is set or
// the text is edited.
SimpleString::SimpleString(const std::string& text) : m_text(text) {}

void SimpleString::Draw(std::shared_ptr<IRenderTarget> target, const POINT& origin) {
  if (!target) return;
  const RECT rect{m_position.x + origin.x, m_position.y + origin.y, m_position.x + origin.x + m_width,
                  m_position.y + origin.y + m_height};
  SIZE size{0, 0};
  // m_descent is passed by reference, so a drawing call can update it too; the returned size is
  // dropped.
  target->DrawString(size, m_text, m_format, rect, m_descent, IRenderTarget::kDraw);
}

void SimpleString::Measure(RECT& rect, std::shared_ptr<IRenderTarget> target) {
  // Without a target the mark stays set and the previous size is reported, so a later call with a
  // target still measures.
  if (m_needsMeasuring && target) {
    SIZE size{0, 0};
    target->DrawString(size, m_text, m_format, RECT{0, 0, 0, 0}, m_descent, IRenderTarget::kMeasure);
    m_width = size.cx;
    m_height = size.cy;
    m_needsMeasuring = false;
  }
  rect = RECT{0, 0, m_width, m_height};
}

void SimpleString::GetRect(RECT& rect) { rect = RECT{0, 0, m_width, m_height}; }

// Left and top edges belong to the text, right and bottom do not: at x 10 with width 5 the columns
// 10 to 14 hit, so adjoining leaves never both claim a point.
bool SimpleString::HitTest(const POINT& point) {
  return m_position.x <= point.x && point.x < m_position.x + m_width && m_position.y <= point.y &&
         point.y < m_position.y + m_height;
}

bool SimpleString::OnMouse(const MouseEvent& event) { return HitTest(POINT{event.x, event.y}); }

void SimpleString::SetPosition(const POINT& position) { m_position = position; }
void SimpleString::SetPosition(const int& x, const int& y) { m_position = POINT{x, y}; }
void SimpleString::GetPosition(POINT& position) { position = m_position; }
int SimpleString::GetDescent() { return m_descent; }
bool SimpleString::IsContainer() { return false; }
bool SimpleString::IsLineBreak() { return false; }
IGraphicalEntity* SimpleString::GetParent() { return m_parent; }
void SimpleString::SetParent(IGraphicalEntity* parent) { m_parent = parent; }

void SimpleString::SetFormat(const FontFormat& format) {
  m_format = format;
  m_needsMeasuring = true;
}

FontFormat SimpleString::GetFormat() { return m_format; }

void SimpleString::SetText(const std::string& text) {
  m_text = text;
  m_needsMeasuring = true;
}

// Replacing "aa" by "a" in "aaaa" gives "aa", since the inserted letters are not searched again.
// An empty search text changes nothing, but the text is still marked for measuring.
void SimpleString::ReplaceAll(const std::string& search, const std::string& replacement) {
  if (!search.empty()) {
    // The search goes on behind the replacement: looking inside it again
    // would never end for a replacement that holds the searched text.
    for (size_t at = m_text.find(search); at != std::string::npos;
         at = m_text.find(search, at + replacement.size()))
      m_text.replace(at, search.size(), replacement);
  }
  m_needsMeasuring = true;
}

void SimpleString::Remove(char c) {
  std::erase(m_text, c);
  m_needsMeasuring = true;
}

void SimpleString::StripTabs() { Remove('\t'); }
void SimpleString::StripLineFeeds() { Remove('\n'); }
