#pragma once
// The welcome dialog of the first starts: "Play video" drops down a skinned
// panel under the button with one button per introductory video, "Play
// demo" (when the
// caller offers it) the demo project for picture optimisation. It only
// chooses: the caller opens the chosen file and stores "Don't show this
// message again".
#include <memory>
#include <string>

#include "navigator/firststart/FirstStartContent.h"
#include "skin/controls/dropdown/CRV_DropDownContainerListener.h"
#include "ui/dialogs/CTessoDlg.h"

class CRV_DropDownContainer;

class CFirstStartDlg : public CTessoDlg, public CRV_DropDownContainerListener {
 public:
  static constexpr UINT kTemplateId = 1415;
  // The panel the video button drops down, and its layout in the skin.
  static constexpr int kDropDownTemplateId = 1405;
  static constexpr const char* kDropDownIni = "Dialogs\\DropDownDlgFirstStart.ini";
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
  ~CFirstStartDlg() override;

  void SetDemoOffered(bool offered) { m_demoOffered = offered; }
  // The chosen file (empty when none) and the check box, after the run.
  const std::string& GetChosenFile() const { return m_chosen; }
  bool GetDontShowAgain() const { return m_dontShowAgain; }
  const FirstStartContent& GetContent() const { return m_content; }

  const char* GetIniFileName() const override { return "Dialogs\\FirstStartDlg.ini"; }
  void RegisterControls() override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // A tutorial of the list, by its command id: its file is located and the
  // dialog ends; an unknown id does nothing.
  void ChooseTutorial(UINT commandId);
  void ChooseDemo();
  // The video button's drop-down; null before the dialog starts.
  CRV_DropDownContainer* GetDropDown() const { return m_dropDown.get(); }

  // The drop-down's events: a tutorial's button, the panel's layout read
  // (its buttons get the tutorials' names), each control made.
  bool OnDropDownCommand(const CRV_Sender& sender, int commandId) override;
  void OnDropDownDialogLoaded(const CRV_Sender& sender, CRV_BeautyDialog* dialog) override;
  void OnDropDownControl(const CRV_Sender& sender, CRV_BeautyDialog* dialog, int controlId) override;

 private:
  void CreateDropDown();
  void FitDropDownToVideos();
  void ShowTutorialList();
  void EndWithChoice(std::string file);

  FirstStartContent m_content;
  std::string m_title;
  std::string m_programFolder;
  std::string m_chosen;
  bool m_demoOffered = false;
  bool m_dontShowAgain = false;
  std::unique_ptr<CRV_DropDownContainer> m_dropDown;
};
