#pragma once
// "Video effects": the real-time effect each of a clip's eight sample
// buttons triggers, a master effect, how the effects follow the trigger
// dynamics and two rendering options. Edits the slot's clip settings in
// place; Cancel gives back the effects and the "Disable effects" state.

#include <string>
#include <vector>

#include "effects/core/CEffectBlock.h"
#include "effects/core/CEffectMask.h"
#include "ui/controls/CDDBButton.h"
#include "ui/dialogs/CTessoDlg.h"

class CVideoEffectDialog : public CTessoDlg {
 public:
  static constexpr UINT kTemplateId = 706;
  enum : int {
    kRangeCombo = 1477,  // 1477-1484
    kMasterCombo = 1485,
    kRangeParams = 1823,  // 1823-1830
    kMasterParams = 1831,
    kDisableEffects = 1791,
    kNoDynamics = 4198,
    kDynamics = 4197,
    kDynamicsByEffect = 4202,
    kDynamicsButton = 4486,  // 4486-4493
    kKeepVideoMemory = 1766,
    kPrecalculate = 4386,
    kSelected = 4394,
    kNumberLabel = 4428,  // 4428-4435
  };
  struct Preset {
    int32_t values[4];
    UINT bitmap;
  };
  static const Preset kPresets[5];
  static constexpr UINT kDisabledBitmap = 18032;
  struct Entry {
    std::string name;
    CEffectMask mask;
  };

  CVideoEffectDialog(CEffectBlock* settings, const char* exclude, CWnd* parent);

  BOOL OnInitDialog() override;
  void OnCancel() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* message) override;

  const std::vector<Entry>& GetEffectList() const { return m_effects; }
  size_t GetOfferedCount() const { return m_offered; }
  // The preset the four values match, 0 when none does.
  static int MatchPreset(const int32_t* values);
  // A click's next preset: after 4 comes 1, and 0 is never chosen.
  static int NextPreset(int preset) { return preset >= 4 ? 1 : preset + 1; }
  // The preset image a sample button shows now.
  UINT GetDynamicsImage(int k) const;
  // Keys the main window also gets while the dialog has the focus.
  static bool IsForwardedKey(WPARAM key);

 private:
  void BuildEffectList();
  // "UserDef" with the sample button's number (0 for the master) and the
  // list entry of that name; the list's size when it has none.
  static std::string UserName(int k);
  size_t UserEntry(int k) const;
  void SelectCombo(int k);
  void ShowDynamics();
  void OnDynamicsButton(int k);
  void EditParameters(int k);
  CEffectMask CurrentMask(int k) const;
  void StoreMask(int k, const CEffectMask& mask);
  int DynamicsField(int k) const { return 233 + k * 6; }

  CEffectBlock* m_settings;
  std::string m_exclude;
  CEffectMask m_savedRanges[8];
  CEffectMask m_savedMaster;
  int32_t m_savedOptions = 0;
  std::vector<Entry> m_effects;
  size_t m_offered = 0;
  UINT m_images[8] = {};
  CDDBButton m_dynamicsButtons[8];
};
