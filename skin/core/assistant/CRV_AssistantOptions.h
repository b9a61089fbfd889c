#pragma once
// The settings every part of one assistant panel shares: option flags,
// background colours, margins, the button records its topics are made from
// and the motion constants. Hosts may change them at any time; parts read
// them again on every use.

#include <memory>
#include <string>

#include "skin/controls/button/CRV_UniButton.h"
#include "skin/core/templates/tagsRVBTemplate.h"

class CRV_AssistantWnd;

// Option flags.
constexpr int RVASSIST_ROW = 0x1;               // topics side by side instead of stacked
constexpr int RVASSIST_EXCLUSIVE = 0x2;         // opening one topic closes the others
constexpr int RVASSIST_ANIMATE_RESIZE = 0x4;
constexpr int RVASSIST_VEILS = 0x8;             // fading veils over content areas
constexpr int RVASSIST_INERTIA = 0x10;          // inertial sheet movement
constexpr int RVASSIST_ANIMATE_MOVE = 0x20;     // damped-spring topic moves
constexpr int RVASSIST_NO_SCROLLBARS = 0x40;
constexpr int RVASSIST_SKINNED_SCROLLBARS = 0x80;

class CRV_AssistantOptions {
 public:
  static constexpr int kColors = 5;
  static constexpr int kMargins = 2;
  static constexpr int kButtonRecords = 2;
  static constexpr int kIntParams = 3;
  static constexpr int kMotionParams = 7;

  CRV_AssistantOptions();
  ~CRV_AssistantOptions();
  CRV_AssistantOptions(const CRV_AssistantOptions&) = delete;
  CRV_AssistantOptions& operator=(const CRV_AssistantOptions&) = delete;

  CRV_AssistantWnd* GetAssistantWnd() const { return m_panel; }
  CRV_AssistantWnd* SetAssistantWnd(CRV_AssistantWnd* panel);

  int GetFlags() const { return m_flags; }
  // flags = (flags & ~remove) | add; the previous flags.
  int ModifyFlags(int add, int remove);

  // Indices outside the ranges read as 0 (an empty rectangle, no record)
  // and writes to them are ignored (answering 0 or false).
  COLORREF GetColor(int index) const;
  COLORREF SetColor(int index, COLORREF color);
  const RECT& GetMargins(int index) const;
  void SetMargins(int index, const RECT& margins);
  // Slot 0 holds a CRV_UniButtonSetupRecord, slot 1 a
  // CRV_UniButtonIniDescription; each is a private copy. Null frees the slot.
  const void* GetButtonRecord(int index) const;
  bool SetButtonRecord(int index, const void* record);
  int GetIntParam(int index) const;
  void SetIntParam(int index, int value);
  double GetMotionParam(int index) const;
  double SetMotionParam(int index, double value);

 private:
  // An ini description with its strings owned here.
  struct IniCopy {
    CRV_UniButtonIniDescription description;
    std::string section, key, defaultPrefix, text;
  };
  void CopyIniDescription(const CRV_UniButtonIniDescription& source);

  CRV_AssistantWnd* m_panel = nullptr;
  int m_flags = 0;
  COLORREF m_colors[kColors];
  RECT m_margins[kMargins];
  std::unique_ptr<CRV_UniButtonSetupRecord> m_setupRecord;
  std::unique_ptr<IniCopy> m_iniDescription;
  int m_intParams[kIntParams];
  double m_motionParams[kMotionParams];
};
