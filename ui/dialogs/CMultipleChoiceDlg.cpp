#include "ui/dialogs/CMultipleChoiceDlg.h"

#include "platform/gdi/Gdi.h"
#include "platform/user/Controls.h"
#include "ui/dialogs/IDialogApplication.h"

namespace {

constexpr UINT kQuestionStaticId = 0xFFFF;

CString StringOf(UINT id) {
  CString text;
  if (id) text.LoadString(id);
  return text;
}

CString TitleOf(UINT titleId) {
  if (titleId) return StringOf(titleId);
  IDialogApplication* application = GetDialogApplication();
  return application ? application->GetProductName() : CString();
}

}  // namespace

CMultipleChoiceDlg::CMultipleChoiceDlg(UINT titleId, UINT questionId, UINT count, const UINT* answerIds,
                                       CWnd* parent)
    : CTessoDlg(kTemplateId, parent), m_title(TitleOf(titleId)), m_question(StringOf(questionId)) {
  SetAnswers(count, answerIds);
  SetHelpName("MultipleChoice");
}

CMultipleChoiceDlg::CMultipleChoiceDlg(UINT titleId, const char* question, UINT count, const UINT* answerIds,
                                       CWnd* parent)
    : CTessoDlg(kTemplateId, parent), m_title(TitleOf(titleId)), m_question(question ? question : "") {
  SetAnswers(count, answerIds);
}

CMultipleChoiceDlg::CMultipleChoiceDlg(const char* title, const char* question, const std::vector<CString>& answers,
                                       CWnd* parent)
    : CTessoDlg(kTemplateId, parent),
      m_title(title ? CString(title) : TitleOf(0)),
      m_question(question ? question : ""),
      m_answers(answers) {
  if (m_answers.size() > kMaxChoices) m_answers.resize(kMaxChoices);
}

void CMultipleChoiceDlg::SetAnswers(UINT count, const UINT* answerIds) {
  if (!answerIds) return;
  // More answers than the command range holds are not offered.
  for (UINT i = 0; i < count && i < kMaxChoices; ++i) m_answers.push_back(StringOf(answerIds[i]));
}

bool CMultipleChoiceDlg::Measure(MultipleChoiceMeasures& measures) {
  if (CWnd* icon = GetDlgItem(kIconId)) {
    CRect rect;
    icon->GetWindowRect(&rect);
    ScreenToClient(&rect);
    measures.hasIcon = true;
    measures.icon = rect;
    icon->SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(::LoadIcon(nullptr, IDI_QUESTION)), 0);
  }
  HDC dc = ::GetDC(m_questionStatic.m_hWnd);
  if (!dc) return false;
  HFONT font = GetFont();
  HGDIOBJ previous = font ? ::SelectObject(dc, font) : nullptr;
  RECT text{0, 0, kQuestionWrapWidth, 20};
  const int height = ::DrawText(dc, m_question, -1, &text, DT_CALCRECT | DT_WORDBREAK);
  measures.question = {text.right - text.left, height};
  for (const CString& answer : m_answers) {
    SIZE size{0, 0};
    ::GetTextExtentPoint32(dc, answer, answer.GetLength(), &size);
    measures.answers.push_back(size);
  }
  if (previous) ::SelectObject(dc, previous);
  ::ReleaseDC(m_questionStatic.m_hWnd, dc);
  measures.screenWidth = ::GetSystemMetrics(SM_CXMAXIMIZED);
  measures.screenHeight = ::GetSystemMetrics(SM_CYMAXIMIZED);
  measures.captionHeight = ::GetSystemMetrics(SM_CYCAPTION);
  return true;
}

BOOL CMultipleChoiceDlg::OnInitDialog() {
  CTessoDlg::OnInitDialog();
  SetWindowText(m_title);
  m_questionStatic.Create(m_question, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kQuestionStaticId);
  m_questionStatic.SetFont(GetFont());
  MultipleChoiceMeasures measures;
  MultipleChoiceLayout layout;
  CRect frame(4, 4, 4, 4);
  if (Measure(measures) && LayOutMultipleChoice(measures, layout)) {
    MoveWindow(&layout.window);
    // The layout sizes the box; it stands centred on its owner as every
    // dialog does, on the screen only without one.
    CenterWindow();
    m_questionStatic.MoveWindow(&layout.question);
    for (size_t i = 0; i < layout.buttons.size(); ++i) {
      auto button = std::make_unique<CButton>();
      button->Create(m_answers[i], WS_CHILD | WS_VISIBLE | WS_TABSTOP, layout.buttons[i], this,
                     kFirstChoiceId + static_cast<UINT>(i));
      button->SetFont(GetFont());
      m_buttons.push_back(std::move(button));
    }
    if (!m_buttons.empty()) m_buttons.back()->SetFocus();
    frame = layout.frame;
  }
  m_framePlaceholder.Create("", WS_CHILD, frame, this, kFramePlaceholderId);
  return FALSE;
}

LRESULT CMultipleChoiceDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) {
    const UINT id = LOWORD(wParam);
    if (id >= kFirstChoiceId && id < kFirstChoiceId + kMaxChoices) {
      EndDialog(static_cast<int>(id));
      return 0;
    }
  }
  if (message == WM_CTLCOLORSTATIC) {
    ::SetBkColor(reinterpret_cast<HDC>(wParam), ::GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
  }
  return CTessoDlg::WindowProc(message, wParam, lParam);
}

CTessoMsgBox::CTessoMsgBox(const char* text, CWnd* parent) : CTessoDlg(kTemplateId, parent), m_text(text ? text : "") {
  SetHelpName("MessageBox");
}

BOOL CTessoMsgBox::OnInitDialog() {
  CTessoDlg::OnInitDialog();
  SetDlgItemText(kTextId, m_text);
  return TRUE;
}

LRESULT CTessoMsgBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) {
    const int id = LOWORD(wParam);
    if (id == kYes || id == kYesToAll || id == kNo || id == kNoToAll) {
      EndDialog(id);
      return 0;
    }
  }
  return CTessoDlg::WindowProc(message, wParam, lParam);
}
