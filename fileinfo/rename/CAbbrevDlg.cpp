/*
 * Edits the caller's abbreviation map directly and returns the selected pairs as positions in that
 * map. FillList rebuilds the list box from the map after an insert or removal and stores a hash
 * with each line. PositionOf uses that hash to get from a list line back to its pair, for both
 * OnRemove and OnSelect. There is no undo: Cancel does not take back insertions or removals.
 */
#include "fileinfo/rename/CAbbrevDlg.h"

#include <iterator>
#include <vector>

#include "platform/user/Controls.h"
#include "platform/user/User.h"

namespace {

}  // namespace

CAbbrevDlg::CAbbrevDlg(std::map<std::string, std::string>& abbreviations, DWORD* answer, CWnd* parent)
    : CTessoDlg(kTemplateId, parent), m_abbreviations(abbreviations), m_answer(answer) {
  SetHelpName("Rename_Abbreviation");
}

void CAbbrevDlg::RegisterControls() {
  RegisterControl("IDC_LST_ABBREV", kListId, nullptr, nullptr);
  RegisterControl("IDC_ABBREV_IN", kAbbreviationId, nullptr, nullptr);
  RegisterControl("IDC_ABBREV_STRING", kTextId, nullptr, nullptr);
  RegisterControl("IDC_BTN_ABBREV_NEW", kInsertId, nullptr, nullptr);
  RegisterControl("IDC_BTN_ABBREV_DEL", kRemoveId, nullptr, nullptr);
  RegisterControl("IDC_BTN_ABBREV_SELECT", kSelectId, nullptr, nullptr);
  RegisterControl("IDCANCEL", IDCANCEL, nullptr, nullptr);
  RegisterControl("IDC_STC_TXT1", kAbbreviationLabelId, nullptr, nullptr);
  RegisterControl("IDC_STC_TXT2", kTextLabelId, nullptr, nullptr);
}

BOOL CAbbrevDlg::OnInitDialog() {
  CTessoDlg::OnInitDialog();
  // The list must be attached before FillList, which returns at once while m_list has no window.
  m_list.SubclassDlgItem(kListId, this);
  FillList();
  return TRUE;
}

// Folds the joined texts into 32 bits, four byte places in turn. "a" with "b" gives 0xFFFFFFFF,
// then 0xFFFFFF9E, then 0xFFFF9D9E. Bytes from 0x80 are sign-extended and so flip the higher
// places too. Different pairs can share a value.
DWORD CAbbrevDlg::HashEntry(const std::string& abbreviation, const std::string& text) {
  DWORD h = 0xFFFFFFFFu;
  const std::string all = abbreviation + text;
  for (size_t k = 0; k < all.size(); ++k) {
    const auto widened = static_cast<DWORD>(static_cast<int32_t>(static_cast<signed char>(all[k])));
    h ^= widened << (8 * (k % 4));
  }
  return h;
}

void CAbbrevDlg::FillList() {
  if (!m_list.GetSafeHwnd()) return;
  // Drawing is off during the rebuild, so the list does not flicker line by line.
  m_list.SetRedraw(FALSE);
  m_list.ResetContent();
  for (const auto& [abbreviation, text] : m_abbreviations) {
    const std::string line = "\"" + abbreviation + "\" <--> \"" + text + "\"";
    const int index = m_list.AddString(line.c_str());
    if (index >= 0) m_list.SetItemData(index, HashEntry(abbreviation, text));
  }
  m_list.SetRedraw(TRUE);
  m_list.Invalidate();
}

void CAbbrevDlg::OnInsert() {
  CString abbreviation, text;
  GetDlgItemText(kAbbreviationId, abbreviation);
  GetDlgItemText(kTextId, text);
  if (abbreviation.IsEmpty() || text.IsEmpty()) return;
  // An abbreviation already in the map gets the new text; no second entry is made.
  m_abbreviations[abbreviation.str()] = text.str();
  m_changed = true;
  FillList();
  SetDlgItemText(kAbbreviationId, "");
  SetDlgItemText(kTextId, "");
}

int CAbbrevDlg::PositionOf(int index) const {
  const auto value = static_cast<DWORD>(m_list.GetItemData(index));
  // The usual case: line and pair have the same index and the hash agrees. Otherwise the search
  // below returns the first pair with that hash.
  if (index >= 0 && index < static_cast<int>(m_abbreviations.size())) {
    const auto pair = std::next(m_abbreviations.begin(), index);
    if (HashEntry(pair->first, pair->second) == value) return index;
  }
  int position = 0;
  for (const auto& [abbreviation, text] : m_abbreviations) {
    if (HashEntry(abbreviation, text) == value) return position;
    ++position;
  }
  return -1;
}

void CAbbrevDlg::OnRemove() {
  const int count = m_list.GetSelCount();
  if (count <= 0) return;
  std::vector<int> selected(static_cast<size_t>(count));
  m_list.GetSelItems(count, selected.data());
  // Keys are collected before anything is erased, because an erasure shifts the positions of later
  // pairs: without pair 1, the former pair 2 would be at position 1.
  std::vector<std::string> doomed;
  for (int index : selected) {
    const int position = PositionOf(index);
    if (position < 0) continue;
    auto pair = m_abbreviations.begin();
    std::advance(pair, position);
    doomed.push_back(pair->first);
  }
  for (const std::string& key : doomed) m_abbreviations.erase(key);
  m_changed = true;
  FillList();
}

void CAbbrevDlg::OnSelect() {
  // The answers are map positions, so they hold only while the map is unchanged. With no selection
  // or no answer buffer the count stays 0, and the dialog still closes with IDOK.
  m_answerCount = 0;
  const int count = m_list.GetSafeHwnd() ? m_list.GetSelCount() : 0;
  if (m_answer && count > 0) {
    std::vector<int> selected(static_cast<size_t>(count));
    m_list.GetSelItems(count, selected.data());
    for (int index : selected) {
      // The caller's buffer has room for kMaxAnswer positions; further selections are dropped.
      if (m_answerCount >= kMaxAnswer) break;
      const int position = PositionOf(index);
      if (position >= 0) m_answer[m_answerCount++] = static_cast<DWORD>(position);
    }
  }
  EndDialog(IDOK);
}

BOOL CAbbrevDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  if (code == BN_CLICKED) {
    if (id == kInsertId) {
      OnInsert();
      return TRUE;
    }
    if (id == kRemoveId) {
      OnRemove();
      return TRUE;
    }
    // Enter arrives as IDOK and is treated like the select button.
    if (id == kSelectId || id == IDOK) {
      OnSelect();
      return TRUE;
    }
  }
  return CTessoDlg::OnCommand(wParam, lParam);
}
