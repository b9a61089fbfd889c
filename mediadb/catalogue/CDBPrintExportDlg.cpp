/*
 * Turns the state of the controls into a PrintExportChoices and hands it to the job queue whenever
 * a choice changes. The jobs get the window's handle, and their progress and completion messages
 * arrive in WindowProc. Only the completion of the current job sets m_documentPath, which preview,
 * print and save then use. Build reads the controls through UpdateData, so code that changes a
 * control or a member has to bring both into line before it calls Build.
 */
#include "mediadb/catalogue/CDBPrintExportDlg.h"

#include <cstring>
#include <string>
#include <utility>

#include "mediadb/catalogue/CDBPrintResult.h"
#include "mediadb/catalogue/ListingColumns.h"
#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"
#include "platform/files/ReplacingFile.h"
#include "platform/files/ShellExecute.h"
#include "platform/kernel/Errors.h"
#include "platform/mfc/DataExchange.h"
#include "platform/user/CommonControls.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "ui/folders/ChooseFolder.h"
#include "ui/info/InfoMessageBox.h"

namespace {

using lumira::user::ResourceTable;
using D = CDBPrintExportDlg;

constexpr int kDBPrintExportJobPriority = 10;
// Limits for the spin arrows only; a typed size passes from kMinFontSize to kMaxFontSize, 10 to
// 250.
constexpr int kSpinMin = 50;
constexpr int kSpinMax = 200;
constexpr int kTitleLimit = 127;

// Indexed by m_source, so the order must be that of the radio buttons. The user-defined source, 3,
// has no entry and takes its title from the search.
const char* const kSourceTitles[] = {"Audio", "Photos", "Videos"};
constexpr int kUserDefinedSource = 3;
constexpr char kNoMatchText[] = "The search could not find any matching database entries.";

// A file name from the listing's title, without the characters a file name
// cannot hold.
CString DocumentFileName(const CString& title) {
  // Each forbidden character becomes an underscore: "Rock: 90/91" gives "Rock_ 90_91.html". An
  // empty title gives "Listing.html".
  std::string name;
  for (const char* c = title.GetString(); *c; ++c) name += strchr("\\/:*?\"<>|", *c) ? '_' : *c;
  if (name.empty()) name = "Listing";
  return CString((name + ".html").c_str());
}

}  // namespace

CDBPrintExportDlg::CDBPrintExportDlg(CWnd* parent) : CRVTessoDialog(kTemplateId, parent) {
  SetHelpName("DB_ExportPrint");
}

CDBPrintExportDlg::~CDBPrintExportDlg() = default;

void CDBPrintExportDlg::RegisterControls() {
  const struct {
    const char* name;
    int id;
  } controls[] = {
      {"IDC_STATIC2", kIntroId},      {"IDOK", IDOK},
      {"IDCANCEL", IDCANCEL},         {"IDC_PREVIEW", kPreviewId},
      {"IDC_STC_LINE1", 5424},        {"IDC_STATIC3", 5318},
      {"IDC_RADIO1", kAudioId},       {"IDC_RADIO2", kPhotoId},
      {"IDC_RADIO3", kVideoId},       {"IDC_RADIO4", kUserDefinedId},
      {"IDC_STATIC4", kSearchTextId}, {"IDC_STC_LINE2", 5423},
      {"IDC_STATIC6", 5944},          {"IDC_DROPDOWN", kArrangementId},
      {"IDC_STC_LINE3", 5871},        {"IDC_STATIC7", 5945},
      {"IDC_RADIO5", kNoFilesId},     {"IDC_RADIO6", kShowFilesId},
      {"IDC_COLUMN", kColumnsId},     {"IDC_STC_LINE4", 5872},
      {"IDC_EXPLORER", 1022},         {"IDC_PRINT", kPrintId},
      {"IDC_STATIC8", 5946},          {"IDC_EDIT1", kFontSizeId},
      {"IDC_SPIN1", kSpinId},         {"IDC_PROGRESS1", kProgressId},
      {"IDC_STATIC9", 5947},          {"IDC_INFO_ICON", kInfoIconId},
  };
  for (const auto& control : controls) RegisterControl(control.name, control.id, nullptr, nullptr);
}

void CDBPrintExportDlg::DoDataExchange(CDataExchange* dx) {
  CRVTessoDialog::DoDataExchange(dx);
  // The value is the button's place in its group, not its id: the ids 5247, 5248, 4199 and 5249
  // stand for 0 to 3.
  DDX_Radio(dx, kAudioId, m_source);
  DDX_Radio(dx, kNoFilesId, m_format);
  DDX_Text(dx, kSearchTextId, m_searchText);
  // Last, so that a size out of range is still taken after the message.
  DDX_Text(dx, kFontSizeId, m_fontSize);
  DDV_MinMaxInt(dx, m_fontSize, kMinFontSize, kMaxFontSize);
}

BOOL CDBPrintExportDlg::OnInitDialog() {
  CRVTessoDialog::OnInitDialog();
  // Created here and not in the constructor because the jobs need the window handle, which does
  // not exist earlier.
  m_jobs = std::make_unique<CDBPrintExportJobs>(m_hWnd);
  m_meter = GetPeakMeterCtrl(kProgressId);
  if (!m_meter) {
    tagsRVPMInit init;
    init.options = RVPM_OPT_SUBCLASS | RVPM_OPT_INIT;
    init.flags = RVP_HORIZONTAL;
    init.fullScale = kRange;
    if (m_progress.Init(this, kProgressId, &init)) m_meter = &m_progress;
  }
  if (m_meter) m_meter->SetMaximum(kRange);
  if (HICON information = ::LoadIcon(nullptr, IDI_INFORMATION))
    SendDlgItemMessage(kInfoIconId, STM_SETICON, reinterpret_cast<WPARAM>(information), 0);
  FillColumns();
  FillArrangements();
  // Without the search page there is no user source to choose.
  if (CWnd* user = GetDlgItem(kUserDefinedId); user && !GetUserDatabaseSearch()) user->EnableWindow(FALSE);
  // The message wants the maximum in the low word and the minimum in the high word.
  SendDlgItemMessage(kSpinId, UDM_SETRANGE, 0, MAKELPARAM(kSpinMax, kSpinMin));
  // Pairs of seconds held and step: an arrow held for three seconds moves the size by 20 at a
  // time.
  UDACCEL accelerations[] = {{1, 5}, {2, 10}, {3, 20}};
  SendDlgItemMessage(kSpinId, UDM_SETACCEL, 3, reinterpret_cast<LPARAM>(accelerations));
  UpdateData(FALSE);
  // Filling the controls above can send notifications that lead to Build, for example EN_CHANGE
  // from the font size. Build returns at once until this flag is set, so the first listing is
  // started by the call below.
  m_initialised = true;
  Build();
  if (!m_jobs->BackgroundStopped()) EndDialog(IDCANCEL);
  return TRUE;
}

void CDBPrintExportDlg::FillColumns() {
  for (const ListingColumn& column : ListingColumns()) {
    if (!column.available || !column.title || !*column.title) continue;
    CString title(column.title);
    if (title.GetLength() > kTitleLimit) title = title.Left(kTitleLimit);
    // The returned index says where the entry went, which need not be the end if the list sorts.
    // The column id travels as item data, so Build does not depend on the order or on a shortened
    // title.
    const LRESULT index = SendDlgItemMessage(kColumnsId, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(title.GetString()));
    if (index >= 0) SendDlgItemMessage(kColumnsId, LB_SETITEMDATA, static_cast<WPARAM>(index), column.id);
  }
}

void CDBPrintExportDlg::FillArrangements() {
  for (ListingArrangement arrangement :
       {ListingArrangement::ByFolder, ListingArrangement::ArtistAndAlbum, ListingArrangement::Album,
        ListingArrangement::Year, ListingArrangement::GenreArtistAndAlbum, ListingArrangement::Category}) {
    // As with the columns, the enum value is kept as item data and Build reads it from there, so
    // the texts can change freely.
    const LRESULT index =
        SendDlgItemMessage(kArrangementId, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ArrangementText(arrangement)));
    if (index >= 0)
      SendDlgItemMessage(kArrangementId, CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(arrangement));
  }
  SendDlgItemMessage(kArrangementId, CB_SETCURSEL, 0, 0);
}

void CDBPrintExportDlg::SetProgress(int value, bool visible) {
  // Kept apart from the meter, so GetProgress answers even when no meter could be set up.
  m_progressValue = value;
  if (m_meter) m_meter->SetLevel(static_cast<float>(value), true, 0, true);
  if (CWnd* bar = GetDlgItem(kProgressId)) bar->ShowWindow(visible ? SW_SHOW : SW_HIDE);
}

void CDBPrintExportDlg::Build() {
  if (!m_initialised || !m_jobs) return;
  // Progress messages are shown only while this is set; the completion of the current job clears
  // it.
  m_building = true;
  SetProgress(0, true);
  UpdateData(TRUE);
  // DDX_Radio gives -1 when no button is checked, and source 3 is usable only once
  // ChooseUserSearch has stored a condition. The range check also keeps m_source a valid index
  // into kSourceTitles below.
  if (m_source < 0 || m_source > kUserDefinedSource || (m_source == kUserDefinedSource && !m_userSearch.condition)) {
    m_source = 0;
    UpdateData(FALSE);
    return;
  }
  PrintExportChoices choices;
  choices.source = m_source;
  choices.searchCondition = m_userSearch.condition;
  choices.searchDescription = m_userSearch.text;
  const LRESULT selected = SendDlgItemMessage(kArrangementId, CB_GETCURSEL, 0, 0);
  if (selected >= 0)
    choices.arrangement = static_cast<ListingArrangement>(
        SendDlgItemMessage(kArrangementId, CB_GETITEMDATA, static_cast<WPARAM>(selected), 0));
  // 0 is the button for no files, 1 the one for showing them. The selected columns are collected
  // only for 1.
  choices.showFiles = m_format == 1;
  if (choices.showFiles) {
    const int count = static_cast<int>(SendDlgItemMessage(kColumnsId, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i)
      if (SendDlgItemMessage(kColumnsId, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0)
        choices.columns.push_back(static_cast<int>(SendDlgItemMessage(kColumnsId, LB_GETITEMDATA, i, 0)));
  }
  choices.fontSize = m_fontSize;
  // Choices that are refused leave the previous title in place.
  if (m_jobs->Build(choices))
    m_documentTitle = m_source == kUserDefinedSource ? m_userSearch.text : CString(kSourceTitles[m_source]);
}

void CDBPrintExportDlg::ChooseUserSearch() {
  // Takes over what the user has entered so far; otherwise UpdateData(FALSE) at the end would
  // overwrite it with old member values.
  UpdateData(TRUE);
  IUserDatabaseSearch* search = GetUserDatabaseSearch();
  UserDatabaseSearch chosen;
  // Without a search page, or when its run is abandoned, the source returns to "Audio" but the
  // search stored earlier is kept for the next attempt.
  if (!search || !search->Run(this, m_userSearch.search, chosen)) {
    m_source = 0;
  } else if (chosen.matches > 0) {
    // Swapped, not copied: the previous search and condition move into `chosen`, which ends with
    // this call.
    std::swap(m_userSearch.search, chosen.search);
    std::swap(m_userSearch.condition, chosen.condition);
    m_userSearch.text = chosen.text;
    m_userSearch.matches = chosen.matches;
    m_searchText = m_userSearch.text;
  } else {
    ShowMessage(CString(kNoMatchText));
    m_source = 0;
    m_userSearch.Clear();
    m_searchText = "";
  }
  UpdateData(FALSE);
  Build();
}

void CDBPrintExportDlg::ShowMessage(const CString& text) {
  InfoMessageBox(text, 0, MB_OK | MB_ICONINFORMATION, IDOK, this, nullptr);
}

void CDBPrintExportDlg::OpenDocument() {
  if (!m_documentPath.empty()) ShellExecute(m_hWnd, "open", m_documentPath.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void CDBPrintExportDlg::OnOK() {
  CString folder;
  // With no finished document or no folder chosen the dialog simply stays open, as it does after a
  // failed copy.
  if (m_documentPath.empty() || !ChooseFolder(this, "Save", nullptr, folder)) return;
  CString target = folder;
  // A root such as "D:\" already ends in a backslash, while "D:\Lists" needs one: with the title
  // "Audio" the target is "D:\Lists\Audio.html".
  if (target.GetLength() > 0 && target[target.GetLength() - 1] != '\\') target += '\\';
  target += DocumentFileName(m_documentTitle);
  // A failed copy leaves an older file of that name whole.
  if (!platform::CopyReplacing(platform::ToDrivePath(m_documentPath).c_str(), target)) return;
  EndDialog(IDOK);
}

// Returns true when the notification was dealt with here; for false, WindowProc passes the command
// on to the base class, which is also the way of OK and Cancel.
bool CDBPrintExportDlg::OnControlCommand(WORD id, WORD code) {
  switch (id) {
    case kUserDefinedId:
      if (code != BN_CLICKED) return false;
      ChooseUserSearch();
      return true;
    case kAudioId:
    case kPhotoId:
    case kVideoId:
    case kNoFilesId:
    case kShowFilesId:
      if (code != BN_CLICKED) return false;
      Build();
      return true;
    case kArrangementId:
      // Moving through the open list starts nothing; only an accepted entry does.
      if (code != CBN_SELENDOK) return false;
      Build();
      return true;
    case kFontSizeId:
      if (code != EN_CHANGE) return false;
      Build();
      return true;
    case kColumnsId:
      if (code != LBN_SELCHANGE) return false;
      // Choosing a column means listing the files.
      CheckRadioButton(kNoFilesId, kShowFilesId, kShowFilesId);
      // Has to follow the change of the radio button, since Build reads that button back as
      // m_format 1 and would otherwise leave out the columns.
      Build();
      return true;
    case kPreviewId:
    case kPrintId:
      if (code != BN_CLICKED) return false;
      // The desktop's browser shows the document and prints it from there.
      OpenDocument();
      return true;
    default:
      return false;
  }
}

LRESULT CDBPrintExportDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case CDBPrintResult::kProgressMessage:
      // A replaced job's late steps must not show the bar again once the
      // current document is complete.
      if (m_building) SetProgress(static_cast<int>(wParam), true);
      return 0;
    case CDBPrintResult::kCompleteMessage: {
      // The pointer is only compared at first. A message from a replaced job fails the comparison,
      // so its pointer is never followed.
      auto* job = reinterpret_cast<CDBPrintResult*>(lParam);
      // While the window closes the jobs are going (and dispatch messages
      // as they wait for the last one): no document is taken any more.
      if (job && m_jobs && job == m_jobs->GetCurrentJob()) {
        m_documentPath = job->GetFilePath();
        m_building = false;
        SetProgress(kRange, false);
        // The preview now shows what the choices ask for.
        const std::string title = m_documentTitle.GetString();
        OutputDebugString(("print export: the document of \"" + title + "\" is ready\n").c_str());
      }
      return 0;
    }
    case WM_COMMAND:
      if (OnControlCommand(LOWORD(wParam), HIWORD(wParam))) return 0;
      break;
    case WM_DESTROY:
      // The job being written is finished before the window goes.
      m_jobs.reset();
      break;
    default:
      break;
  }
  return CRVTessoDialog::WindowProc(message, wParam, lParam);
}
