#pragma once
// A question with any number of answers (1 to kMaxChoices), as a row of
// equal buttons as wide as the longest answer; the box sizes itself to the
// question and the buttons and centres itself on the screen. DoModal gives
// kFirstChoiceId plus the index of the answer clicked, IDCANCEL when the
// box was closed otherwise.

#include <memory>
#include <vector>

#include "platform/mfc/CButton.h"
#include "platform/mfc/CStatic.h"
#include "ui/dialogs/CTessoDlg.h"
#include "ui/dialogs/MultipleChoiceLayout.h"

class CMultipleChoiceDlg : public CTessoDlg {
 public:
  static constexpr UINT kTemplateId = 946;
  static constexpr int kIconId = 4763;

  // A title id of 0 shows the product name.
  CMultipleChoiceDlg(UINT titleId, UINT questionId, UINT count, const UINT* answerIds, CWnd* parent);
  CMultipleChoiceDlg(UINT titleId, const char* question, UINT count, const UINT* answerIds, CWnd* parent);
  // The answers given as texts.
  CMultipleChoiceDlg(const char* title, const char* question, const std::vector<CString>& answers, CWnd* parent);

  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void SetAnswers(UINT count, const UINT* answerIds);
  bool Measure(MultipleChoiceMeasures& measures);

  CString m_title;
  CString m_question;
  std::vector<CString> m_answers;
  CStatic m_questionStatic;
  std::vector<std::unique_ptr<CButton>> m_buttons;
  CStatic m_framePlaceholder;
};

// Yes, No, Yes to all and No to all: DoModal gives the button's id.
class CTessoMsgBox : public CTessoDlg {
 public:
  static constexpr UINT kTemplateId = 748;
  static constexpr int kTextId = 4225;
  static constexpr int kYesToAll = 4226;
  static constexpr int kYes = 4227;
  static constexpr int kNo = 4228;
  static constexpr int kNoToAll = 4224;

  CTessoMsgBox(const char* text, CWnd* parent);
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  CString m_text;
};
