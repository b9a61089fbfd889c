/*
 * Shows one parameter of an effect at a time and gathers the entered values in a parameter set.
 * Showing starts from the effect's own value, lets the set replace it and remembers the index;
 * storing reads the controls back for that remembered index. A parameter must therefore be stored
 * before another is shown, and OK stores the last one.
 */
#include "effects/dialogs/CVidEffParDlg.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "effects/core/CVidEff.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"

namespace {

using lumira::user::ResourceTable;

}  // namespace

CVidEffParDlg::CVidEffParDlg(CVidEff* effect, CWnd* parent) : CTessoDlg(kTemplateId, parent), m_effect(effect) {
  SetHelpName("VideoEffectParameter");
}

BOOL CVidEffParDlg::OnInitDialog() {
  CTessoDlg::OnInitDialog();
  m_combo.SubclassDlgItem(kComboId, this);
  if (!m_effect) return TRUE;
  // The two escaped bytes are the UTF-8 form of the u umlaut; the second escape ends at the r,
  // which is no hex digit.
  SetWindowText((CString("Optionen f\xC3\xBCr ") + m_effect->GetCategory() + " - " + m_effect->GetName()).GetString());
  m_count = m_effect->GetParamCount();
  for (int i = 0; i < m_count; ++i) {
    CEffectParamValue value;
    CString name, description;
    m_effect->GetParamInfo(i, &value, &name, &description);
    m_combo.AddString(name.GetString());
  }
  if (m_count > 0) {
    m_combo.SetCurSel(0);
    ShowParameter(0);
  }
  return TRUE;
}

void CVidEffParDlg::ShowParameter(int index) {
  CEffectParamValue value;
  CString name, description;
  if (!m_effect || !m_effect->GetParamInfo(index, &value, &name, &description)) return;
  m_selected = index;
  // Identity and index are the key the set is searched by, so both are filled in before the
  // lookup.
  value.mask = m_effect->GetIdentity();
  value.id = index;
  params.Lookup(&value);
  if (!description.IsEmpty()) SetDlgItemText(kDescriptionId, description.GetString());
  const bool boolean = value.type == kParamBool;
  ::ShowWindow(GetDlgItem(kEditId)->m_hWnd, boolean ? SW_HIDE : SW_SHOW);
  ::ShowWindow(GetDlgItem(kCheckId)->m_hWnd, boolean ? SW_SHOW : SW_HIDE);
  char text[64] = "";
  switch (value.type) {
    case kParamFloat: {
      float f;
      // The value is kept as raw 32-bit words: a float takes the first, a double or int64 takes
      // two. Copying the bytes keeps the bit pattern (1.5f is 0x3FC00000), where a cast would
      // convert the number.
      std::memcpy(&f, &value.value[0], sizeof f);
      std::snprintf(text, sizeof text, "%f", static_cast<double>(f));
      break;
    }
    case kParamDouble: {
      double v;
      std::memcpy(&v, value.value, sizeof v);
      std::snprintf(text, sizeof text, "%lf", v);
      break;
    }
    case kParamInt64: {
      int64_t v;
      std::memcpy(&v, value.value, sizeof v);
      std::snprintf(text, sizeof text, "%" PRId64, v);
      break;
    }
    case kParamBool: ::SendMessage(GetDlgItem(kCheckId)->m_hWnd, BM_SETCHECK, value.value[0] ? BST_CHECKED : 0, 0); break;
    default: std::snprintf(text, sizeof text, "%i", static_cast<int32_t>(value.value[0]));
  }
  if (!boolean) SetDlgItemText(kEditId, text);
}

void CVidEffParDlg::Store() {
  // The index is still -1 when no parameter has been shown, as for an effect without parameters;
  // OK then adds nothing.
  if (!m_effect || m_selected < 0) return;
  CEffectParamValue value;
  CString name, description;
  if (!m_effect->GetParamInfo(m_selected, &value, &name, &description)) return;
  value.mask = m_effect->GetIdentity();
  value.id = m_selected;
  CString entered;
  GetDlgItemText(kEditId, entered);
  const char* text = entered.GetString();
  // Text that is no number keeps the value shown before (the default).
  switch (value.type) {
    case kParamFloat: {
      float f;
      if (std::sscanf(text, "%f", &f) == 1) std::memcpy(&value.value[0], &f, sizeof f);
      break;
    }
    case kParamDouble: {
      double v;
      if (std::sscanf(text, "%lf", &v) == 1) std::memcpy(value.value, &v, sizeof v);
      break;
    }
    case kParamInt64: {
      int64_t v;
      if (std::sscanf(text, "%" SCNd64, &v) == 1) std::memcpy(value.value, &v, sizeof v);
      break;
    }
    case kParamBool:
      value.value[0] = ::SendMessage(GetDlgItem(kCheckId)->m_hWnd, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
      break;
    default: {
      int v;
      // %i also reads prefixed numbers: 0x10 gives 16 and 010 gives 8.
      if (std::sscanf(text, "%i", &v) == 1) value.value[0] = static_cast<uint32_t>(v);
    }
  }
  params.AddOrReplace(&value);
}

void CVidEffParDlg::OnOK() {
  Store();
  CTessoDlg::OnOK();
}

BOOL CVidEffParDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kComboId && HIWORD(wParam) == CBN_SELCHANGE) {
    // The combo box has already moved on here, but m_selected still names the parameter on screen.
    // Showing the new one first would overwrite the typed value before it was read.
    Store();
    ShowParameter(m_combo.GetCurSel());
    return TRUE;
  }
  return CTessoDlg::OnCommand(wParam, lParam);
}
