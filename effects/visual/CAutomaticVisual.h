#pragma once
// Runs through a fixed list of visual presets, each shown for its duration,
// and asks the visual group for the current preset's visualisers. A manual
// step (next or previous) stops the timed stepping until the list comes
// round to its first preset again; three idle frames restart it.

#include <atomic>
#include <cstdint>
#include <vector>

#include "effects/core/CEffectMask.h"
#include "effects/core/CVidEff.h"
#include "platform/base/CString.h"

class CAutomaticVisual : public CVidEff {
 public:
  struct Preset {
    CEffectMask selection;
    int32_t duration;  // ms
    CString name;
  };

  explicit CAutomaticVisual(const CVidEffDescriptor& descriptor);
  ~CAutomaticVisual() override;
  void Process(BYTE* frame, int size, int width, int height, int contextId, CVidParam* analysis) override;

  void AddPreset(const char* name, const CEffectMask& selection, int32_t duration);
  void Restart();
  void RequestForward();
  void RequestBack();

  const std::vector<Preset>& GetPresets() const { return m_presets; }
  // -1 before the first frame.
  int GetCurrentPreset() const { return m_current; }
  bool IsEnabled() const { return m_enabled != 0; }

  static CAutomaticVisual* GetCurrent();
  static void SetCurrent(CAutomaticVisual* automatic);

 private:
  void Show(int preset, uint32_t now);

  // Pending steps: 1 forward, 2 back, kRestart from the first preset.
  static constexpr int32_t kRestart = 3;
  uint32_t m_nextSwitch = 0;
  // The steps come from the thread that plays the song's notes.
  std::atomic<int32_t> m_enabled{1};
  std::vector<Preset> m_presets;
  int m_current = -1;
  std::atomic<int32_t> m_pending{0};
};
