#pragma once
// The encoder settings dialog: encoder type and bit rate, the codec's own
// options, the destination folder, the file name and the conversion's
// options. It edits copies of the caller's settings record and target and
// writes them back only on OK.

#include "audio/convert/CEncFileInfo.h"
#include "audio/encoders/CEncTypeRestriction.h"
#include "audio/encoders/TEncoderSettings.h"
#include "ui/dialogs/CTessoDlg.h"

class CEncoderOptionsNew : public CTessoDlg {
 public:
  // Layouts by template id: the simplest (encoder and bit rate only, which
  // the recording form asks for) and the simple one are built here.
  static constexpr UINT kSimplest = 1087;
  static constexpr UINT kSimple = 24140;
  static constexpr UINT kExpert = 24139;
  enum : int {
    kTypeCombo = 4268, kBitRateCombo = 1832, kOptionsButton = 4269, kFileNameEdit = 1844,
    kDestinationEdit = 1835, kBrowseButton = 1836, kUseSubPath = 4999, kEnableFx = 4622, kAutoStart = 4623,
    kFormatLabel = 5858, kFileNameLabel = 5854, kToggleButton = 5011, kEncoderBox = 63996, kGoalBox = 5853,
  };

  CEncoderOptionsNew(TEncoderSettings* settings, CEncFileInfo* target, CEncRestriction* restriction, DWORD flags,
                     const char* section, CWnd* parent, UINT layout = kSimple);

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  UINT GetDialogId() const override { return m_layout; }
  const char* GetIniFileName() const override;
  // The names a skin's layout file places the controls by.
  void RegisterControls() override;

  // The working copies (tests read them before OK writes them back).
  const TEncoderSettings& GetWorkingSettings() const { return m_work; }

 private:
  void FillTypes();
  void FillBitRates();
  void OnTypeChosen();
  void OnBitRateChosen();
  // The working settings into the caller's record and the section.
  void StoreSettings();

  UINT m_layout;
  TEncoderSettings* m_settings;
  CEncFileInfo* m_target;
  TEncoderSettings m_work;
  CEncTypeRestriction m_ownRestriction;
  CEncRestriction* m_restriction;
  DWORD m_flags;
  CString m_section;
};

// Runs the dialog: 1 OK (settings and target written back), 2 Cancel,
// -1 when it cannot be shown. `layout`: in [0] the layout request (1 the
// simplest layout, else the simple one), out [1] whether a naming mode was
// chosen.
int RunEncoderOptionsDialog(TEncoderSettings* settings, CEncFileInfo* target, CEncRestriction* restriction,
                            DWORD flags, const char* section, HWND parent, int* layout);
