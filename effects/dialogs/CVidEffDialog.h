#pragma once
// Chooses the effects of a setup: the registered effects in a check-box
// tree grouped by category; the checked ones form the selection. Checking
// an effect unchecks those it excludes. A category filter limits the list.

#include <memory>
#include <vector>

#include "effects/core/CEffectMask.h"
#include "ui/controls/CCheckBoxTree.h"
#include "ui/dialogs/CTessoDlg.h"

class CEffectParamSet;

class CVidEffDialog : public CTessoDlg {
 public:
  static constexpr UINT kTemplateId = 681;
  static constexpr int kTreeId = 1820;
  static constexpr int kResetAllId = 1733;

  // Mode 0 lists the effects whose category contains `filter`, another
  // mode those whose category does not.
  CVidEffDialog(const char* filter, int filterMode, CWnd* parent);
  ~CVidEffDialog() override;

  // In before DoModal, out after OK.
  CEffectMask selection{0};
  // May stay null; after OK it holds the parameter overrides.
  std::unique_ptr<CEffectParamSet> params;

  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  CCheckBoxTree& GetTree() { return m_tree; }
  // The listed effects' tree items, in list order.
  const std::vector<HTREEITEM>& GetItems() const { return m_items; }

 private:
  void BuildTree();
  // Opens the parameters of the item's effect, when it has any.
  void EditParameters(HTREEITEM item);
  void LoadChecks(const CEffectMask& selection);
  CEffectMask CheckedMask() const;

  CString m_filter;
  int m_filterMode;
  CCheckBoxTree m_tree;
  std::vector<HTREEITEM> m_items;
  std::vector<CEffectMask> m_identities;
};
