#pragma once
// The store of the last used settings of each encoder type, per usage
// context (conversion, device export, recording, disc burning), kept as
// binary values of the user settings file.

#include "platform/base/WinTypes.h"

struct TEncoderSettings;

class CEncsSetProc {
 public:
  static constexpr int kContexts = 4;
  static constexpr int kTypes = 19;
  enum : int { kRip = 0, kPortable = 1, kRecord = 2, kBurn = 3 };

  // The one store of the program.
  static CEncsSetProc& Get();

  bool LoadSettings(DWORD type, BYTE* area);
  bool SaveSettings(const TEncoderSettings* record);
  bool ForgetSettings(DWORD type);
  void MarkInUse(DWORD type);

  static const char* SectionOf(int context);

  // Set directly by the callers when they switch context.
  int m_context = kRip;
  bool m_reloadOnce = false;
  // The last chosen ACM codec and format of the codec dialog.
  int32_t m_acmCodec = -1;
  int32_t m_acmFormat = -1;

  // Back to the state of the program's start (tests).
  void Reset();

 private:
  bool ValidContext() const { return m_context >= 0 && m_context < kContexts; }
  bool m_loaded[kContexts][kTypes] = {};
  bool m_inUse[kContexts][kTypes] = {};
};
