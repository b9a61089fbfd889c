/*
 * Lists the curve kinds in a combo and writes each kind's amount into its entry as a percentage.
 * Entries are found by the kind in their item data, not by their position. SetAmounts and
 * SetSelectedAmount both end in RewriteEntry, which replaces an entry only if something changed.
 * FillKinds must run first, since amounts for kinds not in the list are ignored.
 */
#include "navigator/optimize/CGammaComboBox.h"

#include "foundation/text/ProgramText.h"

namespace {

// The text ids follow the kind order, so kind 2 uses 62861.
constexpr UINT kFirstKindText = 62859;
constexpr const char* kKindNames[CGammaComboBox::kKindCount] = {"Gamma", "Shadow", "Mid tones", "Lights", "Linear"};
// The record member each kind shows: gamma, shadows, mid tones, lights,
// linear brightness.
constexpr int kMemberOfKind[CGammaComboBox::kKindCount] = {0, 5, 6, 7, 1};

}  // namespace

CString CGammaComboBox::EntryText(const char* name, int amount) {
  const long long wide = amount;
  // The two divisors make both ends of the 16-bit range exact: -32768 gives -100 and 32767 gives
  // 100. Division cuts towards zero, so 327 still shows the plain name and 328 shows 1%. The wide
  // type keeps the product from overflowing.
  const int percent = static_cast<int>(wide <= 0 ? wide * 100 / 32768 : wide * 100 / 32767);
  if (percent == 0) return CString(name);
  CString text;
  text.Format("%s (%d%%)", name, percent);
  return text;
}

CString CGammaComboBox::KindName(int kind) {
  if (kind < 0 || kind >= kKindCount) return CString();
  return ProgramText(kFirstKindText + static_cast<UINT>(kind), kKindNames[kind]);
}

void CGammaComboBox::FillKinds() {
  if (!GetSafeHwnd()) return;
  ResetContent();
  for (int kind = 0; kind < kKindCount; ++kind) {
    const int index = AddString(KindName(kind));
    if (index >= 0) SetItemData(index, static_cast<DWORD_PTR>(kind));
  }
  CComboBox::SetCurSel(0);
}

int CGammaComboBox::IndexOfKind(int kind) const {
  if (!GetSafeHwnd()) return -1;
  for (int i = 0; i < GetCount(); ++i)
    if (static_cast<int>(GetItemData(i)) == kind) return i;
  return -1;
}

int CGammaComboBox::GetSelectedKind() const {
  const int index = GetSafeHwnd() ? CComboBox::GetCurSel() : -1;
  // 0 is also the gamma kind, so callers cannot tell it from an empty selection.
  return index < 0 ? 0 : static_cast<int>(GetItemData(index));
}

bool CGammaComboBox::SelectKind(int kind) {
  const int index = IndexOfKind(kind);
  if (index < 0) return false;
  CComboBox::SetCurSel(index);
  return true;
}

void CGammaComboBox::RewriteEntry(int index, int kind, int amount) {
  // The hub refreshes every entry whenever a photo's record arrives, also
  // while the user has the list open: an entry rewritten unchanged would
  // light the selection again in place of the row the user moved to.
  const CString text = EntryText(KindName(kind), amount);
  CString shown;
  GetLBText(index, shown);
  if (shown == text && static_cast<int>(GetItemData(index)) == kind) return;
  // A combo entry's text cannot be changed in place, so it is deleted and inserted again. Deleting
  // can drop the selection and loses the item data, so the first is noted here and both are set
  // again afterwards.
  const int selected = CComboBox::GetCurSel();
  DeleteString(static_cast<UINT>(index));
  const int inserted = InsertString(index, text);
  if (inserted >= 0) SetItemData(inserted, static_cast<DWORD_PTR>(kind));
  if (selected >= 0) CComboBox::SetCurSel(selected);
}

int CGammaComboBox::SetSelectedAmount(int amount) {
  const int index = GetSafeHwnd() ? CComboBox::GetCurSel() : -1;
  if (index < 0) return -1;
  RewriteEntry(index, static_cast<int>(GetItemData(index)), amount);
  return index;
}

void CGammaComboBox::SetKindAmount(int kind, int amount) {
  const int index = IndexOfKind(kind);
  if (index >= 0) RewriteEntry(index, kind, amount);
}

void CGammaComboBox::SetAmounts(const int (&record)[8]) {
  for (int kind = 0; kind < kKindCount; ++kind) SetKindAmount(kind, record[kMemberOfKind[kind]]);
}
