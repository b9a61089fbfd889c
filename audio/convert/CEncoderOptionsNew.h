#pragma once
// The encoder settings dialog: encoder type and bit rate, the codec's own
// options, the destination folder, the file name and the conversion's
// options; the expert layout adds the sub folder, the naming mask, the
// album and artist the outputs take, and the automatic mode. It edits
// copies of the caller's settings record and target and writes them back
// only on OK; a switch of layout keeps what was entered.

#include <memory>

#include "audio/convert/CEncFileInfo.h"
#include "audio/encoders/CEncTypeRestriction.h"
#include "audio/encoders/TEncoderSettings.h"
#include "platform/mfc/CFont.h"
#include "ui/dialogs/CTessoDlg.h"

class CEncoderOptionsNew : public CTessoDlg {
 public:
  // Layouts by template id: the simplest (encoder and bit rate only, which
  // the recording form asks for), the simple and the expert one.
  static constexpr UINT kSimplest = 1087;
  static constexpr UINT kSimple = 24140;
  static constexpr UINT kExpert = 24139;
  enum : int {
    kTypeCombo = 4268, kBitRateCombo = 1832, kOptionsButton = 4269, kFileNameEdit = 1844,
    kDestinationEdit = 1835, kBrowseButton = 1836, kUseSubPath = 4999, kEnableFx = 4622, kAutoStart = 4623,
    kFormatLabel = 5858, kFileNameLabel = 5854, kToggleButton = 5011, kEncoderBox = 63996, kGoalBox = 5853,
    kSubPathEdit = 4998, kMaskCombo = 1833, kAlbumEdit = 1862, kArtistEdit = 1860, kAutomatic = 4624,
    kMakePublic = 6313, kSubPathLabel = 5855, kMaskLabel = 5856, kTitleBox = 5857, kAlbumLabel = 5388,
    kArtistLabel = 5612,
  };

  CEncoderOptionsNew(TEncoderSettings* settings, CEncFileInfo* target, CEncRestriction* restriction, DWORD flags,
                     const char* section, CWnd* parent, UINT layout = kSimple);
  // The next layout after a switch, with everything the previous one held.
  CEncoderOptionsNew(const CEncoderOptionsNew& previous, UINT layout);

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  UINT GetDialogId() const override { return m_layout; }
  const char* GetIniFileName() const override;
  // The names a skin's layout file places the controls by.
  void RegisterControls() override;

  // The working copies (tests read them before OK writes them back).
  const TEncoderSettings& GetWorkingSettings() const { return m_work; }
  const CEncFileInfo& GetWorkingTarget() const { return *m_workTarget; }
  bool WasMaskChosen() const { return m_maskChosen; }
  bool IsAutomatic() const { return m_automatic; }

  // The label of a naming mode (0 to 7); empty for another one.
  static CString NamingModeText(int mode);

 private:
  void FillTypes();
  void FillBitRates();
  void FillMaskList();
  void OnTypeChosen();
  void OnBitRateChosen();
  void OnMaskChosen();
  void OnAutomatic();
  void OnFileNameEdited();
  void ProposeSubFolder();
  void UpdateDefaultFileName();
  // The controls into the working target, or it into them.
  void SaveTarget();
  void LoadTarget();
  // The working settings into the caller's record and the section.
  void StoreSettings();

  CWnd* m_parent;
  UINT m_layout;
  TEncoderSettings* m_settings;
  CEncFileInfo* m_target;
  TEncoderSettings m_work;
  std::unique_ptr<CEncFileInfo> m_workTarget;
  CEncTypeRestriction m_ownRestriction;
  CEncRestriction* m_restriction;
  DWORD m_flags;
  CString m_section;
  // The Options button's own face, made with the window.
  CFont m_optionsFont;
  bool m_maskChosen = false;
  bool m_automatic = false;
  bool m_folderEdited = false;
  bool m_loading = false;
};

// Runs the dialog: 1 OK (settings and target written back), 2 Cancel,
// -1 when it cannot be shown. `layout`: in [0] the layout request (1 the
// simplest layout, 0 the remembered one, "ENCODE"/"LastDlgMode"), out [1]
// set when a naming mode was chosen. The layout button switches between
// the simple and the expert layout and is remembered.
int RunEncoderOptionsDialog(TEncoderSettings* settings, CEncFileInfo* target, CEncRestriction* restriction,
                            DWORD flags, const char* section, HWND parent, int* layout);
