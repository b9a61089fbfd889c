#pragma once
// The welcome dialog of the first starts: "Play video" offers the
// introductory videos in a list under the button, "Play demo" (when the
// caller offers it) the demo project for picture optimisation. It only
// chooses: the caller opens the chosen file and stores "Don't show this
// message again".
#include <string>

#include "navigator/firststart/FirstStartContent.h"
#include "ui/dialogs/CTessoDlg.h"

class CFirstStartDlg : public CTessoDlg {
 public:
  static constexpr UINT kTemplateId = 1415;
  static constexpr int kIntroText = 6452;
  static constexpr int kVideoQuestion = 6174;
  static constexpr int kVideoButton = 6175;
  static constexpr int kDemoTitle = 6451;
  static constexpr int kDemoQuestion = 6176;
  static constexpr int kDemoButton = 6178;
  static constexpr int kDontShowAgain = 6173;

  // `content` as the skin and the installation configure it; files are
  // looked for in `programFolder`.
  CFirstStartDlg(FirstStartContent content, std::string title, std::string programFolder, CWnd* parent);

  void SetDemoOffered(bool offered) { m_demoOffered = offered; }
  // The chosen file (empty when none) and the check box, after the run.
  const std::string& GetChosenFile() const { return m_chosen; }
  bool GetDontShowAgain() const { return m_dontShowAgain; }
  const FirstStartContent& GetContent() const { return m_content; }

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // A tutorial of the list, by its command id: its file is located and the
  // dialog ends; an unknown id does nothing.
  void ChooseTutorial(UINT commandId);
  void ChooseDemo();

 private:
  void ShowTutorialList();
  void EndWithChoice(std::string file);

  FirstStartContent m_content;
  std::string m_title;
  std::string m_programFolder;
  std::string m_chosen;
  bool m_demoOffered = false;
  bool m_dontShowAgain = false;
};
