/*
 * Runs the dialog in which the user picks an encoder, a bit rate and the output target, in one of
 * three layouts. It edits copies, m_work for the encoder and m_workTarget for the target, and OnOK
 * hands both back to the caller's objects. LoadTarget moves the target copy into the controls and
 * SaveTarget moves the controls back, so a handler that reloads the fields or leaves the dialog
 * saves first. Switching the layout ends one dialog and builds the next from its copies, in the
 * loop of RunEncoderOptionsDialog.
 */
#include "audio/convert/CEncoderOptionsNew.h"

#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

#include "audio/convert/ConversionSettings.h"
#include "audio/encoders/AudioEncoderFactory.h"
#include "audio/encoders/CEncsSetProc.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/text/ProgramText.h"
#include "foundation/usage/CCRMInt.h"
#include "foundation/usage/NamedUsageCounter.h"
#include "platform/files/FileApi.h"
#include "platform/files/SpecialFolders.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "ui/folders/ChooseFolder.h"

namespace {

// Holds what the dialog remembers for all callers, such as the last layout; encoder type and bit
// rate go under the caller's m_section instead.
constexpr char kEncodeSection[] = "ENCODE";
constexpr unsigned kExportCategory = 7;
// The order in which the types are offered.
constexpr DWORD kTypeOrder[] = {4, 7, 5, 6, 10, 3, 15, 16, 17, 8, 2, 9, 13, 1, 11, 18};

// Gives -1 when nothing is selected, as CB_GETCURSEL then answers CB_ERR. Callers check the sign
// before they use the value as a type, rate or mode.
LRESULT SelectedData(CWnd* dialog, int id) {
  const LRESULT at = dialog->SendDlgItemMessage(id, CB_GETCURSEL, 0, 0);
  return at < 0 ? -1 : dialog->SendDlgItemMessage(id, CB_GETITEMDATA, static_cast<WPARAM>(at), 0);
}

void SetCheck(CWnd* dialog, int id, bool on) {
  dialog->SendDlgItemMessage(id, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool GetCheck(CWnd* dialog, int id) { return dialog->SendDlgItemMessage(id, BM_GETCHECK, 0, 0) == BST_CHECKED; }

// A null or empty path counts as no folder without asking the file system.
bool IsFolder(const char* path) {
  const DWORD attributes = path && *path ? GetFileAttributes(path) : INVALID_FILE_ATTRIBUTES;
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

int Remembered(const char* key, int fallback) { return ReadConversionSetting(kEncodeSection, key, fallback); }

}  // namespace

// The row position is the naming mode, so rows can't be reordered, and FillMaskList counts on
// there being eight. Mode 3 gives the album title text; a mode outside 0 to 7 gives an empty
// string.
CString CEncoderOptionsNew::NamingModeText(int mode) {
  static const struct {
    UINT id;
    const char* text;
  } kModes[] = {{62337, "Original file name"},
                {62339, "New file name:"},
                {62334, "Track number – Title"},
                {62335, "Album title"},
                {62338, "Album-TrackNumber-TrackTitle"},
                {62336, "Artis-Album-TrackNumber-TrackTitle"},
                {62598, "TrackNumber-Artist-TrackTitle"},
                {62763, "Artist title"}};
  if (mode < 0 || mode >= static_cast<int>(std::size(kModes))) return CString();
  return ProgramText(kModes[mode].id, kModes[mode].text);
}

// Reads through settings and target at once, so neither may be null, and keeps both pointers for
// OnOK, so they must outlive the dialog. An unknown layout becomes kSimple; the test is written
// twice because the base class is constructed before m_layout has a value. Without a restriction
// the dialog uses its own, built on kProgramMask.
CEncoderOptionsNew::CEncoderOptionsNew(TEncoderSettings* settings, CEncFileInfo* target,
                                       CEncRestriction* restriction, DWORD flags, const char* section, CWnd* parent,
                                       UINT layout)
    : CTessoDlg(layout == kSimplest || layout == kExpert ? layout : kSimple, parent),
      m_parent(parent),
      m_layout(layout == kSimplest || layout == kExpert ? layout : kSimple),
      m_settings(settings),
      m_target(target),
      m_work(*settings),
      m_workTarget(target->CloneTarget()),
      m_ownRestriction(&CEncTypeRestriction::kProgramMask, nullptr),
      m_restriction(restriction ? restriction : &m_ownRestriction),
      m_flags(flags),
      m_section(section && *section ? section : "Convert") {
  SetHelpName("EncoderSettings");
}

// Builds the dialog for the other layout from the previous one's working copies, while m_settings
// and m_target still point at the caller's objects. If the previous dialog used its own
// restriction, this one must switch to its own too, because the previous dialog is destroyed right
// after this constructor and the pointer would dangle. Here kSimplest is not a choice: whatever
// isn't kExpert becomes kSimple.
CEncoderOptionsNew::CEncoderOptionsNew(const CEncoderOptionsNew& previous, UINT layout)
    : CTessoDlg(layout == kExpert ? kExpert : kSimple, previous.m_parent),
      m_parent(previous.m_parent),
      m_layout(layout == kExpert ? kExpert : kSimple),
      m_settings(previous.m_settings),
      m_target(previous.m_target),
      m_work(previous.m_work),
      m_workTarget(previous.m_workTarget->CloneTarget()),
      m_ownRestriction(&CEncTypeRestriction::kProgramMask, nullptr),
      m_restriction(previous.m_restriction == &previous.m_ownRestriction ? &m_ownRestriction : previous.m_restriction),
      m_flags(previous.m_flags),
      m_section(previous.m_section),
      m_maskChosen(previous.m_maskChosen),
      m_automatic(previous.m_automatic),
      m_folderEdited(previous.m_folderEdited) {
  SetHelpName("EncoderSettings");
}

const char* CEncoderOptionsNew::GetIniFileName() const {
  switch (m_layout) {
    case kSimplest:
      return "Dialogs\\EncoderOptsSimplest.ini";
    case kExpert:
      return "Dialogs\\EncoderOptsExpert.ini";
    default:
      return "Dialogs\\EncoderOptsSimple.ini";
  }
}

// The tables build on each other: kExpert registers all three, kSimple the last two and kSimplest
// only the common one. That is why other methods ask GetDlgItem before they touch a control that
// not every layout has.
void CEncoderOptionsNew::RegisterControls() {
  struct Name {
    const char* name;
    int id;
  };
  static const Name kExpertNames[] = {
      {"IDC_SUBPATH", kSubPathEdit},         {"IDC_FNAME_MASK", kMaskCombo},    {"IDC_ALBUM", kAlbumEdit},
      {"IDC_ARTIST", kArtistEdit},           {"IDC_AUTOSTART_FIRST", kAutoStart}, {"IDC_ENABLE_ONECLICK", kAutomatic},
      {"IDC_MAKE_PUBLIC", kMakePublic},      {"IDC_STC_SUBDIR", kSubPathLabel}, {"IDC_STC_MASK", kMaskLabel},
      {"IDC_STC_TITEL_BOX", kTitleBox},      {"IDC_STC_ALBUM", kAlbumLabel},    {"IDC_STC_ARTIST", kArtistLabel}};
  static const Name kSimpleNames[] = {{"IDC_PATH_DESTINATION", kDestinationEdit}, {"IDC_BROWSE", kBrowseButton},
                                      {"IDC_USE_SUBPATH", kUseSubPath},          {"IDC_ENABLE_FX", kEnableFx},
                                      {"IDC_STC_GOAL_BOX", kGoalBox},            {"IDC_STC_FILE_NAME", kFileNameLabel}};
  static const Name kCommonNames[] = {{"IDC_ENCODERTYPE_COMBO", kTypeCombo}, {"IDC_BITRATE_COMBO", kBitRateCombo},
                                      {"IDC_ENCODER_OPTIONS", kOptionsButton}, {"IDC_TOGGLE_EXPERT", kToggleButton},
                                      {"IDC_STC_ENC_BOX", kEncoderBox},        {"IDC_STC_FORMAT", kFormatLabel},
                                      {"IDC_DESTNAME_EDIT", kFileNameEdit},    {"IDOK", IDOK},
                                      {"IDCANCEL", IDCANCEL}};
  if (m_layout == kExpert)
    for (const Name& control : kExpertNames) RegisterControl(control.name, control.id, nullptr, nullptr);
  if (m_layout != kSimplest)
    for (const Name& control : kSimpleNames) RegisterControl(control.name, control.id, nullptr, nullptr);
  for (const Name& control : kCommonNames) RegisterControl(control.name, control.id, nullptr, nullptr);
}

BOOL CEncoderOptionsNew::OnInitDialog() {
  CTessoDlg::OnInitDialog();
  const auto show = [this](int id, bool on) {
    if (CWnd* item = GetDlgItem(id)) item->ShowWindow(on ? SW_SHOW : SW_HIDE);
  };
  // The caller's flag bits choose what is offered: 0x01 the auto start box, 0x02 the effects box,
  // 0x08 automatic mode and 0x10 browsing for and typing a destination. Bit 0x20 works the other
  // way round and hides the sub folder controls.
  show(kAutoStart, (m_flags & 0x01) != 0);
  show(kEnableFx, (m_flags & 0x02) != 0);
  show(kAutomatic, (m_flags & 0x08) != 0);
  show(kBrowseButton, (m_flags & 0x10) != 0);
  if (CWnd* folder = GetDlgItem(kDestinationEdit)) folder->EnableWindow((m_flags & 0x10) != 0);
  for (int id : {static_cast<int>(kUseSubPath), static_cast<int>(kSubPathEdit), static_cast<int>(kSubPathLabel)})
    show(id, (m_flags & 0x20) == 0);
  CConfigurationManager* configuration = GetConfigurationManager();
  // Shown in profile mode 1 only, so it stays hidden when there is no configuration manager.
  show(kMakePublic, configuration && configuration->GetProfileMode() == 1);
  if (m_layout == kSimplest) {
    // Only the format is chosen here; the target stays the caller's.
    for (int id : {static_cast<int>(kDestinationEdit), static_cast<int>(kBrowseButton), static_cast<int>(kUseSubPath),
                   static_cast<int>(kFileNameEdit), static_cast<int>(kToggleButton)})
      show(id, false);
  }
  // A caller that brings no encoder gets the one last stored for its section, or LAME at 192000
  // bits per second if none is stored. This has to come before FillTypes, which looks for
  // m_work.type in the list.
  if (m_work.type == kEncoderNone) {
    m_work.type = static_cast<DWORD>(ReadConversionSetting(m_section, "EncSet", static_cast<int>(kEncoderLame)));
    InitEncoderSettings(m_work.type, &m_work, false);
    SetEncoderBitRate(static_cast<DWORD>(ReadConversionSetting(m_section, "EncBitRate", 192000)), &m_work);
  }
  FillTypes();
  LoadTarget();
  FillMaskList();
  if (m_automatic) {
    m_automatic = false;
    SetCheck(this, kAutomatic, true);
    OnAutomatic();
  }
  ++NamedUsageCounter(kExportCategory, "ExportMusic");
  // FALSE tells the dialog manager that the focus is already set; with TRUE it would move the
  // focus to its own default control.
  if (CWnd* album = GetDlgItem(kAlbumEdit)) {
    album->SetFocus();
    return FALSE;
  }
  return TRUE;
}

void CEncoderOptionsNew::LoadTarget() {
  // Setting an edit's text sends EN_UPDATE and EN_CHANGE back to OnCommand before the call
  // returns. The flag lets the handlers there tell these changes from typing; without it a loaded
  // sub folder would count as edited by the user.
  m_loading = true;
  const CEncFileInfo& target = *m_workTarget;
  // The option bit says bypass while the box says enable, so it is inverted here and again in
  // SaveTarget.
  SetCheck(this, kEnableFx, !target.GetOption(CEncFileInfo::kBypassFx));
  SetCheck(this, kAutoStart, target.GetOption(CEncFileInfo::kAutoStartFirst));
  SetCheck(this, kMakePublic, target.GetOption(CEncFileInfo::kMakePublic));
  // The box is ticked only for a target that has a sub folder name and doesn't ignore it.
  const bool subFolder = !target.GetSubFolder().IsEmpty() && !target.GetOption(CEncFileInfo::kIgnoreSubFolder);
  SetCheck(this, kUseSubPath, subFolder);
  if (!m_automatic) {
    SetDlgItemText(kDestinationEdit, target.GetDestinationFolder());
    if (GetDlgItem(kSubPathEdit)) SetDlgItemText(kSubPathEdit, (m_flags & 0x20) ? "" : target.GetSubFolder().GetString());
    SetDlgItemText(kFileNameEdit, target.GetFileName());
    if (GetDlgItem(kAlbumEdit)) SetDlgItemText(kAlbumEdit, target.GetAlbum());
    if (GetDlgItem(kArtistEdit)) SetDlgItemText(kArtistEdit, target.GetArtist());
  }
  if (CWnd* sub = GetDlgItem(kSubPathEdit)) sub->EnableWindow(GetCheck(this, kUseSubPath));
  m_loading = false;
}

void CEncoderOptionsNew::SaveTarget() {
  CEncFileInfo& target = *m_workTarget;
  // An option the caller didn't offer keeps its bit in the target, as its hidden box is not read.
  if (m_flags & 0x01) target.SetOption(CEncFileInfo::kAutoStartFirst, GetCheck(this, kAutoStart));
  if (m_flags & 0x02) target.SetOption(CEncFileInfo::kBypassFx, !GetCheck(this, kEnableFx));
  if (GetDlgItem(kMakePublic)) target.SetOption(CEncFileInfo::kMakePublic, GetCheck(this, kMakePublic));
  // This layout hides the destination and the file name, so those fields of the target stay as
  // they were.
  if (m_layout == kSimplest) return;
  CString folder;
  GetDlgItemText(kDestinationEdit, folder);
  folder.Trim();
  // An emptied destination field leaves the previous destination in place.
  if (!folder.IsEmpty()) target.SetDestinationFolder(folder);
  // Clearing the box sets only this bit; the name in the edit is still stored below, so it isn't
  // lost when the box is ticked again. With flag 0x20 the bit is always set and the name is stored
  // empty.
  target.SetOption(CEncFileInfo::kIgnoreSubFolder, (m_flags & 0x20) || !GetCheck(this, kUseSubPath));
  // In automatic mode the edits show a placeholder, which must not end up as file name, album or
  // artist.
  if (m_automatic) return;
  if (GetDlgItem(kSubPathEdit)) {
    CString sub;
    GetDlgItemText(kSubPathEdit, sub);
    target.SetSubFolder((m_flags & 0x20) ? "" : sub.GetString());
  }
  CString name;
  GetDlgItemText(kFileNameEdit, name);
  target.SetFileName(name);
  if (GetDlgItem(kAlbumEdit)) {
    CString album, artist;
    GetDlgItemText(kAlbumEdit, album);
    GetDlgItemText(kArtistEdit, artist);
    target.SetAlbum(album);
    target.SetArtist(artist);
  }
  if (GetDlgItem(kMaskCombo)) {
    const LRESULT mode = SelectedData(this, kMaskCombo);
    // With no entry selected the outputs keep the original file name, mode 0.
    target.SetNamingMode(mode < 0 ? 0 : static_cast<int>(mode));
  }
}

void CEncoderOptionsNew::FillMaskList() {
  if (!GetDlgItem(kMaskCombo)) return;
  SendDlgItemMessage(kMaskCombo, CB_RESETCONTENT, 0, 0);
  GetDlgItem(kMaskCombo)->EnableWindow(!m_automatic);
  const int mode = m_workTarget->GetNamingMode();
  if (m_automatic) {
    const CString automatic = ProgramText(62177, "<automatic>");
    SendDlgItemMessage(kMaskCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(automatic.GetString()));
    // The single placeholder entry carries the real naming mode as its data, so SelectedData still
    // finds that mode while the list is disabled.
    SendDlgItemMessage(kMaskCombo, CB_SETITEMDATA, 0, static_cast<LPARAM>(mode));
    SendDlgItemMessage(kMaskCombo, CB_SETCURSEL, 0, 0);
    return;
  }
  for (int i = 0; i < 8; ++i) {
    const CString text = NamingModeText(i);
    const LRESULT at = SendDlgItemMessage(kMaskCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetString()));
    SendDlgItemMessage(kMaskCombo, CB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(i));
    if (i == mode) SendDlgItemMessage(kMaskCombo, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
  }
}

// Writes the name both to the target and to the edit so that the two agree. Mode 1 starts with the
// name the user last confirmed, or a default title; the other valid modes show their description
// in brackets, such as "(Album title)" for mode 3. A mode out of range empties the name.
void CEncoderOptionsNew::UpdateDefaultFileName() {
  const int mode = m_workTarget->GetNamingMode();
  CString name;
  if (m_automatic) {
    name = ProgramText(62378, "Variable assignment");
  } else if (mode == 1) {
    name = ReadConversionText(kEncodeSection, "LastUserFName", "");
    if (name.IsEmpty()) name = ProgramText(59486, "Title");
  } else if (mode >= 0 && mode <= 7) {
    name.Format("(%s)", NamingModeText(mode).GetString());
  }
  m_workTarget->SetFileName(name);
  SetDlgItemText(kFileNameEdit, name);
}

void CEncoderOptionsNew::OnMaskChosen() {
  // SaveTarget carries the chosen mode from the list to the target, where UpdateDefaultFileName
  // reads it, so the order matters. The old file name is saved along with it and replaced at once.
  SaveTarget();
  UpdateDefaultFileName();
  if (CWnd* name = GetDlgItem(kFileNameEdit)) {
    name->SetFocus();
    SendDlgItemMessage(kFileNameEdit, EM_SETSEL, 0, -1);
  }
  // RunEncoderOptionsDialog reports this to its caller in layout[1] when the dialog ends with OK.
  m_maskChosen = true;
}

void CEncoderOptionsNew::OnFileNameEdited() {
  // The modify flag stands for changes made by the user, so a name the program puts in doesn't
  // switch the mode to 1. OnMaskChosen needs this, as it sets the name without raising m_loading.
  if (!SendDlgItemMessage(kFileNameEdit, EM_GETMODIFY, 0, 0)) return;
  CString name;
  GetDlgItemText(kFileNameEdit, name);
  if (!name.IsEmpty()) {
    // A name typed by the user is the outputs' name.
    m_workTarget->SetNamingMode(1);
  } else {
    // An emptied name returns to the mode the caller came with, taken from m_target, and not to
    // one picked since. The default name is then written under m_loading, because this runs inside
    // the edit's own notification and would otherwise be entered again.
    m_workTarget->SetNamingMode(m_target->GetNamingMode());
    m_loading = true;
    UpdateDefaultFileName();
    m_loading = false;
    SendDlgItemMessage(kFileNameEdit, EM_SETSEL, 0, -1);
  }
  // Uses the mode as list position, which fits because FillMaskList adds modes 0 to 7 in order; a
  // sorted list would need a search by item data.
  if (GetDlgItem(kMaskCombo))
    SendDlgItemMessage(kMaskCombo, CB_SETCURSEL, static_cast<WPARAM>(m_workTarget->GetNamingMode()), 0);
}

void CEncoderOptionsNew::ProposeSubFolder() {
  // Once the user has changed the sub folder by hand, album and artist no longer overwrite it. The
  // flag is also passed on when the layout is switched.
  if (m_folderEdited || m_loading || !GetDlgItem(kSubPathEdit)) return;
  CString album, artist;
  GetDlgItemText(kAlbumEdit, album);
  GetDlgItemText(kArtistEdit, artist);
  album.Trim();
  artist.Trim();
  // Joins what is filled in: artist "Duo" and album "Live: 2" give "Duo - Live: 2", which the loop
  // below turns into "Duo - Live- 2". If one field is empty, the other stands alone without the
  // dash.
  CString folder = artist.IsEmpty() ? album : album.IsEmpty() ? artist : artist + " - " + album;
  if (folder.IsEmpty()) folder = ProgramText(12241, "New photo album");
  // One folder below the destination, whatever the tags hold.
  std::string text = folder.GetString();
  for (char& c : text)
    if (c == '\\' || c == '/' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|')
      c = '-';
  // 259 bytes and the terminating zero make up MAX_PATH.
  if (text.size() > 259) text.resize(259);
  // Without the flag the proposal itself would count as an edit and be the last one made.
  m_loading = true;
  SetDlgItemText(kSubPathEdit, text.c_str());
  m_loading = false;
}

void CEncoderOptionsNew::OnAutomatic() {
  const bool on = GetCheck(this, kAutomatic);
  // Both branches depend on order. Switching on must save the fields while m_automatic is still
  // false, since SaveTarget skips the names once it is true; switching off must clear it first,
  // since LoadTarget fills the edits only when it is false.
  if (on) {
    SaveTarget();
    m_automatic = true;
  } else {
    m_automatic = false;
    LoadTarget();
  }
  const CString automatic = ProgramText(62177, "<automatic>");
  for (int id : {static_cast<int>(kAlbumEdit), static_cast<int>(kArtistEdit), static_cast<int>(kSubPathEdit),
                 static_cast<int>(kFileNameEdit)}) {
    if (!GetDlgItem(id)) continue;
    SendDlgItemMessage(id, EM_SETREADONLY, on ? TRUE : FALSE, 0);
    // When switching off, LoadTarget has already put the real texts back, so only the read-only
    // state changes here.
    if (on) {
      m_loading = true;
      SetDlgItemText(id, automatic);
      m_loading = false;
    }
  }
  FillMaskList();
}

void CEncoderOptionsNew::FillTypes() {
  SendDlgItemMessage(kTypeCombo, CB_RESETCONTENT, 0, 0);
  LRESULT selected = -1;
  // The first pass looks for the current type among those the restriction accepts. If it isn't
  // there, the settings change to LAME and the second pass fills the list again to select it.
  for (int pass = 0; pass < 2 && selected < 0; ++pass) {
    SendDlgItemMessage(kTypeCombo, CB_RESETCONTENT, 0, 0);
    for (DWORD type : kTypeOrder) {
      if (!m_restriction->AcceptsKind(type)) continue;
      CString name;
      if (!GetEncoderDisplayName(name, type) || name.IsEmpty()) continue;
      const LRESULT at = SendDlgItemMessage(kTypeCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.GetString()));
      // Refused or nameless types leave no gap in the list, so a position says nothing about the
      // type. If only types 7 and 5 are accepted, they stand at 0 and 1, and the item data tells
      // which is which.
      SendDlgItemMessage(kTypeCombo, CB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(type));
      if (type == m_work.type) selected = at;
    }
    if (selected < 0 && pass == 0) {
      m_work.type = kEncoderLame;
      InitEncoderSettings(m_work.type, &m_work, false);
      SetEncoderBitRate(static_cast<DWORD>(ReadConversionSetting(m_section, "EncBitRate", 192000)), &m_work);
    }
  }
  if (selected >= 0) SendDlgItemMessage(kTypeCombo, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
  FillBitRates();
}

void CEncoderOptionsNew::FillBitRates() {
  SendDlgItemMessage(kBitRateCombo, CB_RESETCONTENT, 0, 0);
  const DWORD current = GetEncoderBitRate(&m_work);
  const int count = GetEncoderBitRateCount(m_work.type);
  int entries = 0;
  bool selected = false;
  for (int i = 0; i < count; ++i) {
    CString text;
    const DWORD rate = GetEncoderBitRateText(m_work.type, i, text);
    if (!m_restriction->Accepts(static_cast<float>(rate), m_work.type)) continue;
    // Rates are in bits per second, so 192000 without a text of its own appears as "192 kBit".
    if (text.IsEmpty()) text.Format("%d kBit", static_cast<int>(rate / 1000));
    const LRESULT at = SendDlgItemMessage(kBitRateCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetString()));
    SendDlgItemMessage(kBitRateCombo, CB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(rate));
    ++entries;
    if (rate == current) {
      SendDlgItemMessage(kBitRateCombo, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
      selected = true;
    }
  }
  // With one rate or none there is nothing to choose.
  if (CWnd* combo = GetDlgItem(kBitRateCombo)) combo->EnableWindow(entries > 1);
  // A rate the list does not offer gives way to the first that it does.
  if (!selected && entries > 0) {
    // For example, a current rate of 192000 with only 128000 and 160000 on offer, in that order,
    // becomes 128000. The settings are changed too, so that they match what the list shows.
    SendDlgItemMessage(kBitRateCombo, CB_SETCURSEL, 0, 0);
    SetEncoderBitRate(
        static_cast<DWORD>(SendDlgItemMessage(kBitRateCombo, CB_GETITEMDATA, 0, 0)), &m_work);
  }
  // The wave writer has no options of its own.
  if (CWnd* options = GetDlgItem(kOptionsButton)) {
    // This method runs again after each change of type, so the font is made once. It is a member
    // because the button uses the handle without owning it, and the font must last as long as the
    // button does.
    if (!m_optionsFont.GetSafeHandle()) {
      LOGFONT face = {};
      face.lfHeight = 14;
      face.lfWeight = FW_NORMAL;
      face.lfCharSet = DEFAULT_CHARSET;
      // The structure was zeroed and one byte is left out of the copy, so the name stays
      // terminated.
      std::strncpy(face.lfFaceName, "Sans Serif", LF_FACESIZE - 1);
      m_optionsFont.CreateFontIndirect(&face);
    }
    if (m_optionsFont.GetSafeHandle()) options->SetFont(static_cast<HFONT>(m_optionsFont.GetSafeHandle()));
    options->EnableWindow(m_work.type != kEncoderWave);
  }
}

void CEncoderOptionsNew::OnTypeChosen() {
  const LRESULT type = SelectedData(this, kTypeCombo);
  // Leaving on an unchanged type lets OnOK and the layout switch call this method without wiping
  // options already set for the current encoder.
  if (type <= 0 || static_cast<DWORD>(type) == m_work.type) return;
  const DWORD rate = GetEncoderBitRate(&m_work);
  // Starts from blank settings so that nothing of the previous type remains. Only the bit rate is
  // carried over, and FillBitRates then replaces it if the new type has rates to offer but not
  // this one.
  m_work = TEncoderSettings{};
  m_work.type = static_cast<DWORD>(type);
  InitEncoderSettings(m_work.type, &m_work, false);
  if (rate) SetEncoderBitRate(rate, &m_work);
  FillBitRates();
}

void CEncoderOptionsNew::OnBitRateChosen() {
  const LRESULT rate = SelectedData(this, kBitRateCombo);
  // No selection gives -1 and leaves the rate in m_work unchanged.
  if (rate > 0) SetEncoderBitRate(static_cast<DWORD>(rate), &m_work);
}

BOOL CEncoderOptionsNew::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(static_cast<DWORD>(wParam));
  const UINT code = HIWORD(static_cast<DWORD>(wParam));
  if (!GetDlgItem(id) && id != IDOK && id != IDCANCEL) return CTessoDlg::OnCommand(wParam, lParam);
  // Only a confirmed choice in one of the three lists reaches a case; everything else becomes -1
  // and goes on to the tests below.
  switch (code == CBN_SELENDOK && (id == kTypeCombo || id == kBitRateCombo || id == kMaskCombo) ? id : -1) {
    case kTypeCombo:
      SaveTarget();
      OnTypeChosen();
      return TRUE;
    case kBitRateCombo:
      OnBitRateChosen();
      return TRUE;
    case kMaskCombo:
      OnMaskChosen();
      return TRUE;
    default:
      break;
  }
  if (code == BN_CLICKED) {
    switch (id) {
      case kBrowseButton: {
        // LoadTarget refills the fields once a folder is chosen, so what was typed in them has to
        // be saved first.
        SaveTarget();
        CString folder;
        GetDlgItemText(kDestinationEdit, folder);
        if (!IsFolder(folder)) {
          // A destination that is gone gives way to the user's music folder.
          if (!IsFolder(m_workTarget->GetDestinationFolder())) {
            char music[MAX_PATH] = {};
            if (SHGetFolderPath(nullptr, CSIDL_MYMUSIC, nullptr, 0, music) == S_OK)
              m_workTarget->SetDestinationFolder(music);
          }
          folder = m_workTarget->GetDestinationFolder();
        }
        const CString title = ProgramText(33282, "Select a folder...");
        const CString freeSpace = ProgramText(33310, "Free hard disk space") + " %d MB";
        if (ChooseFolder(this, title, freeSpace, folder)) {
          m_workTarget->SetDestinationFolder(folder);
          LoadTarget();
        }
        return TRUE;
      }
      case kOptionsButton:
        ShowEncoderOptionsDialog(GetSafeHwnd(), &m_work);
        // The options dialog works on m_work directly and may have changed the bit rate, so the
        // list is brought in line.
        FillBitRates();
        return TRUE;
      case kToggleButton:
        // Brings the pending selections and fields into the working copies, as the next layout is
        // built from those and not from the controls.
        OnTypeChosen();
        OnBitRateChosen();
        SaveTarget();
        // The result is the id of the layout to show next, which RunEncoderOptionsDialog tells
        // apart from IDOK and IDCANCEL.
        EndDialog(static_cast<int>(m_layout == kSimple ? kExpert : kSimple));
        return TRUE;
      case kUseSubPath:
        // Stored at the click, so the choice is remembered even if the dialog is cancelled.
        WriteConversionSetting(kEncodeSection, "UseSubDir", GetCheck(this, kUseSubPath) ? 1 : 0);
        if (CWnd* sub = GetDlgItem(kSubPathEdit)) sub->EnableWindow(GetCheck(this, kUseSubPath));
        return TRUE;
      case kAutomatic:
        OnAutomatic();
        return TRUE;
      default:
        break;
    }
  }
  if ((id == kAlbumEdit || id == kArtistEdit) && code == EN_UPDATE && !m_automatic) {
    ProposeSubFolder();
    return TRUE;
  }
  if (id == kFileNameEdit && code == EN_UPDATE && !m_automatic && !m_loading) {
    OnFileNameEdited();
    return TRUE;
  }
  if (id == kSubPathEdit && code == EN_CHANGE) {
    if (!m_loading) m_folderEdited = true;
    return TRUE;
  }
  if ((id == kAlbumEdit || id == kArtistEdit || id == kSubPathEdit || id == kFileNameEdit) && code == EN_SETFOCUS &&
      m_automatic) {
    // OnAutomatic reads the box, so it must be cleared first. Entering one of the placeholder
    // fields thus ends automatic mode and brings the saved texts back for editing.
    SetCheck(this, kAutomatic, false);
    OnAutomatic();
    return TRUE;
  }
  return CTessoDlg::OnCommand(wParam, lParam);
}

void CEncoderOptionsNew::OnOK() {
  // The type goes first: a new type resets m_work and refills the rate list, so the rate read next
  // is one that belongs to it.
  OnTypeChosen();
  OnBitRateChosen();
  SaveTarget();
  if (GetDlgItem(kMakePublic)) WriteConversionSetting(kEncodeSection, "MakeResultPublic", GetCheck(this, kMakePublic));
  m_target->AssignTarget(*m_workTarget);
  StoreSettings();
  // Only a name the user gave is kept for UpdateDefaultFileName to offer again; the bracketed
  // descriptions of the other modes are not.
  if (!m_automatic && m_workTarget->GetNamingMode() == 1)
    WriteConversionText(kEncodeSection, "LastUserFName", m_workTarget->GetFileName());
  CTessoDlg::OnOK();
}

void CEncoderOptionsNew::StoreSettings() {
  *m_settings = m_work;
  WriteConversionSetting(m_section, "EncSet", static_cast<int>(m_work.type));
  // A rate of 0 is not stored, so the section keeps its earlier value.
  if (const DWORD rate = GetEncoderBitRate(&m_work))
    WriteConversionSetting(m_section, "EncBitRate", static_cast<int>(rate));
}

// Returns 1 for OK, 2 for cancel and -1 for a null settings or target or a dialog that ended in
// another way. If layout is given, it must point to two ints: layout[0] equal to 1 asks for the
// simplest layout, and layout[1] is set to 1 if the user chose a naming mode and confirmed.
int RunEncoderOptionsDialog(TEncoderSettings* settings, CEncFileInfo* target, CEncRestriction* restriction,
                            DWORD flags, const char* section, HWND parent, int* layout) {
  if (!settings || !target) return -1;
  UINT chosen = CEncoderOptionsNew::kSimplest;
  if (!layout || layout[0] != 1) {
    const int remembered = Remembered("LastDlgMode", static_cast<int>(CEncoderOptionsNew::kSimple));
    // A stored 0 stands for the expert layout; it is written below after an OK in automatic mode,
    // whose box only that layout has. Other unknown values end up as kSimple in the constructor.
    chosen = remembered == 0 ? CEncoderOptionsNew::kExpert : static_cast<UINT>(remembered);
  }
  auto dialog =
      std::make_unique<CEncoderOptionsNew>(settings, target, restriction, flags, section, CWnd::FromHandle(parent), chosen);
  // A layout switch ends the dialog with the next layout's id; the next
  // one carries on with what was entered. Bounded: a user switches a few
  // times, a broken dialog not forever.
  INT_PTR result = -1;
  for (int switches = 0; switches < 100; ++switches) {
    result = dialog->DoModal();
    if (result != static_cast<INT_PTR>(CEncoderOptionsNew::kExpert) &&
        result != static_cast<INT_PTR>(CEncoderOptionsNew::kSimple))
      break;
    WriteConversionSetting(kEncodeSection, "LastDlgMode", static_cast<int>(result));
    // The new dialog is complete before the assignment destroys the old one, so it can copy from
    // it.
    dialog = std::make_unique<CEncoderOptionsNew>(*dialog, static_cast<UINT>(result));
    // If the loop runs out right after a switch, the function returns -1 and not a leftover layout
    // id.
    result = -1;
  }
  if (result == IDOK) {
    if (dialog->IsAutomatic()) WriteConversionSetting(kEncodeSection, "LastDlgMode", 0);
    if (layout && dialog->WasMaskChosen()) layout[1] = 1;
    return 1;
  }
  if (result == IDCANCEL) return 2;
  return -1;
}
