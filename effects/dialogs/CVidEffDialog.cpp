/*
 * Fills a check-box tree with the registered effects that pass the category filter and turns the
 * ticks into an effect mask. Two vectors filled side by side tie tree items to effect identities,
 * and loading, reading and editing go through them by index, so the tree must be built before
 * ticks are loaded. Afterwards the tree reports ticks and right clicks as window messages, which
 * apply exclusions or open the parameter dialog. The selection is written back on OK.
 */
#include "effects/dialogs/CVidEffDialog.h"

#include <cstring>

#include "effects/core/CEffectParamSet.h"
#include "effects/core/CVidEff.h"
#include "effects/core/EffectRegistry.h"
#include "effects/dialogs/CVidEffParDlg.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"

namespace {

using lumira::user::ResourceTable;

// The search respects case. Since strstr finds an empty filter in any text, such a filter lists
// everything in mode 0 and nothing in other modes.
bool Passes(const CString& category, const CString& filter, int mode) {
  const bool contains = std::strstr(category.GetString(), filter.GetString()) != nullptr;
  return mode == 0 ? contains : !contains;
}

// The tree view keeps the state image's number in bits 12-15, so a ticked item's 0x2000 comes out
// as 2 and an unticked one's 0x1000 as 1.
UINT StateImage(const CTreeCtrl& tree, HTREEITEM item) { return tree.GetItemState(item, TVIS_STATEIMAGEMASK) >> 12; }

}  // namespace

CVidEffDialog::CVidEffDialog(const char* filter, int filterMode, CWnd* parent)
    : CTessoDlg(kTemplateId, parent), m_filter(filter ? filter : ""), m_filterMode(filterMode) {
  SetHelpName("VideoEffects");
}

CVidEffDialog::~CVidEffDialog() = default;

BOOL CVidEffDialog::OnInitDialog() {
  CTessoDlg::OnInitDialog();
  m_tree.SubclassDlgItem(kTreeId, this);
  BuildTree();
  LoadChecks(selection);
  return TRUE;
}

void CVidEffDialog::BuildTree() {
  m_items.clear();
  m_identities.clear();
  // The list must not change while it is read.
  effects::EffectListReader reader;
  for (const CVidEff* effect : reader.Effects()) {
    const CString category = effect->GetCategory();
    if (!Passes(category, m_filter, m_filterMode)) continue;
    HTREEITEM parent = TVI_ROOT;
    if (!category.IsEmpty()) {
      parent = nullptr;
      for (HTREEITEM root = m_tree.GetRootItem(); root; root = m_tree.GetNextSiblingItem(root))
        if (m_tree.GetItemText(root).CompareNoCase(category) == 0) parent = root;
      if (!parent) parent = m_tree.InsertItem(category.GetString());
    }
    HTREEITEM item = m_tree.InsertItem(effect->GetName().GetString(), parent);
    m_tree.SetItemState(item, INDEXTOSTATEIMAGEMASK(2), TVIS_STATEIMAGEMASK);
    // Both vectors grow together and category items stay out of them, so index i means the same
    // effect in each.
    m_items.push_back(item);
    m_identities.push_back(effect->GetIdentity());
  }
}

void CVidEffDialog::LoadChecks(const CEffectMask& mask) {
  for (size_t i = 0; i < m_items.size(); ++i) {
    const bool checked = mask.Meets(m_identities[i]);
    m_tree.SetItemState(m_items[i], INDEXTOSTATEIMAGEMASK(checked ? 2 : 1), TVIS_STATEIMAGEMASK);
  }
  m_tree.UpdateAllParents();
}

CEffectMask CVidEffDialog::CheckedMask() const {
  CEffectMask mask(0);
  for (size_t i = 0; i < m_items.size(); ++i)
    if (StateImage(m_tree, m_items[i]) == 2) mask |= m_identities[i];
  return mask;
}

void CVidEffDialog::OnOK() {
  selection = CheckedMask();
  CTessoDlg::OnOK();
}

BOOL CVidEffDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kResetAllId && HIWORD(wParam) == BN_CLICKED) {
    LoadChecks(CEffectMask(0));
    return TRUE;
  }
  return CTessoDlg::OnCommand(wParam, lParam);
}

LRESULT CVidEffDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == CCheckBoxTree::kCheckChanged && lParam == 1) {
    const auto item = reinterpret_cast<HTREEITEM>(wParam);
    CEffectMask checked = CheckedMask();
    for (size_t i = 0; i < m_items.size(); ++i) {
      if (m_items[i] != item) continue;
      effects::EffectListReader reader;
      for (const CVidEff* effect : reader.Effects())
        if (effect->GetIdentity() == m_identities[i]) {
          // The excluded bits go first and the effect's own identity is added after, so it stays
          // ticked even if its exclusion mask covers it. With 0111 checked, exclusion 0110 and
          // identity 0100, the mask becomes 0001 and then 0101.
          checked.AndNot(effect->GetExclusionMask());
          checked |= m_identities[i];
        }
    }
    LoadChecks(checked);
    return 0;
  }
  if (message == CCheckBoxTree::kLeafRightClicked) {
    EditParameters(reinterpret_cast<HTREEITEM>(wParam));
    return 0;
  }
  return CTessoDlg::WindowProc(message, wParam, lParam);
}

void CVidEffDialog::EditParameters(HTREEITEM item) {
  for (size_t i = 0; i < m_items.size(); ++i) {
    if (m_items[i] != item) continue;
    CVidEff* chosen = nullptr;
    {
      // The reader's scope ends before the modal dialog opens, so the list is not held while the
      // user edits.
      effects::EffectListReader reader;
      for (CVidEff* effect : reader.Effects())
        if (effect->GetIdentity() == m_identities[i]) chosen = effect;
    }
    if (!chosen || chosen->GetParamCount() == 0) return;
    CVidEffParDlg parameters(chosen, this);
    // Seeding with earlier overrides lets the dialog show them again. It edits its own set, so
    // Cancel leaves the one here as it was.
    if (params) parameters.params.Merge(params.get());
    if (parameters.DoModal() != IDOK || parameters.params.GetCount() == 0) return;
    if (!params) params = std::make_unique<CEffectParamSet>();
    params->Merge(&parameters.params);
  }
}
