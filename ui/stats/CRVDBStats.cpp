#include "ui/stats/CRVDBStats.h"

#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "ui/stats/SizeFormats.h"

namespace {

using lumira::user::ResourceTable;

constexpr int64_t kBytesPerMB = 1048576;

// The formats of the three counts, under the ids of their controls in the
// program's strings; these stand in when the strings lack them.
constexpr const char* kAudioFormat =
    "%i Audio files\n\n* Total size\t\t: %s \n* Total play length\t: %s\n* Genres\t\t\t: %i\n* Artists\t\t\t: "
    "%i\n* Albums\t\t: %i\n";
constexpr const char* kPicturesFormat = "%i picture files\n\n* Total size\t\t: %s";
constexpr const char* kVideoFormat = "%i Video files\n\n* Total size\t\t: %s\n* Total play length\t: %s";

// The format comes from the program, never from the control: a skin places
// the controls and may give them any text.
template <typename... Args>
void FormatItem(CWnd& dialog, int id, const char* builtIn, const Args&... args) {
  CString format, text;
  if (!format.LoadString(static_cast<UINT>(id))) format = builtIn;
  text.Format(format.GetString(), args...);
  dialog.SetDlgItemText(id, text);
}

}  // namespace

CRVDBStats::CRVDBStats(const DatabaseStatistics& statistics, CWnd* parent)
    : CRVTessoDialog(kTemplateId, parent), m_statistics(statistics) {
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
  FormatItem(*this, kAudioId, kAudioFormat, s.audioFiles, FormatByteSize(s.audioSizeMB * kBytesPerMB).GetString(),
             FormatPlayLength(s.audioMinutes).GetString(), s.genres, s.artists, s.albums);
  FormatItem(*this, kPicturesId, kPicturesFormat, s.pictures, FormatByteSize(s.pictureSizeMB * kBytesPerMB).GetString());
  FormatItem(*this, kVideoId, kVideoFormat, s.videos, FormatByteSize(s.videoSizeMB * kBytesPerMB).GetString(),
             FormatPlayLength(s.videoMinutes).GetString());
  if (CWnd* icon = GetDlgItem(kInfoIconId))
    icon->SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(LoadIcon(nullptr, IDI_INFORMATION)), 0);
  return TRUE;
}
