/*
 * Extends the files burn dialog with song conversion and an autostart player. Each override calls
 * its base method and then handles the added state, so a click still runs as read controls, adjust
 * members, show controls. The base handlers call these overrides virtually, which lets the shared
 * radio buttons carry the added choices along. On burning, the added choices replace the neutral
 * values the base has put into the settings.
 */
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

using Item = CRomTrackFilesBurnDlg::NamedControl;

// The choices of this dialog the next one of the run starts with.
struct KeptChoices {
  BOOL addJukebox = FALSE;
  // 1 converts all songs, 0 only those that need it.
  int convertChoice = 0;
};
KeptChoices g_kept;

// Beside the controls both burn dialogs have: the songs' conversion and the
// autostart disc.
const Item kItems[] = {
    {CRomTrackFilesBurnDlg::kHdSubdirs, "IDC_HD_SUBDIRS"},
    {CRomTrackFilesBurnDlg::kContentSubdirs, "IDC_CONTENT_SUBDIRS"},
    {5841, "IDC_STC_TXT9"},
    {CRomTrackBurnDlg::kConvertNecessary, "IDC_CONVERT_NESSESARY"},
    {CRomTrackBurnDlg::kConvertAll, "IDC_CONVERT_ALL"},
    {5842, "IDC_STC_TXT10"},
    {CRomTrackBurnDlg::kFormatText, "IDC_LBL_RIPFORMAT"},
    {CRomTrackBurnDlg::kEncoderDetails, "IDC_ENCODER_DETAILS"},
    {CRomTrackBurnDlg::kAddJukebox, "IDC_ADD_JUKEBOX"},
};

// The bit rate the songs are converted with until the user changes it.
constexpr DWORD kDefaultBitRate = 192000;

}  // namespace

// Only the first list is looked at, and only if it is a playlist with file info of its own. An
// empty title falls back to the album; without a playlist the disc name is left alone.
CRomTrackBurnDlg::CRomTrackBurnDlg(TAryOfBurnArrays& lists, BOOL dvd, CWnd* parent, CBurnSupport* support)
    : CRomTrackFilesBurnDlg(lists, dvd, parent, support, kPlaylistTemplateId),
      m_target(std::make_unique<CEncFileInfo>()) {
  SetHelpName("Burning_Files");
  // A play list's disc is named by its own file's tags.
  IBurnFilesIface* first = lists.empty() ? nullptr : lists.front();
  if (const CFileInfo* own = first && first->IsPlaylist() ? first->GetOwnFileInfo() : nullptr)
    SetDiscName(own->GetTitle().IsEmpty() ? own->GetAlbum() : own->GetTitle());
}

CRomTrackBurnDlg::~CRomTrackBurnDlg() = default;

// Both layers keep their own record, so both are cleared.
void CRomTrackBurnDlg::ResetKeptChoices() {
  g_kept = KeptChoices();
  CRomTrackFilesBurnDlg::ResetKeptChoices();
}

BOOL CRomTrackBurnDlg::IsJukeboxAvailable() { return CBurnProject::IsJukeboxInstalled(nullptr); }

void CRomTrackBurnDlg::RegisterControls() { RegisterTemplateControls(kItems, std::size(kItems)); }

BOOL CRomTrackBurnDlg::OnInitDialog() {
  const BOOL result = CRomTrackFilesBurnDlg::OnInitDialog();
  // The base may have ended the dialog already, for instance when no recorder could be loaded;
  // then nothing more is set up.
  if (!HasBinding() || !GetSafeHwnd()) return result;
  // The songs' settings are those last used for a disc.
  CEncsSetProc::Get().m_context = CEncsSetProc::kBurn;
  InitEncoderSettings(kEncoderWave, &m_encoderSettings, false);
  SetEncoderBitRate(kDefaultBitRate, &m_encoderSettings);
  // Comes after the type and bit rate are set, as the text is built from both.
  UpdateFormatText();
  // The base has already restored the kept tick while m_jukeboxShown was still true, so the tick
  // is cleared here along with hiding the box.
  if (!IsJukeboxAvailable()) {
    m_jukeboxShown = false;
    m_addJukebox = FALSE;
    if (CWnd* jukebox = GetDlgItem(kAddJukebox)) jukebox->ShowWindow(SW_HIDE);
  }
  // The base drew the controls before the format text existed, so they are drawn again.
  ShowControls();
  return result;
}

void CRomTrackBurnDlg::KeepChoices(bool store) {
  CRomTrackFilesBurnDlg::KeepChoices(store);
  if (store) {
    g_kept.addJukebox = m_addJukebox;
    g_kept.convertChoice = m_convertChoice;
  } else {
    // A kept tick counts only where the box is shown.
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

// The base handler reads the boxes again, so the player's tick can be dropped only after it; the
// second ShowControls makes that visible.
void CRomTrackBurnDlg::OnShortNames() {
  CRomTrackFilesBurnDlg::OnShortNames();
  // The player needs the long names of its play list.
  m_addJukebox = FALSE;
  ShowControls();
}

// The reverse of OnShortNames: ticking the player switches 8+3 names (1) back to long ones (0).
// Unticking it leaves the name form as it is.
void CRomTrackBurnDlg::OnJukebox() {
  ReadControls();
  if (m_addJukebox && m_nameForm == 1) m_nameForm = 0;
  ShowControls();
}

// The dialog edits m_encoderSettings in place; the format text is rebuilt only when it returns 1.
void CRomTrackBurnDlg::OnEncoderDetails() {
  static const DWORD kMask = CEncTypeRestriction::kProgramMask;
  CEncTypeRestriction restriction(&kMask, nullptr);
  int layout[2] = {1, 0};
  if (RunEncoderOptionsDialog(&m_encoderSettings, m_target.get(), &restriction, 0, "Convert", GetSafeHwnd(),
                              layout) == 1)
    UpdateFormatText();
  ShowControls();
}

// A rate of 192000 is shown as "192 kBit"; the division drops any remainder.
void CRomTrackBurnDlg::UpdateFormatText() {
  CString name;
  GetEncoderDisplayName(name, m_encoderSettings.type);
  m_formatText.Format("%s - %d kBit", name.GetString(),
                      static_cast<int>(GetEncoderBitRate(&m_encoderSettings) / 1000));
}

// The base must run first: it sets these fields to their neutral values and would otherwise wipe
// the choices made here.
void CRomTrackBurnDlg::FillSettings(TBurnSettings& settings, int speed) {
  CRomTrackFilesBurnDlg::FillSettings(settings, speed);
  settings.addJukebox = m_addJukebox ? 1 : 0;
  settings.convertAll = m_convertChoice != 0 ? 1 : 0;
  settings.burnSideFiles = 1;
  settings.recordTargetNames = 0;
  settings.encoderSettings = m_encoderSettings;
  // The settings only borrow this pointer. The dialog owns the target, so the settings must not be
  // used after the dialog is gone.
  settings.conversionTarget = m_target.get();
}

// Handles the two added buttons; other messages, 8+3 clicks among them, go to the base, which
// comes back through the virtual handlers.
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
