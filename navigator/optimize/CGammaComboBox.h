#pragma once
// The skinned combo of the five brightness curve kinds (gamma, shadows, mid
// tones, lights, linear), each entry with its kind as item data and the
// kind's current amount in its text.

#include "platform/base/CString.h"
#include "skin/controls/combo/CRV_ComboBox.h"

class CGammaComboBox : public CRV_ComboBox {
 public:
  static constexpr int kKindCount = 5;

  // "Name (P%)", P = amount × 100 / 32768 up to 0 and / 32767 above; the
  // plain name for 0 %.
  static CString EntryText(const char* name, int amount);
  static CString KindName(int kind);

  // The five kinds in kind order, each at 0 %; the first is selected.
  void FillKinds();
  // The selected entry's kind, 0 when none is selected.
  int GetSelectedKind() const;
  bool SelectKind(int kind);
  // The selected entry shows `amount`; the selection, or -1 without one.
  int SetSelectedAmount(int amount);
  // Every entry shows its member of the panel's eight-value brightness
  // record; the selection stays.
  void SetAmounts(const int (&record)[8]);

 private:
  void SetKindAmount(int kind, int amount);
  int IndexOfKind(int kind) const;
  void RewriteEntry(int index, int kind, int amount);
};
