#pragma once
// What a host passes to create an assistant panel. `apply` says which parts
// of the record are used.

#include "skin/core/assistant/CRV_AssistantOptions.h"

class CWnd;

// Apply bits.
constexpr int RVASSIST_APPLY_CREATE = 0x1;
constexpr int RVASSIST_APPLY_FLAGS_TOPICS = 0x2;
constexpr int RVASSIST_APPLY_COLORS = 0x4;
constexpr int RVASSIST_APPLY_MARGINS = 0x8;
constexpr int RVASSIST_APPLY_BUTTONS = 0x10;

struct CRV_AssistantCreateInfo {
  int apply = 0;
  RECT rect{0, 0, 0, 0};  // in the parent's client coordinates
  CWnd* parent = nullptr;
  int show = 0;
  int style = 0;
  int exStyle = 0;
  int optionFlags = 0;
  int topicCount = 0;
  COLORREF colors[CRV_AssistantOptions::kColors] = {0, 0, 0, 0, 0};
  RECT buttonMargins{0, 0, 0, 0};
  RECT contentMargins{0, 0, 0, 0};
  const CRV_UniButtonSetupRecord* setupRecord = nullptr;        // copied
  const CRV_UniButtonIniDescription* iniDescription = nullptr;  // copied
};
