#include "skin/core/layout/CRVLayoutManager.h"

#include <algorithm>

#include "platform/mfc/CWnd.h"
#include "skin/controls/windowhelpers/WindowAlignment.h"
#include "skin/core/controlbase/CRV_ControlBase.h"

namespace {

constexpr size_t kSetReserve = 10;

bool HorizontalAnchorAllowed(uint32_t anchor) { return !(anchor & (RVGUI_TOP | RVGUI_BOTTOM)); }
bool VerticalAnchorAllowed(uint32_t anchor) { return !(anchor & (RVGUI_LEFT | RVGUI_RIGHT)); }

}  // namespace

CRVLayoutManager::CRVLayoutManager() {
  m_sets.emplace_back();
  m_sets.back().reserve(kSetReserve);
}

CRVLayoutManager::~CRVLayoutManager() = default;

bool CRVLayoutManager::SetWindow(CWnd* window) {
  if (!window) return false;
  m_window = window;
  m_activeSet = 0;
  return true;
}

bool CRVLayoutManager::SetActiveLayoutSet(unsigned int index) {
  if (index >= m_sets.size()) return false;
  m_activeSet = index;
  return true;
}

const std::vector<tagsRVAlignmentRule>& CRVLayoutManager::GetLayoutSet(unsigned int index) const {
  static const std::vector<tagsRVAlignmentRule> kNone;
  return index < m_sets.size() ? m_sets[index] : kNone;
}

tagsRVAlignmentRule CRVLayoutManager::Inverse(const tagsRVAlignmentRule& rule) {
  // Each anchor is mirrored onto the edge it names, with its distance negated;
  // percent anchors have no inverse.
  tagsRVAlignmentRule inverse;
  inverse.control = rule.reference;
  inverse.reference = rule.control;
  inverse.flags = rule.flags;
  uint32_t anchor[4] = {0, 0, 0, 0};  // left, top, right, bottom
  int32_t distance[4] = {0, 0, 0, 0};
  auto put = [&](int edge, uint32_t value, int32_t from) {
    anchor[edge] = value;
    distance[edge] = -from;
  };
  enum { kLeft, kTop, kRight, kBottom };
  const int32_t* d = rule.distances;
  switch (rule.LeftAnchor()) {
    case RVGUI_LEFT: put(kLeft, RVGUI_LEFT, d[kLeft]); break;
    case RVGUI_RIGHT: put(kRight, RVGUI_LEFT, d[kLeft]); break;
  }
  switch (rule.TopAnchor()) {
    case RVGUI_TOP: put(kTop, RVGUI_TOP, d[kTop]); break;
    case RVGUI_BOTTOM: put(kBottom, RVGUI_TOP, d[kTop]); break;
  }
  switch (rule.RightAnchor()) {
    case RVGUI_RIGHT: put(kRight, RVGUI_RIGHT, d[kRight]); break;
    case RVGUI_LEFT: put(kLeft, RVGUI_RIGHT, d[kRight]); break;
  }
  switch (rule.BottomAnchor()) {
    case RVGUI_BOTTOM: put(kBottom, RVGUI_BOTTOM, d[kBottom]); break;
    case RVGUI_TOP: put(kTop, RVGUI_BOTTOM, d[kBottom]); break;
  }
  inverse.anchors = tagsRVAlignmentRule::PackAnchors(anchor[kLeft], anchor[kTop], anchor[kRight], anchor[kBottom]);
  std::copy(distance, distance + 4, inverse.distances);
  return inverse;
}

bool CRVLayoutManager::AddRule(unsigned int set, CWnd* reference, CWnd* control, uint32_t leftAnchor,
                               uint32_t topAnchor, uint32_t rightAnchor, uint32_t bottomAnchor, uint32_t flags,
                               int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (!HorizontalAnchorAllowed(leftAnchor) || !HorizontalAnchorAllowed(rightAnchor) ||
      !VerticalAnchorAllowed(topAnchor) || !VerticalAnchorAllowed(bottomAnchor))
    return false;
  if (set > m_sets.size()) return false;
  if (set == m_sets.size()) {
    m_sets.emplace_back();
    m_sets.back().reserve(kSetReserve);
  }
  tagsRVAlignmentRule rule;
  rule.control = control ? control->GetSafeHwnd() : nullptr;
  rule.reference = reference ? reference->GetSafeHwnd() : nullptr;
  rule.anchors = tagsRVAlignmentRule::PackAnchors(leftAnchor, topAnchor, rightAnchor, bottomAnchor);
  rule.flags = flags;
  rule.distances[0] = left;
  rule.distances[1] = top;
  rule.distances[2] = right;
  rule.distances[3] = bottom;

  // A rule and its inverse stay side by side, so that Apply can step over
  // the inverses: an equal rule already stored keeps the pair out.
  auto& entries = m_sets[set];
  const size_t step = m_keepInverseRules ? 2 : 1;
  for (size_t i = 0; i < entries.size(); i += step)
    if (entries[i] == rule) return true;
  entries.push_back(rule);
  if (m_keepInverseRules) entries.push_back(Inverse(rule));
  return !entries.empty();
}

CWnd* CRVLayoutManager::LiveWindow(HWND window) {
  return window && ::IsWindow(window) ? CWnd::FromHandle(window) : nullptr;
}

void CRVLayoutManager::AlignRule(const tagsRVAlignmentRule& rule) const {
  CWnd* control = LiveWindow(rule.control);
  if (!control) return;
  const RVAlignmentEdges edges{rule.LeftAnchor(), rule.TopAnchor(), rule.RightAnchor(), rule.BottomAnchor()};
  const RVAlignmentOffsets offsets{rule.distances[0], rule.distances[1], rule.distances[2], rule.distances[3]};
  if (rule.reference) {
    // A reference that is gone cannot place its control: the rule rests.
    if (CWnd* reference = LiveWindow(rule.reference))
      AlignWindowToWindowRect(control, reference, edges, rule.flags, offsets, nullptr, SWP_NOREDRAW);
  } else if (m_modeBits & kModeParentReference) {
    AlignWindowToWindowRect(control, control->GetParent(), edges, rule.flags, offsets, nullptr, SWP_NOREDRAW);
  } else {
    AlignWindowToClient(control, m_window, edges, rule.flags, offsets, nullptr, SWP_NOREDRAW);
  }
}

bool CRVLayoutManager::Apply() {
  if (m_activeSet >= m_sets.size()) return true;
  const auto& entries = m_sets[m_activeSet];
  const size_t step = m_keepInverseRules ? 2 : 1;
  for (size_t i = 0; i < entries.size(); i += step) AlignRule(entries[i]);
  if (m_redrawAfterApply) {
    // Every entry's control: through the inverse entries the references too.
    for (const tagsRVAlignmentRule& entry : entries) {
      CWnd* window = LiveWindow(entry.control);
      if (!window) continue;
      if (auto* control = dynamic_cast<CRV_ControlBase*>(window))
        control->Redraw();
      else
        window->Invalidate(FALSE);
    }
  }
  return true;
}

int CRVLayoutManager::ReplaceWindow(CWnd* oldWindow, CWnd* newWindow) {
  const HWND oldHandle = oldWindow ? oldWindow->GetSafeHwnd() : nullptr;
  const HWND newHandle = newWindow ? newWindow->GetSafeHwnd() : nullptr;
  if (!oldHandle) return 0;  // would match every reference-less entry
  int replaced = 0;
  for (auto& entries : m_sets) {
    for (tagsRVAlignmentRule& entry : entries) {
      if (entry.control == oldHandle) entry.control = newHandle, ++replaced;
      if (entry.reference == oldHandle) entry.reference = newHandle, ++replaced;
    }
  }
  if (replaced > 0) Apply();
  return replaced;
}
