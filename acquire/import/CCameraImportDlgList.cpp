// The card import window's file list: its columns and header, its group
// headers, its views and sorting, and how its rows are drawn.

#include "acquire/import/CCameraImportDlg.h"
#include "acquire/import/CCameraImportDlgShared.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <set>

#include "acquire/devices/DeviceListMeters.h"
#include "acquire/import/ImportNames.h"
#include "app/core/CKestruneApp.h"
#include "browser/grouping/CGroupKeyRules.h"
#include "files/drives/DriveFolderHelpers.h"
#include "files/ops/IMainWindowProgress.h"
#include "files/paths/PathTexts.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFile.h"
#include "foundation/progress/IProgressDlg.h"
#include "foundation/text/ProgramText.h"
#include "foundation/usage/NamedUsageCounter.h"
#include "mainwnd/controller/CTessoMain.h"
#include "playback/service/IPlaybackServices.h"
#include "platform/base/CRT.h"
#include "platform/files/FileApi.h"
#include "platform/files/ShellPath.h"
#include "platform/files/Volumes.h"
#include "platform/kernel/Time.h"
#include "platform/mfc/CDC.h"
#include "platform/user/CommonControls.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "thumbs/thumbnail/CThumbnail.h"
#include "ui/dialogs/IDialogApplication.h"
#include "ui/info/InfoMessageBox.h"
#include "ui/lists/CTempBlockRedraw.h"
#include "video/monitor/CSimpleVideomonitor.h"

using namespace camera_import;

namespace {

std::string SizeText(uint64_t size) {
  char text[64];
  if (size >= 1024 * 1024)
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(size) / (1024.0 * 1024.0));
  else
    std::snprintf(text, sizeof text, "%llu KB", static_cast<unsigned long long>((size + 1023) / 1024));
  return text;
}

// The side of a row's picture; 0 for the modes that show none.
int CameraImportPictureEdge(int mode) {
  if (mode == CCameraImportDlg::kThumbnailsView) return 72;
  if (mode == CCameraImportDlg::kDetailsWithThumbnailsView) return 40;
  return 0;
}

std::string CameraImportTimeText(const FILETIME& time) {
  FILETIME local{};
  SYSTEMTIME parts{};
  if ((time.dwHighDateTime == 0 && time.dwLowDateTime == 0) || !FileTimeToLocalFileTime(&time, &local) ||
      !FileTimeToSystemTime(&local, &parts))
    return {};
  char text[32];
  std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u", parts.wYear, parts.wMonth, parts.wDay, parts.wHour,
                parts.wMinute);
  return text;
}

// The column a sort command sorts by; the listing's own order groups by
// name.
int SortColumnOf(UINT command) {
  switch (command) {
    case CCameraImportDlg::kSortByType:
      return kCardSortType;
    case CCameraImportDlg::kSortByDate:
      return kCardSortModified;
    case CCameraImportDlg::kSortBySize:
      return kCardSortSize;
    case CCameraImportDlg::kSortByCreation:
      return kCardSortCreated;
    default:
      return kCardSortName;
  }
}

// The main window's box over a long listing, with its Cancel; made when the
// listing opens it and closed when the listing is over. The import window
// takes no input meanwhile, as the box pumps its messages (the page must not
// go while its listing runs). `stepText` (with
// the device's name and the file's place there) replaces each file's own
// name where it is given.
class CameraListingBox final : public ICardListingProgress {
 public:
  CameraListingBox(HWND page, CString text, CString stepText, std::string device)
      : m_window(::GetParent(page) ? ::GetParent(page) : page),
        m_text(std::move(text)),
        m_stepText(std::move(stepText)),
        m_device(std::move(device)) {}
  ~CameraListingBox() override {
    if (m_box && m_main) m_main->CloseProgressMessage();
    if (m_held) ::EnableWindow(m_window, TRUE);
  }
  CameraListingBox(const CameraListingBox&) = delete;
  CameraListingBox& operator=(const CameraListingBox&) = delete;

  // The box comes with the first step: a listing over before it has
  // anything to tell shows none (a small card never flashes one).
  void Open() override { m_wanted = true; }
  bool Step(const std::string& text, int percent) override {
    if (m_wanted && !m_box) Show();
    if (!m_box) return true;
    if (m_stepText.IsEmpty()) {
      m_box->SetText(text.c_str());
    } else {
      CString line;
      line.Format(m_stepText, m_device.c_str(), text.c_str());
      m_box->SetText(line);
    }
    if (percent >= 0) m_box->SetPos(percent);
    m_box->PumpMessages();
    return !m_box->IsCancelled();
  }

 private:
  void Show() {
    m_wanted = false;
    // A box the main window shows for other work is left to that work.
    if (!(m_main = GetMainWindowProgress()) || m_main->GetProgressBox()) return;
    m_box = m_main->ShowProgressMessageText(m_text, kCameraImportOneBarBox, TRUE);
    if (!m_box) return;
    m_box->EnableCancel(TRUE);
    if (m_window && ::IsWindowEnabled(m_window)) m_held = ::EnableWindow(m_window, FALSE) == FALSE;
  }

  HWND m_window;
  bool m_wanted = false;
  CString m_text, m_stepText;
  std::string m_device;
  IMainWindowProgress* m_main = nullptr;
  IProgressDlg* m_box = nullptr;
  bool m_held = false;
};

std::string CameraImportSurfacePath() {
  IDialogApplication* application = GetDialogApplication();
  const std::string folder = application ? application->GetSkinFolderPath().GetString() : "";
  return folder.empty() ? std::string() : folder + "Surface.ini";
}

bool OpenCameraImportUserSettings(CRVIniFile& user) {
  CConfigurationManager* configuration = GetConfigurationManager();
  if (!configuration) return false;
  configuration->GetUserSettings(user);
  return user.IsOpen();
}


}  // namespace

void CCameraImportDlg::FillFileList() {
  FollowSourceKind();
  SendDlgItemMessage(kFileList, LB_RESETCONTENT);
  m_files.clear();
  auto* storage = dynamic_cast<CCameraInfoStorage*>(m_source.get());
  auto* camera = dynamic_cast<CCameraInfoWia*>(m_source.get());
  auto* portable = dynamic_cast<CCameraInfoPortable*>(m_source.get());
  // Pictures are made again for what the new listing holds.
  m_thumbnails.SetPortable(nullptr);
  // A running import keeps the device it copies from.
  if (!m_job) m_portable.reset();
  m_thumbnails.SetCamera(camera ? m_devices.Module().Get() : nullptr);
  m_previews = std::make_unique<CardPreviews>(camera ? m_devices.Module().Get() : nullptr);
  if (!storage && !camera && !portable) {
    UpdateStatus();
    return;
  }
  UpdateStatus(ProgramText(kReadingText, "Picture information are read"));
  CardListing listing;
  CString failure;
  if (storage) {
    CameraListingBox box(m_hWnd, ProgramText(kReadingText, "Picture information are read"), CString(), std::string());
    listing = ListCardFiles(CardListingFolder(storage->folder.GetString()), kCardMaxFiles, &box);
    if (!listing.reached) failure = ProgramText(62128, "The chosen storage media is not available.");
  } else if (camera) {
    CameraListingBox box(m_hWnd, ProgramText(kReadingText, "Picture information are read"), CString(), std::string());
    listing = ListCameraFiles(m_devices.Module().Get(), camera->deviceId.GetString(), kCardMaxFiles, &box);
    if (!listing.reached)
      failure.Format(ProgramText(62122, "The connection with the device can not be set up. (ID: %s)"),
                     camera->deviceId.GetString());
  } else {
    CString loading;
    loading.Format(ProgramText(kLoadingFoldersText, "%s loads file folder and thumbnails."), ProductName().GetString());
    CameraListingBox box(m_hWnd, loading, ProgramText(kLoadingFileText, "Loading the thumbnail for the \n\"%s\\%s\"\n file..."),
                         portable->name.GetString());
    if (!m_portable && portable->deviceList) m_portable = portable->deviceList->Open(portable->index);
    m_thumbnails.SetPortable(m_portable.get());
    if (m_portable)
      listing = ListPortableFiles(m_portable.get(), kCardMaxFiles, &box);
    else
      failure = ProgramText(62128, "The chosen storage media is not available.");
  }
  if (!failure.IsEmpty()) {
    // A source that cannot be read is not kept as if it were empty.
    Ask(this, failure, MB_OK);
    m_source = nullptr;
    m_thumbnails.SetPortable(nullptr);
    if (!m_job) m_portable.reset();
    SendDlgItemMessage(kDevices, CB_SETCURSEL, NoDeviceEntry());
    UpdateStatus();
    return;
  }
  m_files = std::move(listing.files);
  // A new listing keeps the order the user chose.
  ApplySort();
  ShowFiles();
}

void CCameraImportDlg::ShowFiles() {
  CTempBlockRedraw holdPainting(::GetDlgItem(m_hWnd, kFileList));
  SendDlgItemMessage(kFileList, LB_RESETCONTENT);
  m_rows.clear();
  m_fileRows.clear();
  if (IsGroupingActive() && !m_files.empty()) {
    m_rows = GroupCardFiles(m_files, SortColumnOf(m_sortCommand), m_sortDescending, CGroupKeyRules().Now());
    m_fileRows.assign(m_files.size(), -1);
    for (size_t row = 0; row < m_rows.size(); ++row)
      if (m_rows[row].file != CardRow::kHeader) m_fileRows[static_cast<size_t>(m_rows[row].file)] = static_cast<int>(row);
  }
  const auto add = [this](const std::string& text) {
    SendDlgItemMessage(kFileList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  };
  const auto fileText = [](const CardFile& file) { return file.name + "    " + SizeText(file.size); };
  if (m_rows.empty())
    for (const CardFile& file : m_files) add(fileText(file));
  else
    for (const CardRow& row : m_rows)
      add(row.file == CardRow::kHeader ? row.label : fileText(m_files[static_cast<size_t>(row.file)]));
  UpdateStatus();
}

void CCameraImportDlg::SortFiles(UINT command) {
  if (command != kSortByName && command != kSortByType && command != kSortByDate && command != kSortBySize &&
      command != kSortByCreation)
    return;
  m_sortDescending = command == m_sortCommand && !m_sortDescending;
  m_sortCommand = command;
  ApplySort();
  ShowFiles();
}

void CCameraImportDlg::ApplySort() {
  const auto extension = [](const CardFile& file) {
    const size_t dot = file.name.rfind('.');
    return dot == std::string::npos ? std::string() : file.name.substr(dot + 1);
  };
  const auto ticks = [](const FILETIME& time) {
    return (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
  };
  const auto time = [&](const CardFile& file) { return ticks(file.lastWrite); };
  const auto created = [&](const CardFile& file) { return ticks(file.created); };
  const auto byName = [](const CardFile& a, const CardFile& b) { return _stricmp(a.name.c_str(), b.name.c_str()) < 0; };
  std::function<bool(const CardFile&, const CardFile&)> less;
  switch (m_sortCommand) {
    case kSortByName:
      less = byName;
      break;
    case kSortByType:
      less = [&](const CardFile& a, const CardFile& b) {
        const int order = _stricmp(extension(a).c_str(), extension(b).c_str());
        return order != 0 ? order < 0 : byName(a, b);
      };
      break;
    case kSortByDate:
      less = [&](const CardFile& a, const CardFile& b) { return time(a) != time(b) ? time(a) < time(b) : byName(a, b); };
      break;
    case kSortBySize:
      less = [&](const CardFile& a, const CardFile& b) { return a.size != b.size ? a.size < b.size : byName(a, b); };
      break;
    case kSortByCreation:
      less = [&](const CardFile& a, const CardFile& b) {
        return created(a) != created(b) ? created(a) < created(b) : byName(a, b);
      };
      break;
    default:
      // The listing's own order.
      less = [](const CardFile& a, const CardFile& b) { return a.path < b.path; };
      break;
  }
  std::stable_sort(m_files.begin(), m_files.end(), [&](const CardFile& a, const CardFile& b) {
    return m_sortDescending ? less(b, a) : less(a, b);
  });
}

void CCameraImportDlg::ShowSortMenu() {
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  const struct {
    UINT command;
    const char* text;
  } items[] = {{kSortByName, "Name"},
               {kSortByType, "Type"},
               {kSortByCreation, "Creation date"},
               {kSortByDate, "Modification date"},
               {kSortBySize, "Size"}};
  for (const auto& item : items)
    AppendMenu(menu, MF_STRING | (item.command == m_sortCommand ? MF_CHECKED : MF_UNCHECKED), item.command, item.text);
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenu(menu, MF_STRING | (m_grouped ? MF_CHECKED : MF_UNCHECKED), kSortGroup, "Group");
  TrackMenuUnder(menu, kSort);
}

void CCameraImportDlg::ShowViewMenu() {
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  for (const CameraImportView& view : kCameraImportViews)
    AppendMenu(menu, MF_STRING | (view.mode == m_viewMode ? MF_CHECKED : MF_UNCHECKED), view.command, view.text);
  TrackMenuUnder(menu, kView);
}

bool CCameraImportDlg::ShowPreview() {
  const int caret = static_cast<int>(SendDlgItemMessage(kFileList, LB_GETCARETINDEX));
  const int index = FileOfRow(caret);
  if (index < 0 || !IsFileSelected(static_cast<size_t>(index))) return false;
  const CardFile& file = m_files[static_cast<size_t>(index)];
  // The running import is the camera's only user meanwhile.
  if (file.onCamera && Busy()) return false;
  CTessoMain* main = CTessoMain::GetInstance();
  if (!main) return false;
  const std::string local = m_previews->LocalCopy(file);
  if (local.empty()) return false;
  if (main->IsSlideshowRunning())
    if (IControllerSlideshowPlayer* slideshow = main->GetSlideshowPlayer()) slideshow->Stop();
  return main->ShowPicture(local.c_str(), 0, nullptr) != 0;
}

void CCameraImportDlg::OnFileDoubleClick() {
  if (!ShowPreview()) return;
  if (!m_previewMonitor) m_previewMonitor = std::make_unique<CSimpleVideomonitor>(GetTopLevelParent());
  if (!m_previewMonitor->GetSafeHwnd() &&
      !m_previewMonitor->Create(CSimpleVideomonitor::kTemplateId, GetTopLevelParent()))
    return;
  m_previewMonitor->ShowInFront(CSimpleVideomonitor::kImportPriority);
}

void CCameraImportDlg::TrackMenuUnder(HMENU menu, int button) {
  RECT place{};
  if (CWnd* control = GetDlgItem(button)) control->GetWindowRect(&place);
  TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN, place.left, place.bottom, 0, m_hWnd, nullptr);
  DestroyMenu(menu);
}

void CCameraImportDlg::SetViewMode(int mode) {
  if (!CameraImportViewOf(mode)) return;
  const bool headers = IsGroupingActive();
  m_viewMode = mode;
  if (!m_hWnd) return;
  SendDlgItemMessage(kFileList, LB_SETITEMHEIGHT, 0, MAKELPARAM(RowHeight(), 0));
  PlaceHeader();
  // The text views show no headers; the picture views show them again.
  if (headers != IsGroupingActive() && !Busy()) ReshowFiles();
}

void CCameraImportDlg::ReshowFiles() {
  std::set<std::string> chosen;
  for (size_t i = 0; i < m_files.size(); ++i)
    if (IsFileSelected(i)) chosen.insert(m_files[i].path);
  ApplySort();
  ShowFiles();
  for (size_t i = 0; i < m_files.size(); ++i)
    if (chosen.count(m_files[i].path)) SelectFile(i, true);
}

int CCameraImportDlg::RowHeight() const {
  const int edge = CameraImportPictureEdge(m_viewMode);
  const int line = m_lineHeight > 0 ? m_lineHeight : 16;
  if (edge == 0) return line;
  // A picture's row holds two lines of text beside it at least.
  return std::max(edge + 4, 2 * line + 4);
}

void CCameraImportDlg::DrawFile(const DRAWITEMSTRUCT& draw) {
  if (draw.itemID >= static_cast<UINT>(m_rows.empty() ? m_files.size() : m_rows.size())) return;
  if (!m_rows.empty() && m_rows[draw.itemID].file == CardRow::kHeader) {
    DrawGroupHeader(draw, m_rows[draw.itemID].label);
    return;
  }
  const CardFile& file = m_files[static_cast<size_t>(FileOfRow(static_cast<int>(draw.itemID)))];
  HDC dc = draw.hDC;
  const RECT row = draw.rcItem;
  const COLORREF oldText = GetTextColor(dc);
  if (draw.itemState & ODS_SELECTED) {
    FillRect(dc, &row, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  } else if (draw.itemState & ODS_DISABLED) {
    SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  }
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  RECT text = row;
  text.left += 2;
  const int edge = CameraImportPictureEdge(m_viewMode);
  if (edge > 0) {
    RECT box{row.left + 2, row.top + 2, row.left + 2 + edge, row.top + 2 + edge};
    if (CThumbnail* picture = m_thumbnails.Picture(file)) {
      picture->DrawFitted(CDC::FromHandle(dc), box.left, box.top, edge, edge, nullptr);
    } else {
      // Sounds, videos and undecodable files show their kind.
      FrameRect(dc, &box, GetSysColorBrush(COLOR_GRAYTEXT));
      const size_t dot = file.name.rfind('.');
      const std::string kind = dot == std::string::npos ? std::string() : file.name.substr(dot + 1);
      DrawText(dc, kind.c_str(), static_cast<int>(kind.size()), &box, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
    }
    text.left = box.right + 6;
  }
  if (ShowsHeader() && !m_columns.Columns().empty()) {
    DrawColumns(dc, row, text, file, edge);
    if (draw.itemState & ODS_FOCUS) DrawFocusRect(dc, &row);
    SetBkMode(dc, oldMode);
    SetTextColor(dc, oldText);
    return;
  }
  std::string details;
  if (m_viewMode != kListView) {
    details = SizeText(file.size);
    const std::string when = CameraImportTimeText(file.lastWrite);
    if (!when.empty() && m_viewMode != kThumbnailsView) details += ", " + when;
    int width = 0, height = 0;
    if (m_viewMode != kThumbnailsView && m_thumbnails.PixelSize(file, width, height))
      details += ", " + std::to_string(width) + " x " + std::to_string(height);
  }
  const UINT flags = DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
  if (edge > 0) {
    // Name above, the rest below, both beside the picture.
    RECT upper = text, lower = text;
    upper.bottom = lower.top = (row.top + row.bottom) / 2;
    DrawText(dc, file.name.c_str(), static_cast<int>(file.name.size()), &upper, flags | DT_BOTTOM);
    DrawText(dc, details.c_str(), static_cast<int>(details.size()), &lower, flags | DT_TOP);
  } else if (m_viewMode == kDetailsView) {
    RECT name = text, rest = text;
    name.right = text.left + (text.right - text.left) * 2 / 5;
    rest.left = name.right + 4;
    DrawText(dc, file.name.c_str(), static_cast<int>(file.name.size()), &name, flags | DT_VCENTER);
    DrawText(dc, details.c_str(), static_cast<int>(details.size()), &rest, flags | DT_VCENTER);
  } else {
    DrawText(dc, file.name.c_str(), static_cast<int>(file.name.size()), &text, flags | DT_VCENTER);
  }
  if (draw.itemState & ODS_FOCUS) DrawFocusRect(dc, &row);
  SetBkMode(dc, oldMode);
  SetTextColor(dc, oldText);
}

std::string CCameraImportDlg::CellText(const CardFile& file, int column) {
  switch (column) {
    case CardColumns::kName:
      return file.name;
    case CardColumns::kSize:
      return SizeText(file.size);
    case CardColumns::kCreated:
      return CameraImportTimeText(file.created);
    case CardColumns::kModified:
      return CameraImportTimeText(file.lastWrite);
    case CardColumns::kType: {
      const size_t dot = file.name.rfind('.');
      std::string type = dot == std::string::npos ? std::string() : file.name.substr(dot + 1);
      std::transform(type.begin(), type.end(), type.begin(),
                     [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
      return type;
    }
    case CardColumns::kDimensions: {
      int width = 0, height = 0;
      if (!m_thumbnails.PixelSize(file, width, height)) return {};
      return std::to_string(width) + " x " + std::to_string(height);
    }
    default:
      return {};
  }
}

void CCameraImportDlg::DrawColumns(HDC dc, const RECT& row, const RECT& text, const CardFile& file, int edge) {
  const UINT flags = DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS | DT_VCENTER;
  int left = row.left;
  for (const CardColumn& column : m_columns.Columns()) {
    RECT cell{left + 2, row.top, left + column.width - 2, row.bottom};
    left += column.width;
    // The picture stands at the row's start, in the first column.
    if (&column == &m_columns.Columns().front() && edge > 0) cell.left = std::max(cell.left, text.left);
    if (cell.right <= cell.left) continue;
    const std::string value = CellText(file, column.data);
    DrawText(dc, value.c_str(), static_cast<int>(value.size()), &cell, flags);
  }
}

bool CCameraImportDlg::ShowsHeader() const {
  return m_header && (m_viewMode == kDetailsView || m_viewMode == kDetailsWithThumbnailsView);
}

void CCameraImportDlg::PlaceHeader() {
  if (!m_header || !m_hWnd) return;
  const bool shown = ShowsHeader();
  const int width = m_listPlace.right - m_listPlace.left;
  const int top = m_listPlace.top + (shown ? m_headerHeight : 0);
  ::MoveWindow(m_header, m_listPlace.left, m_listPlace.top, width, m_headerHeight, TRUE);
  ::ShowWindow(m_header, shown ? SW_SHOW : SW_HIDE);
  if (CWnd* list = GetDlgItem(kFileList)) list->MoveWindow(m_listPlace.left, top, width, m_listPlace.bottom - top, TRUE);
}

void CCameraImportDlg::FillHeader() {
  if (!m_header) return;
  while (::SendMessage(m_header, HDM_GETITEMCOUNT, 0, 0) > 0) ::SendMessage(m_header, HDM_DELETEITEM, 0, 0);
  int index = 0;
  for (const CardColumn& column : m_columns.Columns()) {
    std::string title = column.title;
    HDITEM item{};
    item.mask = HDI_WIDTH | HDI_TEXT | HDI_LPARAM | HDI_FORMAT;
    item.fmt = HDF_LEFT | HDF_STRING;
    item.cxy = column.width;
    item.pszText = title.data();
    item.cchTextMax = static_cast<int>(title.size());
    item.lParam = column.data;
    ::SendMessage(m_header, HDM_INSERTITEM, static_cast<WPARAM>(index++), reinterpret_cast<LPARAM>(&item));
  }
}

void CCameraImportDlg::FollowSourceKind() {
  const std::string section = CardColumns::SectionOfKind(m_source ? m_source->kind : 0);
  if (section == m_columns.Section()) return;
  SaveColumns();
  CRVIniFile user;
  OpenCameraImportUserSettings(user);
  CRVIniFile skin;
  const std::string surface = CameraImportSurfacePath();
  if (!surface.empty()) skin.CRVIniFileOpen(surface.c_str());
  m_columns.Load(section, &user, &skin);
  FillHeader();
}

void CCameraImportDlg::SaveColumns() {
  if (m_columns.Section().empty()) return;
  CRVIniFile user;
  if (!OpenCameraImportUserSettings(user)) return;
  m_columns.Save(user);
  user.Flush();
}

int CCameraImportDlg::ShowColumnMenu(POINT screen) {
  const std::vector<int> offered = CardColumns::MenuColumnsOfKind(m_source ? m_source->kind : 0);
  if (offered.empty()) return 0;
  HMENU menu = CreatePopupMenu();
  if (!menu) return 0;
  for (int column : offered)
    AppendMenu(menu, MF_STRING | (m_columns.Shows(column) ? MF_CHECKED : MF_UNCHECKED), static_cast<UINT_PTR>(column),
               CardColumns::TitleOf(column).c_str());
  const int chosen = static_cast<int>(
      TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD | TPM_NONOTIFY, screen.x, screen.y, 0, m_hWnd,
                     nullptr));
  DestroyMenu(menu);
  if (chosen > 0) ToggleColumn(chosen);
  return chosen;
}

void CCameraImportDlg::ToggleColumn(int column) {
  m_columns.Toggle(column);
  FillHeader();
  if (CWnd* list = GetDlgItem(kFileList)) list->Invalidate();
}

LRESULT CCameraImportDlg::OnHeaderNotify(const NMHDR& notice) {
  const auto& header = reinterpret_cast<const NMHEADER&>(notice);
  if (notice.code == HDN_ITEMCHANGED && header.pitem && (header.pitem->mask & HDI_WIDTH)) {
    m_columns.SetWidth(static_cast<size_t>(header.iItem), header.pitem->cxy);
    if (CWnd* list = GetDlgItem(kFileList)) list->Invalidate();
    return 0;
  }
  if (notice.code == HDN_ITEMCLICK && header.iItem >= 0 &&
      static_cast<size_t>(header.iItem) < m_columns.Columns().size()) {
    // A click sorts by the column as the sort menu does.
    const struct {
      int column;
      UINT command;
    } sorts[] = {{CardColumns::kName, kSortByName},       {CardColumns::kType, kSortByType},
                 {CardColumns::kModified, kSortByDate},   {CardColumns::kCreated, kSortByCreation},
                 {CardColumns::kSize, kSortBySize}};
    const int column = m_columns.Columns()[static_cast<size_t>(header.iItem)].data;
    for (const auto& sort : sorts)
      if (sort.column == column && !Busy()) SortFiles(sort.command);
    return 0;
  }
  return 0;
}

void CCameraImportDlg::ApplyKeyCommand(int id) {
  CWnd* control = GetDlgItem(id);
  // A hidden or disabled option is not changed behind the user's back.
  if (!control || !(control->GetStyle() & WS_VISIBLE) || !control->IsWindowEnabled()) return;
  if (id == kMove || id == kSubfolderByDate || id == kSubfolderByName || id == kUseAlbum || id == kConvert)
    CheckDlgButton(id, IsDlgButtonChecked(id) == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
  else if (id == kDestination)
    control->SetFocus();
}

void CCameraImportDlg::SelectAllFiles() { SelectEveryFile(true); }

bool CCameraImportDlg::IsFileSelected(size_t file) const {
  const int row = RowOfFile(file);
  return row >= 0 && ::SendDlgItemMessage(m_hWnd, kFileList, LB_GETSEL, static_cast<WPARAM>(row), 0) > 0;
}

void CCameraImportDlg::SelectFile(size_t file, bool selected) {
  const int row = RowOfFile(file);
  if (row >= 0) SendDlgItemMessage(kFileList, LB_SETSEL, selected ? TRUE : FALSE, static_cast<LPARAM>(row));
}

void CCameraImportDlg::SelectEveryFile(bool selected) {
  if (m_rows.empty()) {
    if (!m_files.empty()) SendDlgItemMessage(kFileList, LB_SETSEL, selected ? TRUE : FALSE, static_cast<LPARAM>(-1));
    return;
  }
  SendDlgItemMessage(kFileList, LB_SETSEL, FALSE, static_cast<LPARAM>(-1));
  if (selected)
    for (size_t i = 0; i < m_files.size(); ++i) SelectFile(i, true);
}

int CCameraImportDlg::RowOfFile(size_t file) const {
  if (file >= m_files.size()) return -1;
  return m_rows.empty() ? static_cast<int>(file) : m_fileRows[file];
}

int CCameraImportDlg::FileOfRow(int row) const {
  if (row < 0) return -1;
  if (m_rows.empty()) return static_cast<size_t>(row) < m_files.size() ? row : -1;
  return static_cast<size_t>(row) < m_rows.size() ? m_rows[static_cast<size_t>(row)].file : -1;
}

bool CCameraImportDlg::IsGroupingActive() const {
  return m_grouped && m_viewMode != kDetailsView && m_viewMode != kListView;
}

void CCameraImportDlg::SetGrouped(bool grouped) {
  if (grouped == m_grouped) return;
  m_grouped = grouped;
  if (CKestruneApp* app = App()) app->WriteSettingInt(kListSection, "SortGrouped", grouped ? 1 : 0);
  if (m_hWnd) ReshowFiles();
}

void CCameraImportDlg::DrawGroupHeader(const DRAWITEMSTRUCT& draw, const std::string& label) {
  HDC dc = draw.hDC;
  RECT row = draw.rcItem;
  // A header is no file: it never shows as chosen.
  FillRect(dc, &row, GetSysColorBrush(COLOR_BTNFACE));
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  const COLORREF oldText = SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  RECT text = row;
  text.left += 4;
  DrawText(dc, label.c_str(), static_cast<int>(label.size()), &text,
           DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS | DT_BOTTOM);
  RECT line{row.left, row.bottom - 1, row.right, row.bottom};
  FillRect(dc, &line, GetSysColorBrush(COLOR_GRAYTEXT));
  SetTextColor(dc, oldText);
  SetBkMode(dc, oldMode);
}

void CCameraImportDlg::UpdateStatus(const char* text) {
  if (text) {
    SetDlgItemText(kStatus, text);
    return;
  }
  char line[128];
  std::snprintf(line, sizeof line, "%zu media file(s)", m_files.size());
  SetDlgItemText(kStatus, line);
}
