/*
 * Chooses the colour anew at each mouse event: pressed for kind 0 on the link, hover for other
 * kinds on it, normal elsewhere.
 */
#include "gfx/markup/HyperLink.h"

#include <algorithm>

#include "gfx/markup/ActionEvent.h"
#include "gfx/markup/MouseEvent.h"

// Records the normal colour. OnMouse calls the base version instead, so that a hover or pressed
// colour does not replace it.
void HyperLink::SetFormat(const FontFormat& format) {
  SimpleString::SetFormat(format);
  std::copy(std::begin(format.color), std::end(format.color), m_normal);
}

bool HyperLink::OnMouse(const MouseEvent& event) {
  FontFormat format = GetFormat();
  const BYTE* color = m_normal;
  if (HitTest(POINT{event.x, event.y})) {
    if (event.kind == 0) {
      color = m_pressed;
      const ActionEvent action{1, m_url};
      NotifyAction(action);
      if (IGraphicalEntity* parent = GetParent()) parent->FireAction(action);
    } else {
      color = m_hover;
      const MouseEvent hover{event.x, event.y, event.kind, 1};
      NotifyHover(hover);
      if (IGraphicalEntity* parent = GetParent()) parent->FireHover(hover);
    }
  }
  format.SetColor(color[0], color[1], color[2]);
  SimpleString::SetFormat(format);
  return true;
}

void HyperLink::SetNavigateURL(const std::string& url) { m_url = url; }

std::string HyperLink::GetNavigateURL() { return m_url; }
