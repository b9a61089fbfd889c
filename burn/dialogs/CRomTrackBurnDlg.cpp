#include "burn/dialogs/CRomTrackBurnDlg.h"

#include <iterator>

#include "audio/convert/CEncFileInfo.h"
#include "audio/convert/CEncoderOptionsNew.h"
#include "audio/encoders/CEncTypeRestriction.h"
#include "audio/encoders/CEncsSetProc.h"
#include "burn/project/CBurnProject.h"
#include "files/arrays/IBurnFilesIface.h"
#include "files/model/CFileInfo.h"
#include "platform/user/Controls.h"

namespace {

using Item = CRomTrackFilesBurnDlg::TemplateControl;

// The choices of this dialog the next one of the run starts with.
struct KeptChoices {
  BOOL addJukebox = FALSE;
  int convertChoice = 0;
};
KeptChoices g_kept;

constexpr DWORD kRadio = BS_AUTORADIOBUTTON | WS_TABSTOP;
constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP;
const Item kItems[] = {
    {"Static", 0, 7, 9, 60, 10, 5830, "Burner:", "IDC_STC_TXT1"},
    {"ComboBox", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 72, 7, 184, 80, CRomTrackFilesBurnDlg::kRecorder, "",
     "IDC_RECORDER"},
    {"Static", 0, 7, 25, 60, 10, 5832, "Burning speed:", "IDC_STC_TXT2"},
    {"ComboBox", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 72, 23, 80, 80, CRomTrackFilesBurnDlg::kSpeed, "",
     "IDC_RECORD_SPEED"},
    {"Static", 0, 72, 39, 184, 10, CRomTrackFilesBurnDlg::kMediaInfo, "", "IDC_MEDIA_INFO"},
    {"Static", 0, 7, 55, 60, 10, 5834, "Create folder:", "IDC_STC_TXT3"},
    {"Button", kRadio | WS_GROUP, 72, 54, 50, 10, CRomTrackFilesBurnDlg::kNoSubdirs, "None", "IDC_NO_SUBDIRS"},
    {"Button", kRadio, 124, 54, 70, 10, CRomTrackFilesBurnDlg::kHdSubdirs, "Like hard disk", "IDC_HD_SUBDIRS"},
    {"Button", kRadio, 196, 54, 70, 10, CRomTrackFilesBurnDlg::kContentSubdirs, "Artist - Album",
     "IDC_CONTENT_SUBDIRS"},
    {"Static", 0, 7, 71, 68, 10, 5835, "File name settings:", "IDC_STC_TXT4"},
    {"Button", kRadio | WS_GROUP, 78, 70, 170, 10, CRomTrackFilesBurnDlg::kJoliet, "Long, descriptive filenames",
     "IDC_JOLIET"},
    {"Static", 0, 252, 71, 32, 10, 5839, "(Joliet)", "IDC_STC_TXT7"},
    {"Button", kRadio, 78, 82, 170, 10, CRomTrackFilesBurnDlg::kIso, "MP3 CD/DVD player compatible filenames (8+3)",
     "IDC_ISO"},
    {"Static", 0, 252, 83, 32, 10, 5840, "(ISO)", "IDC_STC_TXT8"},
    {"Static", 0, 7, 101, 60, 10, 5836, "Disc name:", "IDC_STC_TXT5"},
    {"Edit", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP, 72, 99, 120, 12, CRomTrackFilesBurnDlg::kDiscName,
     "", "IDC_PROJECTNAME_EDIT"},
    {"Static", 0, 7, 119, 90, 10, 5841, "Audio conversion settings", "IDC_STC_TXT9"},
    {"Button", kRadio | WS_GROUP, 72, 131, 200, 10, CRomTrackBurnDlg::kConvertNecessary,
     "Auto conversion only for CDs in the list", "IDC_CONVERT_NESSESARY"},
    {"Button", kRadio, 72, 143, 200, 10, CRomTrackBurnDlg::kConvertAll,
     "Convert all audio files in the list to the same format", "IDC_CONVERT_ALL"},
    {"Static", 0, 72, 157, 30, 10, 5842, "Format:", "IDC_STC_TXT10"},
    {"Static", 0, 104, 157, 120, 10, CRomTrackBurnDlg::kFormatText, "", "IDC_LBL_RIPFORMAT"},
    {"Button", WS_TABSTOP | WS_GROUP, 228, 155, 50, 14, CRomTrackBurnDlg::kEncoderDetails, "Change...",
     "IDC_ENCODER_DETAILS"},
    {"Static", 0, 7, 177, 64, 10, 5837, "Start burn process:", "IDC_STC_TXT6"},
    {"Button", kCheck, 72, 176, 184, 10, CRomTrackFilesBurnDlg::kSimulate, "Simulate first", "IDC_SIMULATE"},
    {"Button", kCheck, 72, 188, 184, 10, CRomTrackFilesBurnDlg::kFinalise, "Prepare disk for subsequent audio tracks",
     "IDC_FINALISE"},
    {"Button", kCheck, 72, 200, 210, 10, CRomTrackBurnDlg::kAddJukebox,
     "Create autostart CD and add Tavik Velinor as an autostart application", "IDC_ADD_JUKEBOX"},
    {"Button", BS_DEFPUSHBUTTON | WS_TABSTOP, 167, 218, 60, 14, IDOK, "Burn disc", "IDOK"},
    {"Button", WS_TABSTOP, 233, 218, 50, 14, IDCANCEL, "Close", "IDCANCEL"},
};

// The bit rate the songs are converted with until the user changes it.
constexpr DWORD kDefaultBitRate = 192000;

}  // namespace

CRomTrackBurnDlg::CRomTrackBurnDlg(TAryOfBurnArrays& lists, BOOL dvd, CWnd* parent, CBurnSupport* support)
    : CRomTrackFilesBurnDlg(lists, dvd, parent, support, kPlaylistTemplateId),
      m_target(std::make_unique<CEncFileInfo>()) {
  EnsureTemplate(kPlaylistTemplateId, "Burn disc...", 290, 240, kItems, std::size(kItems));
  SetHelpName("Burning_Files");
  // A play list's disc is named by its own file's tags.
  IBurnFilesIface* first = lists.empty() ? nullptr : lists.front();
  if (const CFileInfo* own = first && first->IsPlaylist() ? first->GetOwnFileInfo() : nullptr)
    SetDiscName(own->GetTitle().IsEmpty() ? own->GetAlbum() : own->GetTitle());
}

CRomTrackBurnDlg::~CRomTrackBurnDlg() = default;

void CRomTrackBurnDlg::ResetKeptChoices() {
  g_kept = KeptChoices();
  CRomTrackFilesBurnDlg::ResetKeptChoices();
}

BOOL CRomTrackBurnDlg::IsJukeboxAvailable() { return CBurnProject::IsJukeboxInstalled(nullptr); }

void CRomTrackBurnDlg::RegisterControls() { RegisterTemplateControls(kItems, std::size(kItems)); }

BOOL CRomTrackBurnDlg::OnInitDialog() {
  const BOOL result = CRomTrackFilesBurnDlg::OnInitDialog();
  if (!HasBinding() || !GetSafeHwnd()) return result;
  // The songs' settings are those last used for a disc.
  CEncsSetProc::Get().m_context = CEncsSetProc::kBurn;
  InitEncoderSettings(kEncoderWave, &m_encoderSettings, false);
  SetEncoderBitRate(kDefaultBitRate, &m_encoderSettings);
  UpdateFormatText();
  if (!IsJukeboxAvailable()) {
    m_jukeboxShown = false;
    m_addJukebox = FALSE;
    if (CWnd* jukebox = GetDlgItem(kAddJukebox)) jukebox->ShowWindow(SW_HIDE);
  }
  ShowControls();
  return result;
}

void CRomTrackBurnDlg::KeepChoices(bool store) {
  CRomTrackFilesBurnDlg::KeepChoices(store);
  if (store) {
    g_kept.addJukebox = m_addJukebox;
    g_kept.convertChoice = m_convertChoice;
  } else {
    m_addJukebox = m_jukeboxShown && g_kept.addJukebox;
    m_convertChoice = g_kept.convertChoice;
  }
}

void CRomTrackBurnDlg::ReadControls() {
  CRomTrackFilesBurnDlg::ReadControls();
  m_addJukebox = m_jukeboxShown && IsDlgButtonChecked(kAddJukebox) == BST_CHECKED;
  m_convertChoice = IsDlgButtonChecked(kConvertAll) == BST_CHECKED ? 1 : 0;
}

void CRomTrackBurnDlg::ShowControls() {
  CRomTrackFilesBurnDlg::ShowControls();
  CheckDlgButton(kAddJukebox, m_addJukebox ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kConvertNecessary, m_convertChoice == 1 ? BST_UNCHECKED : BST_CHECKED);
  CheckDlgButton(kConvertAll, m_convertChoice == 1 ? BST_CHECKED : BST_UNCHECKED);
  SetDlgItemText(kFormatText, m_formatText);
}

void CRomTrackBurnDlg::OnShortNames() {
  CRomTrackFilesBurnDlg::OnShortNames();
  // The player needs the long names of its play list.
  m_addJukebox = FALSE;
  ShowControls();
}

void CRomTrackBurnDlg::OnJukebox() {
  ReadControls();
  if (m_addJukebox && m_nameForm == 1) m_nameForm = 0;
  ShowControls();
}

void CRomTrackBurnDlg::OnEncoderDetails() {
  static const DWORD kMask = CEncTypeRestriction::kProgramMask;
  CEncTypeRestriction restriction(&kMask, nullptr);
  int layout[2] = {1, 0};
  if (RunEncoderOptionsDialog(&m_encoderSettings, m_target.get(), &restriction, 0, "Convert", GetSafeHwnd(),
                              layout) == 1)
    UpdateFormatText();
  ShowControls();
}

void CRomTrackBurnDlg::UpdateFormatText() {
  CString name;
  GetEncoderDisplayName(name, m_encoderSettings.type);
  m_formatText.Format("%s - %d kBit", name.GetString(),
                      static_cast<int>(GetEncoderBitRate(&m_encoderSettings) / 1000));
}

void CRomTrackBurnDlg::FillSettings(TBurnSettings& settings, int speed) {
  CRomTrackFilesBurnDlg::FillSettings(settings, speed);
  settings.addJukebox = m_addJukebox ? 1 : 0;
  settings.convertAll = m_convertChoice != 0 ? 1 : 0;
  settings.burnSideFiles = 1;
  settings.recordTargetNames = 0;
  settings.encoderSettings = m_encoderSettings;
  settings.conversionTarget = m_target.get();
}

LRESULT CRomTrackBurnDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    if (LOWORD(wParam) == kAddJukebox) {
      OnJukebox();
      return 0;
    }
    if (LOWORD(wParam) == kEncoderDetails) {
      OnEncoderDetails();
      return 0;
    }
  }
  return CRomTrackFilesBurnDlg::WindowProc(message, wParam, lParam);
}
