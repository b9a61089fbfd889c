// The sort and view commands of the menus: the active list sorts by the
// command's column, and the column it already sorts by in the other
// direction; the album keeps the order the user gave it. "Group" groups
// the explorer's rows by their sort column. The view commands switch the
// explorer-side list between thumbnails, thumbnails without text and the
// movie strip.

#include "browser/lists/CGroupedSortBase.h"
#include "browser/lists/CTessoBaseListbox.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "mainwnd/window/MainWindowCounters.h"

namespace {

constexpr int kSortingExplorerList = 2950, kSortingAlbumList = 2951;
constexpr UINT kGroupCommand = 35240;

struct ViewCommand {
  UINT id;
  int view;
};
constexpr ViewCommand kViewCommands[] = {
    {34254, CTessoBaseListbox::kDetail},    {34253, CTessoBaseListbox::kThumbnail}, {35241, CTessoBaseListbox::kThumbnailWOT}, {35234, CTessoBaseListbox::kStrip}};

struct SortCommand {
  UINT id;
  CCRMInt MainWindowCounters::*counter;
};
constexpr SortCommand kSortCommands[] = {
    {34277, &MainWindowCounters::sortName},       {34278, &MainWindowCounters::sortType},
    {34279, &MainWindowCounters::sortDateModify}, {35249, &MainWindowCounters::sortDateCreate},
    {34280, &MainWindowCounters::sortSize},       {35056, &MainWindowCounters::sortPath},
    {32647, &MainWindowCounters::sortRating},     {35237, &MainWindowCounters::sortManual},
};

}  // namespace

void CKestruneDlg::RegisterSortCommands() {
  for (const SortCommand& command : kSortCommands) {
    m_commands.Add(command.id, [this, counter = command.counter](UINT id) {
      ++(MainWindowCounters::Instance().*counter);
      SortActiveList(id);
    });
    // The menu checks the column the active list sorts by.
    m_commands.SetCheck(command.id, [this, id = command.id] {
      auto* list = dynamic_cast<CTessoBaseListbox*>(GetListbox(GetActiveListIdOrExplorer()));
      return list && list->GetSortColumn() == CTessoBaseListbox::SortColumnOfCommand(id);
    });
    // The album keeps the order its user gave it: no sort acts on it.
    m_commands.SetEnabled(command.id, [this] { return GetActiveListIdOrExplorer() != kSortingAlbumList; });
  }
  for (const ViewCommand& command : kViewCommands) {
    m_commands.Add(command.id, [this, view = command.view](UINT) { SwitchView(view); });
    m_commands.SetCheck(command.id, [this, view = command.view] {
      auto* list = dynamic_cast<CTessoBaseListbox*>(GetExplorerList());
      return list && list->GetViewType() == view;
    });
  }
  m_commands.Add(kGroupCommand, [this](UINT) {
    ++MainWindowCounters::Instance().sortGroup;
    if (auto* explorer = dynamic_cast<CGroupedSortBase*>(GetListbox(kSortingExplorerList)))
      explorer->SetGrouped(!explorer->IsGrouped());
  });
}

bool CKestruneDlg::SortActiveList(UINT commandId) {
  const int active = GetActiveListIdOrExplorer();
  if (active == kSortingAlbumList) return false;
  auto* list = dynamic_cast<CTessoBaseListbox*>(GetListbox(active));
  const int column = CTessoBaseListbox::SortColumnOfCommand(commandId);
  if (!list || column < 0) return false;
  const bool descending = column == list->GetSortColumn() && !list->IsSortDescending();
  list->SetSortColumn(column, descending);
  return true;
}
