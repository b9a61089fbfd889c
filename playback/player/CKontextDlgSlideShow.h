#pragma once
// How one picture (or every picture) shows in a slideshow: its display
// time, whether a transition leads into it, which one and for how long,
// its proportions, and whether the slideshow starts over at its end. The
// window is made once (modeless) and then run again and again; each run
// ends with what the caller does next: OK, Cancel, "<<", ">>" or "Apply
// to all".

#include <cstdint>
#include <string>
#include <vector>

#include "ui/dialogs/CTessoDlg.h"

class CSlideshowParameter;

class CKontextDlgSlideShow : public CTessoDlg {
 public:
  static constexpr UINT kTemplateId = 3095;
  enum Control : int {
    kHeader = 5083, kSecondsEdit = 4246, kKeepProportions = 4410, kFadeCheck = 4411, kFadeTimeEdit = 4412,
    kTransitionList = 5081, kLoopCheck = 5080, kPrevious = 4703, kNext = 4704, kApplyToAll = 5082,
  };
  static constexpr UINT kRandomText = 62455, kSingleFileText = 62456;
  static constexpr int kDefaultFadeMs = 2000;
  // The record keeps the display time in milliseconds as 32 bits.
  static constexpr int kMaxSeconds = INT32_MAX / 1000;

  // What the dialog changes of a picture's file record.
  struct Record {
    std::string path;
    int32_t displayMs = 0;
    int64_t lengthSamples = 0;
    int64_t playEnd = 0;
  };
  struct Transition {
    int id = 0;
    std::string name;
  };

  explicit CKontextDlgSlideShow(CWnd* parent);

  void SetSingleFile(bool single) { m_singleFile = single; }
  // The engine's transitions, offered after "Random"; before the window is made.
  void SetTransitions(std::vector<Transition> transitions) { m_transitions = std::move(transitions); }
  // Without parameters of its own the dialog edits `defaults`.
  void LoadDefaults(CSlideshowParameter& defaults, bool loop);
  // The edited values become the defaults (unless they are the defaults).
  void StoreDefaults(CSlideshowParameter& defaults, bool& loop) const;
  void EditParameters(CSlideshowParameter* parameters, Record* record);
  // One modal run; `disable` and its ancestors stay disabled while it lasts.
  // 1, 2, 4703, 4704 or 5082; 2 without a window.
  int Run(CSlideshowParameter* parameters, Record* record, CWnd* disable);
  void SelectTransition(int id);

  int GetSeconds() const { return m_seconds; }
  bool GetLoop() const { return m_loop; }

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override { EndRun(IDOK); }
  void OnCancel() override { EndRun(IDCANCEL); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  const char* GetIniFileName() const override { return "Dialogs\\SlideShowOptDlg.ini"; }

 private:
  void ShowMembers();
  void ReadMembers();
  void ApplyEnabling();
  void EnableChain(BOOL enable);
  void EndRun(int result);

  bool m_crossfade = false;
  bool m_keepProportions = true;
  int m_fadeMs = kDefaultFadeMs;
  int m_seconds = 0;
  bool m_loop = false;
  int m_transitionId = 0;
  bool m_singleFile = true;
  CSlideshowParameter* m_parameters = nullptr;
  Record* m_record = nullptr;
  CWnd* m_disabled = nullptr;
  std::vector<Transition> m_transitions;
  bool m_running = false;
  bool m_ended = false;
  int m_result = IDCANCEL;
};
