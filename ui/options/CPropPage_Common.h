#pragma once
// The General page of the options: start-up album, tool tips, dialog
// animations, the conversion dialogs, printing, the news center and
// multi-user support, and a button that brings back every information box
// the user silenced.

#include <functional>

#include "ui/dialogs/CTessoPropertyPage.h"

class CRegBoolListenable;

class CPropPage_Common : public CTessoPropertyPage {
 public:
  static constexpr UINT kTemplateId = 779;
  enum : int {
    kVisualizerCheck = 4377,
    kLoadAlbumCheck = 4425,
    kSampleTipsCheck = 4426,
    kFunctionKeyTipsCheck = 4427,
    kBpmMarkersCheck = 4441,
    kCloseConvertCheck = 4681,
    kResetInfoButton = 4759,
    kPrintAssistantCheck = 4933,
    kEncoderDialogCheck = 5010,
    kMultiUserCheck = 5011,
    kAnimationsCheck = 5013,
    kNewsCenterCheck = 6338,
  };

  CPropPage_Common();

  UINT GetHelpId() const override { return kTemplateId; }
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

  // The news center's switch (program settings), which the page stores as
  // soon as its controls are read back.
  static CRegBoolListenable& NewsCenterShown();

  // Handed in by the options routine: the visualizer switch of the run, and
  // what "Reset" does beyond forgetting the remembered answers (the
  // program's device choice of the camera import).
  int* m_pVisualizer = nullptr;
  std::function<void()> m_resetDeviceChoice;

  // The page values.
  int m_visualizer = 0;
  int m_sampleTips = 0;
  int m_loadLastAlbum = 0;
  int m_bpmMarkers = 0;
  int m_functionKeyTips = 0;
  int m_closeConvertDialog = 0;
  int m_printAssistant = 0;
  int m_encoderDialogFirst = 0;
  int m_navigatorAnimation = 0;
  int m_dialogAnimations = 0;
  int m_multiUser = 0;
  int m_newsCenter = 0;

 protected:
  // The information box (a test answers instead): the answer.
  virtual int Ask(const CString& text, UINT flags, int defaultAnswer);

 private:
  void OnMultiUserClicked();
};
