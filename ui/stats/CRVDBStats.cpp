#include "ui/stats/CRVDBStats.h"

#include "platform/user/Controls.h"
#include "platform/user/DialogTemplate.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "ui/dialogs/TemplateItem.h"
#include "ui/stats/SizeFormats.h"

namespace {

using lumira::user::DialogItemDescription;
using lumira::user::ResourceTable;

constexpr int64_t kBytesPerMB = 1048576;

DialogItemDescription Item(const char* className, DWORD style, short x, short y, short cx, short cy, int id,
                           const char* title) {
  return TemplateItem(className, WS_VISIBLE | style, x, y, cx, cy, id, title);
}

void EnsureTemplate() {
  auto& table = ResourceTable::Instance();
  if (table.Find(ResourceTable::Kind::Dialog, CRVDBStats::kTemplateId)) return;
  lumira::user::DialogDescription d;
  d.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  d.cx = 230, d.cy = 226;
  d.title = "Statistics";
  d.pointSize = 8;
  d.face = "MS Sans Serif";
  d.items = {
      Item("Static", SS_ICON, 7, 7, 21, 20, CRVDBStats::kInfoIconId, ""),
      Item("Static", SS_LEFT, 36, 12, 180, 8, CRVDBStats::kHeadingId, "Your database contains:"),
      Item("Static", SS_LEFT, 36, 30, 187, 80, CRVDBStats::kAudioId,
           "%i Audio files\n\n* Total size\t\t: %s \n* Total play length\t: %s\n* Genres\t\t\t: %i\n* Artists\t\t\t: "
           "%i\n* Albums\t\t: %i\n"),
      Item("Static", SS_LEFT, 36, 114, 187, 30, CRVDBStats::kPicturesId, "%i picture files\n\n* Total size\t\t: %s"),
      Item("Static", SS_LEFT, 36, 150, 187, 40, CRVDBStats::kVideoId,
           "%i Video files\n\n* Total size\t\t: %s\n* Total play length\t: %s"),
      Item("Button", BS_DEFPUSHBUTTON | WS_TABSTOP, 90, 205, 50, 14, IDOK, "OK"),
  };
  table.Register(ResourceTable::Kind::Dialog, CRVDBStats::kTemplateId, d.Build());
}

// The control's own text is the format of what it shows.
template <typename... Args>
void FormatItem(CWnd& dialog, int id, const Args&... args) {
  CString format, text;
  dialog.GetDlgItemText(id, format);
  text.Format(format.GetString(), args...);
  dialog.SetDlgItemText(id, text);
}

}  // namespace

CRVDBStats::CRVDBStats(const DatabaseStatistics& statistics, CWnd* parent)
    : CRVTessoDialog(kTemplateId, parent), m_statistics(statistics) {
  EnsureTemplate();
  EnableDialogHelp(true);
  SetHelpName("DB_Statistics");
}

void CRVDBStats::RegisterControls() {
  RegisterControl("IDOK", IDOK, nullptr, nullptr);
  RegisterControl("IDC_INFO_ICON", kInfoIconId, nullptr, nullptr);
  RegisterControl("IDC_STATIC2", kHeadingId, nullptr, nullptr);
  RegisterControl("IDC_STATIC3", kAudioId, nullptr, nullptr);
  RegisterControl("IDC_STATIC4", kPicturesId, nullptr, nullptr);
  RegisterControl("IDC_STATIC5", kVideoId, nullptr, nullptr);
}

BOOL CRVDBStats::OnInitDialog() {
  CRVTessoDialog::OnInitDialog();
  const DatabaseStatistics& s = m_statistics;
  FormatItem(*this, kAudioId, s.audioFiles, FormatByteSize(s.audioSizeMB * kBytesPerMB).GetString(),
             FormatPlayLength(s.audioMinutes).GetString(), s.genres, s.artists, s.albums);
  FormatItem(*this, kPicturesId, s.pictures, FormatByteSize(s.pictureSizeMB * kBytesPerMB).GetString());
  FormatItem(*this, kVideoId, s.videos, FormatByteSize(s.videoSizeMB * kBytesPerMB).GetString(),
             FormatPlayLength(s.videoMinutes).GetString());
  if (CWnd* icon = GetDlgItem(kInfoIconId))
    icon->SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(LoadIcon(nullptr, IDI_INFORMATION)), 0);
  return TRUE;
}
