#pragma once
// Keeps the alignment rules of one skinned dialog in numbered sets and
// re-positions the dialog's controls by the active set, so that a dialog
// laid out for one size can be resized or switch between layouts.
//
// Every rule is stored followed by its inverse (control and reference
// swapped), so that replacing a window finds it in either role.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "skin/core/layout/tagsRVAlignmentRule.h"

class CWnd;

class CRVLayoutManager {
 public:
  CRVLayoutManager();
  virtual ~CRVLayoutManager();
  CRVLayoutManager(const CRVLayoutManager&) = delete;
  CRVLayoutManager& operator=(const CRVLayoutManager&) = delete;

  // The dialog; makes set 0 active. False (nothing changes) without a window.
  bool SetWindow(CWnd* window);
  CWnd* GetWindow() const { return m_window; }
  // False, keeping the active set, for an index past the last set.
  bool SetActiveLayoutSet(unsigned int index);
  unsigned int GetActiveLayoutSet() const { return m_activeSet; }
  size_t GetLayoutSetCount() const { return m_sets.size(); }
  // The entries of a set (rules and their inverses), empty past the last set.
  const std::vector<tagsRVAlignmentRule>& GetLayoutSet(unsigned int index) const;

  // Refuses anchors not allowed for their edge and a set index past the
  // next new set; an equal entry is stored once. Whether the set holds any entry.
  bool AddRule(unsigned int set, CWnd* reference, CWnd* control, uint32_t leftAnchor, uint32_t topAnchor,
               uint32_t rightAnchor, uint32_t bottomAnchor, uint32_t flags, int32_t left, int32_t top,
               int32_t right, int32_t bottom);

  // Moves every control of the active set without redrawing, then redraws
  // the windows involved. Always true.
  virtual bool Apply();

  // Replaces the window (by its handle) in every entry of every set; applies the layout
  // when at least one was replaced. The number of window words replaced.
  int ReplaceWindow(CWnd* oldWindow, CWnd* newWindow);

  // The mode bit that makes a rule without reference follow its control's parent.
  static constexpr uint32_t kModeParentReference = 2;

 private:
  static tagsRVAlignmentRule Inverse(const tagsRVAlignmentRule& rule);
  // The object of a window that still exists (a temporary one when it has
  // no object of its own), else null.
  static CWnd* LiveWindow(HWND window);
  void AlignRule(const tagsRVAlignmentRule& rule) const;

  CWnd* m_window = nullptr;
  unsigned int m_activeSet = 0;
  std::vector<std::vector<tagsRVAlignmentRule>> m_sets;
  bool m_keepInverseRules = true;
  bool m_redrawAfterApply = true;
  uint32_t m_modeBits = 1;
};
