#pragma once
// Shows the rename engine's abbreviations (each with the text it replaces),
// lets the user add and remove them, and answers which ones the mask's
// abbreviation token is to apply. It edits the engine's list in place.

#include <map>
#include <string>

#include "platform/base/WinTypes.h"
#include "platform/mfc/CListBox.h"
#include "ui/dialogs/CTessoDlg.h"

class CAbbrevDlg : public CTessoDlg {
 public:
  static constexpr UINT kTemplateId = 1382;
  static constexpr int kListId = 6059, kAbbreviationId = 6060, kTextId = 6061, kInsertId = 6062, kRemoveId = 6063,
                       kSelectId = 6064, kAbbreviationLabelId = 5830, kTextLabelId = 5832;
  static constexpr int kMaxAnswer = 256;

  // `answer`: room for kMaxAnswer positions, or null.
  CAbbrevDlg(std::map<std::string, std::string>& abbreviations, DWORD* answer, CWnd* parent);

  const char* GetIniFileName() const override { return "Dialogs\\AbbrevDlg.ini"; }
  void RegisterControls() override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  static DWORD HashEntry(const std::string& abbreviation, const std::string& text);
  void FillList();
  void OnInsert();
  void OnRemove();
  void OnSelect();

  bool IsChanged() const { return m_changed; }
  int GetAnswerCount() const { return m_answerCount; }

 private:
  // The enumeration position of the pair the list entry `index` shows, or
  // -1. The list holds the pairs in enumeration order, so the index names
  // the pair; its value only confirms it, since pairs whose texts join
  // alike ("a" and "bc", "ab" and "c") share one value.
  int PositionOf(int index) const;

  std::map<std::string, std::string>& m_abbreviations;
  DWORD* m_answer;
  int m_answerCount = 0;
  bool m_changed = false;
  CListBox m_list;
};
