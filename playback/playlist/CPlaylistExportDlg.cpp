/*
 * Offers the export choices as buttons and keeps the clicked one in a stored setting. On opening,
 * the dialog hides buttons whose tool is absent, closes the gaps they leave and checks the stored
 * choice. After that OnCommand handles the clicks and passes what it does not know to the base
 * class. One table links button ids and stored numbers in both directions, so saving and showing
 * agree.
 */
#include "playback/playlist/CPlaylistExportDlg.h"

#include <algorithm>
#include <string>

#include "app/weblinks/WebLinks.h"
#include "foundation/text/ProgramText.h"
#include "platform/files/FileApi.h"
#include "platform/files/SpecialFolders.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "playback/playlist/IOnlineAlbumClient.h"
#include "ui/info/InfoMessageBox.h"

namespace {

using lumira::user::ResourceTable;

// Not owned: nothing here deletes it. It may be null, and both uses in the dialog then fall back
// to an empty string.
IOnlineAlbumClient* g_client = nullptr;

const struct {
  int id;
  // These numbers are what the setting stores, so renumbering them would change the meaning of
  // choices already saved. No button has 7; a stored 7 leaves all of them unchecked.
  int choice;
} kChoices[] = {
    {CPlaylistExportDlg::kConvertAll, 0}, {CPlaylistExportDlg::kToDesktop, 1}, {CPlaylistExportDlg::kToExe, 2},    {CPlaylistExportDlg::kToScreensaver, 3}, {CPlaylistExportDlg::kSendEmail, 4},
    {CPlaylistExportDlg::kToCalendar, 5}, {CPlaylistExportDlg::kToVideo, 6},   {CPlaylistExportDlg::kToMobile, 8}, {CPlaylistExportDlg::kZipFiles, 9},      {CPlaylistExportDlg::kZipEmail, 10},
    {CPlaylistExportDlg::kUpload, 11},
};
// The order within a column does not matter, as CompactColumn sorts by screen position. Buttons in
// neither column, such as kToVideo, are not moved or hidden here.
const std::vector<int> kCreative = {CPlaylistExportDlg::kToScreensaver, CPlaylistExportDlg::kToDesktop, CPlaylistExportDlg::kToCalendar, CPlaylistExportDlg::kToExe};
const std::vector<int> kForwarding = {CPlaylistExportDlg::kSendEmail, CPlaylistExportDlg::kToMobile, CPlaylistExportDlg::kZipFiles, CPlaylistExportDlg::kZipEmail};

bool PackagerPresent() {
  return ::GetFileAttributes(CPlaylistExportDlg::PackagerPath().c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

IOnlineAlbumClient* GetOnlineAlbumClient() { return g_client; }
void SetOnlineAlbumClient(IOnlineAlbumClient* client) { g_client = client; }

CPlaylistExportDlg::CPlaylistExportDlg(CWnd* parent) : CTessoDlg(kTemplateId, parent) {
  SetHelpName("PlaylistExport");
}

CRegInt& CPlaylistExportDlg::ExportType() {
  // Made on the first call and shared from then on, so the caller reads the same object the dialog
  // wrote.
  static CRegInt setting("Playlistexport", "ExportType", 0, 0);
  return setting;
}

std::string CPlaylistExportDlg::PackagerPath() {
  // The program folder is already in drive form.
  return platform::GetProgramFolder() + "\\packshow";
}

int CPlaylistExportDlg::ChoiceOfButton(int id) {
  for (const auto& c : kChoices)
    if (c.id == id) return c.choice;
  return -1;
}

void CPlaylistExportDlg::RegisterControls() {
  const struct {
    const char* name;
    int id;
  } controls[] = {
      {"IDC_STATIC_PICTURES", kPicturesGroup},
      {"IDC_STATIC_VIDEOS", kVideosGroup},
      {"IDC_STATIC_SPECIAL", kSpecialGroup},
      {"IDC_STATIC_CREATIVE", kCreativeTitle},
      {"IDC_STATIC_SEND", kSendTitle},
      {"IDC_STC_BOX1", kOnlineBox},
      {"IDC_STC_TXT1", kOnlineText},
      {"IDC_WLB_HELP_LINK", kExamplesButton},
      {"IDC_BTN_WLB_REGISTER", kRegisterButton},
      {"IDOK", IDOK},
      {"IDCANCEL", IDCANCEL},
      {"ID_HELP", kHelpButton},
      {"IDC_CONVERT_ALL_FILES", kConvertAll},
      {"IDC_RENDERMIX_TO_VIDEO", kToVideo},
      {"IDC_RENDERMIX_TO_SCREENSAFER", kToScreensaver},
      {"IDC_RENDERMIX_TO_DESKTOP", kToDesktop},
      {"IDC_RENDERMIX_TO_CALENDARDESKTOP", kToCalendar},
      {"IDC_RENDERMIX_TO_EXE", kToExe},
      {"IDC_SEND_TO_EMAIL", kSendEmail},
      {"IDC_EXPORT_TO_MOBILE_DEVICE", kToMobile},
      {"IDC_ZIP_FILES", kZipFiles},
      {"IDC_ZIP_EMAIL", kZipEmail},
      {"IDC_WLB_UPLOAD", kUpload},
  };
  for (const auto& c : controls) RegisterControl(c.name, c.id, nullptr, nullptr);
}

BOOL CPlaylistExportDlg::OnInitDialog() {
  const BOOL result = CTessoDlg::OnInitDialog();
  // The creative choices are made by the slideshow packager beside the
  // program; the desktop pictures are this system's desktop's business
  // and need nothing else.
  if (!PackagerPresent())
    for (int id : kCreative)
      if (CWnd* button = GetDlgItem(id)) button->ShowWindow(SW_HIDE);
  // Has to come after the hiding above, because the visible style decides which places are free.
  CompactColumn(kCreative);
  CompactColumn(kForwarding);
  // The style bit is tested because the dialog itself is not on screen yet during OnInitDialog;
  // IsWindowVisible would answer false for each button.
  bool anyShown = false;
  for (const auto* column : {&kCreative, &kForwarding})
    for (int id : *column)
      if (CWnd* button = GetDlgItem(id); button && (button->GetStyle() & WS_VISIBLE)) anyShown = true;
  // The titles go only when both columns are empty; one visible button in either keeps all three.
  if (!anyShown)
    for (int id : {kCreativeTitle, kSendTitle, kSpecialGroup})
      if (CWnd* control = GetDlgItem(id)) control->ShowWindow(SW_HIDE);
  std::string service = g_client ? g_client->GetServiceName() : std::string();
  SetDlgItemText(kOnlineBox, service.empty() ? ProgramText(kOnlineAlbumText, "Online Album") : CString(service.c_str()));
  ShowChoice();
  return result;
}

// With tops 10, 40, 70 and 100 and the first two hidden, the button at 70 moves to 10 and frees
// its own place; the one at 100 then takes 40. The visible buttons end at 10 and 40.
void CPlaylistExportDlg::CompactColumn(const std::vector<int>& ids) {
  struct Place {
    int id;
    RECT rect;
    bool visible;
  };
  std::vector<Place> places;
  for (int id : ids) {
    CWnd* button = GetDlgItem(id);
    if (!button) continue;
    RECT rect{};
    button->GetWindowRect(&rect);
    // GetWindowRect answers in screen coordinates, but MoveWindow places a child in its parent's
    // client coordinates.
    ScreenToClient(&rect);
    places.push_back({id, rect, (button->GetStyle() & WS_VISIBLE) != 0});
  }
  // Going from top to bottom ensures that the free places collected so far lie no lower than the
  // button being handled.
  std::sort(places.begin(), places.end(), [](const Place& a, const Place& b) { return a.rect.top < b.rect.top; });
  // Each visible button takes the first free place above it, in order.
  std::vector<RECT> free;
  for (const Place& place : places) {
    if (!place.visible) {
      free.push_back(place.rect);
      continue;
    }
    // Nothing hidden above this button, so it stays where it is.
    if (free.empty()) continue;
    const RECT target = free.front();
    free.erase(free.begin());
    // The place just left becomes available to the buttons further down.
    free.push_back(place.rect);
    std::sort(free.begin(), free.end(), [](const RECT& a, const RECT& b) { return a.top < b.top; });
    // Only the position comes from the free place; the button keeps its own width and height.
    GetDlgItem(place.id)->MoveWindow(target.left, target.top, place.rect.right - place.rect.left,
                                     place.rect.bottom - place.rect.top, TRUE);
  }
}

void CPlaylistExportDlg::ShowChoice() {
  const int stored = ExportType().GetValue();
  // Sets each button in the table, so the former choice loses its mark whether or not the buttons
  // form one radio group.
  for (const auto& c : kChoices) CheckDlgButton(c.id, c.choice == stored ? BST_CHECKED : BST_UNCHECKED);
}

BOOL CPlaylistExportDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(static_cast<DWORD>(wParam));
  // BN_CLICKED is 0, the same high word a menu command carries, so the id has to decide below.
  if (HIWORD(static_cast<DWORD>(wParam)) == BN_CLICKED) {
    // 0 is a real choice (kConvertAll), hence the test for >= 0; -1 means the id is no choice
    // button.
    if (const int choice = ChoiceOfButton(id); choice >= 0) {
      ExportType() = choice;
      ExportType().Save();
      // Reads the setting back, so it must follow the assignment.
      ShowChoice();
      return TRUE;
    }
    if (id == kRegisterButton) {
      RegisterForFree();
      return TRUE;
    }
    if (id == kExamplesButton) {
      ViewExamples();
      return TRUE;
    }
  }
  return CTessoDlg::OnCommand(wParam, lParam);
}

void CPlaylistExportDlg::RegisterForFree() {
  const std::string address = g_client ? g_client->GetSignUpAddress() : std::string();
  // The address comes from a server: only a web page is opened, never a
  // local file or another program's scheme.
  if (!address.empty() && IsOpenableWebAddress(address) && OpenWithDesktop(address)) return;
  // Reached when there is no address, when the check refuses it and when the desktop cannot open
  // it.
  InfoMessageBox(ProgramText(kNoSignUpText, "The selected service does not provide any resource for logging in online."),
                 0, MB_OK | MB_ICONERROR, -1, this, nullptr);
}

void CPlaylistExportDlg::ViewExamples() {
  const CString address = GetWebLinkUrl("WEB", "WLB_Demo", "", kWebLinkEverySource);
  // Without a usable address the click does nothing and shows no message.
  if (!address.IsEmpty() && IsOpenableWebAddress(address.GetString())) OpenWithDesktop(address.GetString());
}
