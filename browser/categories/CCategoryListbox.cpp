/*
 * Keeps a tree of the database's categories, with a branch of star ratings, in step with the
 * database, and gives files to its entries or takes them away. Refill marks the rows as unseen,
 * fetches the categories from a watched list, places each below its parent and removes what stayed
 * unseen. Two maps keyed by category id hold the rows, one for the top-level tree and one for the
 * group of additional categories, and DeleteItem keeps them in step with the control. Drops, paste
 * and the tools end in AssignDroppedFile for single files and in AddFolderFiles for folders. Moves
 * and deletions change just the database; the rows follow with a later refill.
 */
#include "browser/categories/CCategoryListbox.h"

#include <set>
#include <vector>

#include "app/skinlists/CSkinImageListMgr.h"
#include "browser/categories/CYVCategoryItem.h"
#include "browser/categories/CYVRatingItem.h"
#include "browser/items/CYVTessoItem.h"
#include "browser/lists/IFilesListServices.h"
#include "files/manager/IDatabaseHandler.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFile.h"
#include "foundation/settings/CRegBOOL.h"
#include "foundation/text/ProgramText.h"
#include "foundation/usage/CCRMInt.h"
#include "gfx/dib/CRV_AlphaDIB.h"
#include "mediadb/catalogue/IFaceDataStore.h"
#include "mediadb/categories/CCategoryList.h"
#include "mediadb/categories/CCategoryStore.h"
#include "mediadb/categories/CPredefinedCategoriesIni.h"
#include "mediadb/categories/CategorySelection.h"
#include "mediadb/categories/ICategorySymbols.h"
#include "mediadb/categories/RatingClasses.h"
#include "mediadb/filters/CDatabaseFilter.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "mediadb/handler/DbRef.h"
#include "mediadb/tags/CWriteContentInfo.h"
#include "platform/kernel/Modules.h"
#include "platform/mfc/Mfc.h"
#include "rvdba/category/IRVDBCategory.h"
#include "rvdba/category/IRVDBCategoryList.h"
#include "rvdba/conditions/IRVDBCondition.h"
#include "rvdba/conditions/RVDBConditions.h"
#include "rvdba/read/IRVDBDataSet.h"
#include "skin/core/menus/CRV_Menu.h"
#include "skin/treelist/CRV_RVTLCDropContainer.h"
#include "skin/treelist/CRV_RVTLCView.h"
#include "ui/categories/CNewCategoryDialog.h"
#include "ui/categories/CRenameCategoryDlg.h"
#include "ui/clipboard/CClipboardManager.h"
#include "ui/dragdrop/CRvDragDrop.h"
#include "ui/info/CNotToShowAgainStore.h"
#include "ui/info/InfoMessageBox.h"
#include "ui/names/CFilenameDlg.h"

namespace {

constexpr const char* kCategoryListboxSection = "GUI";
constexpr UINT kCategoryListboxUsageCategory = 9;
// Pictures and play lists count as visible content of a category.
constexpr int kVisibleMediaMask = 12;
// Inserts, updates and deletes of categories and assignments.
constexpr int32_t kWatchedChanges = 7;
constexpr UINT kNameEntryTemplate = 749;
constexpr UINT kCategoryListboxRenameCaption = 64357, kCategoryListboxRenamePrompt = 64358;
constexpr UINT kDeleteQuestion = 62212, kDeletePersonQuestion = 64345;
constexpr UINT kPersonTemplate = 32599;
// Bit in a category's flags that marks a person; it selects the person's edit dialog and delete
// question, and has the face data removed on deletion.
constexpr int32_t kPersonFlag = 1;
// A parent walk stops here even when the stored tree loops.
constexpr int kMaxDepth = 256;
// OnDragEnterData compares the type of the dragged data with this before it casts the data to a
// list of dropped files.
constexpr int kCategoryListboxDroppedFilesKind = 2;

// Record types no category or rating is given to: none, unknown, two
// kinds of containers, edit side files and media-server entries.
bool TakesNoCategory(DWORD type) {
  return type == FileTypeNone || type == FileTypeUnknown || type == 14 || type == 15 || type == FileTypeEditSideFile ||
         type == FileTypeMediaServer;
}

// The counter is chosen by letters of the name: a leading R means the rating counter, otherwise
// the letter at index 8 decides. "CategoryAssign" has an A there and "CategoryNew" an N. A new
// name must keep these positions distinct and, unless it starts with R, have at least nine
// characters.
void Count(const char* name) {
  static CCRMInt rating(kCategoryListboxUsageCategory, "Rating");
  static CCRMInt assign(kCategoryListboxUsageCategory, "CategoryAssign");
  static CCRMInt created(kCategoryListboxUsageCategory, "CategoryNew");
  CCRMInt& counter = name[0] == 'R' ? rating : (name[8] == 'A' ? assign : created);
  ++counter;
}

// The id just selects the text. The box itself gets 0 in the place where the note in
// BuildSelectionFilter passes its own id.
void Tell(UINT id, const char* fallback, UINT flags = MB_OK | MB_ICONINFORMATION) {
  InfoMessageBox(ProgramText(id, fallback), 0, flags, -1, nullptr, nullptr);
}

// Null when there is no handler, when the database cannot be opened or when the handler is of
// another class. Callers then give up quietly.
CDatabaseHandler* Database() {
  IDatabaseHandler* database = GetDatabaseHandler();
  if (!database || !database->EnsureOpen()) return nullptr;
  return dynamic_cast<CDatabaseHandler*>(database);
}

// A dragged row that is a file of a kind categories take may be dropped.
UINT DragCursorOf(CYVTessoItem* row) {
  // A row without a record is refused in the same way as a file of an unsuitable type.
  CFileInfo* record = row->GetFileInfo(TRUE);
  if (!record || TakesNoCategory(record->GetType())) return CCategoryListbox::kCursorRefused;
  return CCategoryListbox::kCursorAssign;
}

// True when the store has an answer for this id; a Lookup result of 0 counts as found. Without a
// store nothing counts as remembered, so the note is shown.
bool AnswerRemembered(UINT id) {
  CNotToShowAgainStore* store = GetNotToShowAgainStore();
  UINT answer = 0;
  return store && store->Lookup(id, answer) == 0;
}

// Accepts null and answers null for it, so the result of a hit test or of CaretOrFirstSelected can
// be passed in untested.
CYVRatingItem* AsRating(CRV_RVTLCViewItem* item) { return dynamic_cast<CYVRatingItem*>(item); }

// A category row with a category (not a rating entry, not the group).
rvdba::IRVDBCategory* CategoryOf(CRV_RVTLCViewItem* item) {
  // The group row gives null too, because Refill makes it without setting a category. Callers use
  // that to tell it from a real category.
  auto* row = dynamic_cast<CYVCategoryItem*>(item);
  return row ? row->GetCategory() : nullptr;
}

// The skin's category symbol strip, by index.
class SkinCategorySymbols : public ICategorySymbols {
 public:
  // The image list stays the skin's property; this adapter just keeps the handle and must not
  // outlive the list.
  explicit SkinCategorySymbols(HIMAGELIST list) : m_list(list) {}
  bool GetSymbol(int index, CRV_AlphaDIB& symbol) override {
    // ImageList_GetIcon makes a new icon that belongs to the caller, so it is destroyed below
    // whether or not the conversion worked.
    HICON icon = ImageList_GetIcon(m_list, index, ILD_NORMAL);
    if (!icon) return false;
    const bool made = symbol.LoadFromIcon(icon);
    DestroyIcon(icon);
    return made;
  }

 private:
  HIMAGELIST m_list;
};

}  // namespace

CCategoryListbox::CCategoryListbox() = default;

// Gives back the references this box took for itself: one for each map entry, its own on the
// group, and those on a parked selection and on the category list. The references taken for the
// control are counted separately.
CCategoryListbox::~CCategoryListbox() {
  for (auto& entry : m_groupItems) entry.second->Release();
  for (auto& entry : m_items) entry.second->Release();
  if (m_group) m_group->Release();
  if (m_pendingSelection) m_pendingSelection->Release();
  if (m_categories) m_categories->Release();
}

// ---------------------------------------------------------------- settings

bool CCategoryListbox::GetConnectAnd() {
  // The setting is loaded at each call instead of being kept in a member, so a change by
  // SetConnectAnd counts from the next filter on.
  CRegBOOL setting(kCategoryListboxSection, "ConnectMultiSelAnd", 1, 0);
  setting.Load();
  return setting.GetValue() != 0;
}

void CCategoryListbox::SetConnectAnd(bool on) {
  CRegBOOL setting(kCategoryListboxSection, "ConnectMultiSelAnd", 1, 0);
  setting = on ? 1 : 0;
  setting.Save();
}

// Null when no list is registered for the tools, and also when the registered one is of another
// class.
CCategoryListbox* CCategoryListbox::GetActiveToolList() { return dynamic_cast<CCategoryListbox*>(GetAssignToolList()); }

void CCategoryListbox::SetShowRatings(bool show) {
  m_showRatings = show ? 1 : 0;
  if (GetSafeHwnd()) Refill();
}

// ---------------------------------------------------------------- filling

bool CCategoryListbox::EnsureCategoryList() {
  // The list is created once and kept. A failure below leaves the member null, so the next refill
  // tries again from the start.
  if (m_categories) return true;
  CDatabaseHandler* database = Database();
  if (!database) return false;
  DbRef<rvdba::IRVDBCondition> condition;
  if (DbFailed(rvdba::RVDBCreateMediatypeCondition(condition.Put(), kVisibleMediaMask)) || !condition) return false;
  // The condition is passed by the address of its pointer, so the call may put another one in its
  // place. The reference is therefore taken out of the holder first: on failure whatever is left
  // is released by hand, on success it goes back into the holder.
  rvdba::IRVDBCondition* visible = condition.Detach();
  if (!database->AddVisibilityCondition(&visible, TRUE, 0)) {
    if (visible) visible->Release();
    return false;
  }
  *condition.Put() = visible;
  DbRef<rvdba::IRVDBCategoryList> list;
  if (DbFailed(rvdba::RVDBCreateCategoryList(condition.get(), list.Put())) || !list) return false;
  // Names this window as the receiver of category changes, so it has to exist by now. Refill makes
  // sure of that by returning early without a visible control.
  list->WatchEvent(kWatchedChanges, GetSafeHwnd(), kDatabaseEventMessage);
  // The member takes over the reference, which the destructor gives back.
  m_categories = list.Detach();
  // Later calls leave at the first test, so this method makes the rating branch together with the
  // list and not again.
  if (m_showRatings) CreateRatingBranch();
  return true;
}

void CCategoryListbox::CreateRatingBranch() {
  // Makes one rating row with a reference for the control. If the insertion fails, that reference
  // is given back, which drops the row, and the caller gets null.
  auto make = [this](int32_t id, CRV_RVTLCViewItem* parent) {
    auto* item = new CYVRatingItem(id);
    item->AddRef();
    // The result is used untested, so an id passed to this helper must have an entry in the rating
    // class table.
    const ratingclass::RatingClass* rating = ratingclass::Find(id);
    item->SetBounds(rating->lower, rating->upper);
    if (!InsertItemBefore(item, parent, nullptr)) {
      item->Release();
      return static_cast<CYVRatingItem*>(nullptr);
    }
    return item;
  };
  CYVRatingItem* overview = make(ratingclass::kOverview, nullptr);
  // Without the overview row there is no parent for the star rows, and a null parent would put
  // them at the top level.
  if (!overview) return;
  // In the order the sort gives them: most stars first.
  for (int32_t id = ratingclass::kLastStar; id >= ratingclass::kFirstStar; --id) make(id, overview);
}

void CCategoryListbox::Refill() {
  // A hidden list does no database work; the request is noted and the fill is left for later.
  CWnd* control = GetControlWindow();
  if (!control || !control->IsWindowVisible()) {
    RequestRefresh(nullptr, 0);
    return;
  }
  // First half of a mark and sweep: the flags are cleared here, rows whose category is fetched
  // again are marked, and RemoveUnseenItems takes out the rest.
  for (CRV_RVTLCViewItem* item = GetFirstChildItem(nullptr); item; item = GetNextItem(item))
    if (auto* row = dynamic_cast<CYVTessoItem*>(item)) row->ClearSeenFlag();
  if (!EnsureCategoryList()) return;
  // Leaving here keeps the old rows on screen, because unseen rows are removed further down, after
  // the fetch loop.
  if (DbFailed(m_categories->Execute(1))) return;

  CRV_RVTLCView* view = GetView();
  // Painting stays off while rows are inserted, removed and sorted. The way from here to the call
  // that turns it on again must not contain a return.
  if (view) view->SetRedraw(false);
  int counted = 0;
  for (;;) {
    DbRef<rvdba::IRVDBCategory> category;
    if (m_categories->Fetch(category.Put()) != 0 || !category) break;
    CYVCategoryItem* group = nullptr;
    // Categories with usage 1 go below the group row, which is made when the first of them
    // arrives.
    if (category->GetUsage() == 1) {
      if (!m_group) {
        m_group = new CYVCategoryItem();
        m_group->AddRef();  // this box's own
        m_group->AddRef();  // the control's
        // When the insertion fails both references are given back and the member is cleared, so
        // the next category with usage 1 tries again.
        if (!InsertItemBefore(m_group, nullptr, nullptr)) {
          m_group->Release();
          m_group->Release();
          m_group = nullptr;
        }
      }
      group = m_group;
      // The group has no category of its own to be fetched, so it is marked by way of its content.
      // Once no category with usage 1 is left it stays unmarked and counts as gone.
      if (group) group->MarkSeen();
    } else {
      // Counts the categories outside the group; zero at the end starts the predefined set.
      ++counted;
    }
    // If the group could not be inserted, a category with usage 1 is left out instead of appearing
    // at the top level.
    if (category->GetUsage() != 1 || group) AddCategoryItem(category.get(), group);
  }
  RemoveUnseenItems(nullptr);
  SortItems(nullptr);
  if (view) view->SetRedraw(true);
  // A database whose categories all have usage 1 also comes here, since those are not counted.
  // This method makes no rows for the new categories itself.
  if (counted == 0) ApplyPredefinedCategories();
  if (m_pendingSelection) {
    // The member is cleared before the call because SelectCategories may park the same list there
    // again. In that case it adds a reference (1 to 2) and the Release below takes it back to 1,
    // which the member then owns.
    CCategoryList* pending = m_pendingSelection;
    m_pendingSelection = nullptr;
    SelectCategories(pending);
    pending->Release();
  }
}

// Works from the top down by calling itself for the parent first. For C below B below A, the call
// for C asks for B, which asks for A; then A, B and C are placed in that order. The depth limit
// ends the climb if the stored parents form a loop.
CYVCategoryItem* CCategoryListbox::AddCategoryItem(rvdba::IRVDBCategory* category, CYVCategoryItem* group, int depth) {
  if (!category || depth > kMaxDepth) return nullptr;
  CRV_RVTLCViewItem* parent = group;
  if (rvdba::IRVDBCategory* parentCategory = category->GetParent()) {
    CYVCategoryItem* parentItem = AddCategoryItem(parentCategory, group, depth + 1);
    // When the parent row cannot be made, the category still appears, directly below the group or
    // at the top level.
    if (parentItem) {
      parentItem->SetUserData(1);
      parent = parentItem;
    }
  }
  // The parents of a category in the group are made inside the group as well. The same id can
  // therefore have one row in each map, and a lookup has to name the right one.
  ItemMap& map = group ? m_groupItems : m_items;
  CYVCategoryItem* item = nullptr;
  auto found = map.find(category->GetID());
  if (found != map.end()) {
    item = found->second;
    // The row is kept and gets the newly fetched category object, so later reads of it use current
    // data.
    item->SetCategory(category);
    item->MarkSeen();
    // Already in the control below the right parent, so there is nothing to insert. A category
    // whose parent has changed goes on to be inserted at its new place.
    if (item->element && GetParentItem(item) == parent) return item;
  } else {
    item = new CYVCategoryItem();
    item->SetCategory(category);
    item->MarkSeen();
    item->AddRef();  // the map's
    map[category->GetID()] = item;
  }
  if (!item->element) item->AddRef();  // the control's
  // A new row whose insertion fails loses just the control's reference. It stays in the map
  // without an element, and the next refill tries to insert it again.
  if (!InsertItemBefore(item, parent, nullptr)) {
    item->Release();
    return nullptr;
  }
  return item;
}

// Starts at the parent, so the group row itself does not count as inside. The answer needs a set
// m_group and an item still linked to its parents, which DeleteItem has to respect.
bool CCategoryListbox::IsInsideGroup(CRV_RVTLCViewItem* item) {
  if (!m_group) return false;
  int depth = 0;
  for (CRV_RVTLCViewItem* up = GetParentItem(item); up && depth < kMaxDepth; up = GetParentItem(up), ++depth)
    if (up == m_group) return true;
  return false;
}

// Rows leave the tree through here so that maps and control agree. A row deleted past this method
// would stay in its map, and the next refill would find it there.
void CCategoryListbox::DeleteItem(CRV_RVTLCViewItem* item) {
  if (!item) return;
  if (item == m_group) {
    // Its children go first, while they can still tell that they were inside.
    DeleteChildren(item);
    CYVCategoryItem* group = m_group;
    // Cleared before the base deletes the row, so that nothing called from there takes the
    // vanishing row for a live group. The box's own reference is given up last.
    m_group = nullptr;
    CDBBaseListbox::DeleteItem(item);
    group->Release();
    return;
  }
  if (rvdba::IRVDBCategory* category = CategoryOf(item)) {
    ItemMap& map = IsInsideGroup(item) ? m_groupItems : m_items;
    auto found = map.find(category->GetID());
    // The pointer is compared as well as the id, so a row that is not the mapped one for its id
    // does not remove another row's entry.
    if (found != map.end() && found->second == item) {
      CYVCategoryItem* row = found->second;
      // The entry goes before the base call; if that call leads back here for the same row, the
      // map no longer finds it and no second release follows.
      map.erase(found);
      // The map's reference goes after the control's deletion.
      CDBBaseListbox::DeleteItem(item);
      row->Release();
      return;
    }
  }
  CDBBaseListbox::DeleteItem(item);
}

// The result is not given an extra reference. The caller must say which tree is meant, since one
// id may have a row in both.
CYVCategoryItem* CCategoryListbox::FindCategoryItem(int32_t id, bool inGroup) const {
  const ItemMap& map = inGroup ? m_groupItems : m_items;
  auto found = map.find(id);
  return found == map.end() ? nullptr : found->second;
}

CYVRatingItem* CCategoryListbox::FindRatingItem(int32_t id) {
  for (CRV_RVTLCViewItem* item = GetFirstChildItem(nullptr); item; item = GetNextItem(item))
    if (CYVRatingItem* rating = AsRating(item))
      if (rating->GetRatingId() == id) return rating;
  return nullptr;
}

// Without the skin's symbols or the configuration nothing is created. As the database then still
// has no countable category, the next refill comes here again.
void CCategoryListbox::ApplyPredefinedCategories() {
  CSkinImageListMgr* skin = CSkinImageListMgr::GetInstance();
  HIMAGELIST symbols = skin ? skin->GetImageList(CSkinImageListMgr::kCategoryIcons) : nullptr;
  if (!symbols) return;
  CConfigurationManager* configuration = GetConfigurationManager();
  if (!configuration) return;
  CRVIniFile settings;
  configuration->GetUserSettings(settings);
  SkinCategorySymbols source(symbols);
  CPredefinedCategoriesIni(PredefinedCategoriesIniPath()).CreateAll(&source, settings);
}

// ---------------------------------------------------------------- selection

void CCategoryListbox::SelectCategories(CCategoryList* categories) {
  // Selecting needs a visible control that already has rows. Otherwise the request is parked until
  // Refill has filled the tree.
  CWnd* control = GetControlWindow();
  if (!control || !control->IsWindowVisible() || !categories || !GetFirstChildItem(nullptr)) {
    // The new reference is taken before the old one is released, because both may be the same
    // list. A later request replaces an earlier one, and a null list cancels it.
    if (categories) categories->AddRef();
    if (m_pendingSelection) m_pendingSelection->Release();
    m_pendingSelection = categories;
    return;
  }
  std::vector<CRV_RVTLCViewItem*> chosen;
  for (CRV_RVTLCViewItem* item = GetFirstChildItem(nullptr); item; item = GetNextItem(item))
    if (rvdba::IRVDBCategory* category = CategoryOf(item))
      if (categories->Contains(category->GetID())) {
        SelectItem(item, true, true);
        chosen.push_back(item);
      }
  CRV_RVTLCView* view = GetView();
  for (CRV_RVTLCViewItem* item : chosen) {
    int depth = 0;
    // Opens the ancestors of each chosen row, since a selected row below a collapsed parent would
    // not show.
    for (CRV_RVTLCViewItem* up = GetParentItem(item); up && view && depth < kMaxDepth; up = GetParentItem(up), ++depth)
      if (!view->IsExpanded(up)) view->ExpandItem(up, true, false);
  }
  if (!chosen.empty()) EnsureItemVisible(chosen.front());
}

CDatabaseFilter* CCategoryListbox::BuildSelectionFilter() {
  // While the assign tool is on, the selected entries are what the tool gives to files, not what
  // the view should be limited to.
  if (m_toolMode == kAssignTool) return nullptr;
  CDatabaseHandler* database = Database();
  if (!database) return nullptr;
  std::vector<categoryselection::SelectedEntry> selection;
  for (CRV_RVTLCViewItem* item = GetFirstSelectedItem(); item; item = GetNextSelectedItem(item)) {
    // An entry carries either a rating id or a category. The group row carries neither, as it has
    // no category.
    categoryselection::SelectedEntry entry;
    if (CYVRatingItem* rating = AsRating(item))
      entry.ratingId = rating->GetRatingId();
    else
      entry.category = CategoryOf(item);
    selection.push_back(entry);
  }
  bool hint = false;
  DbRef<rvdba::IRVDBCondition> categoriesOnly;
  CDatabaseFilter* filter = categoryselection::BuildSelectionFilter(*database, selection, GetConnectAnd(), false, &hint,
                                                                    categoriesOnly.Put());
  // The note needs three things: the builder asked for it, the user's answer is not remembered,
  // and there is a condition made from the categories alone. Just then are the rows counted, which
  // costs a database query.
  if (hint && !AnswerRemembered(kAndSelectionNote) && categoriesOnly) {
    int count = 0;
    DbRef<CDatabaseFilter> files(new CDatabaseFilter(categoriesOnly.get(), kControlId, ""));
    files->CountRows(&count);
    CString text;
    // The text takes one number. A translated text must keep exactly one %i in this place.
    text.Format(ProgramText(kAndSelectionNote,
                            "If you select multiple categories simultaneously, only those files will be shown that "
                            "are contained in the selected categories.\n\nCurrent selection %i file(s). Note: You "
                            "can change this via the menu point \"Sum multiple selection\"."),
                count);
    // The box gets the same id that AnswerRemembered looks up, so that an answer stored under it
    // keeps the note away next time.
    InfoMessageBox(text, kAndSelectionNote, MB_OK | MB_ICONINFORMATION, -1, this, nullptr);
  }
  return filter;
}

// ---------------------------------------------------------------- order and keys

int CCategoryListbox::CompareItems(CRV_RVTLCViewItem* a, CRV_RVTLCViewItem* b, int column, bool descending) {
  // Rating rows stand above categories in both sort directions, with the higher id first. If a has
  // the higher id the answer is -1 ascending and 1 descending, and both mean a first. Two category
  // rows are left to the base.
  CYVRatingItem* first = AsRating(a);
  CYVRatingItem* second = AsRating(b);
  // The sort puts `a` first when the answer is -1 ascending, 1 descending.
  const int aFirst = descending ? 1 : -1;
  if (first && second) {
    if (first->GetRatingId() == second->GetRatingId()) return 0;
    return first->GetRatingId() > second->GetRatingId() ? aFirst : -aFirst;
  }
  if (first) return aFirst;
  if (second) return -aFirst;
  return CCategoryListboxBase::CompareItems(a, b, column, descending);
}

int CCategoryListbox::OnNavigationKey(UINT virtualKey, int a, int b, bool skip) {
  // Enter and Space would send the base's command to the owner.
  if (virtualKey == VK_RETURN || virtualKey == VK_SPACE) return 1;
  return CTessoBaseListbox::OnNavigationKey(virtualKey, a, b, skip);
}

// ---------------------------------------------------------------- files given to an entry

void CCategoryListbox::AssignDroppedFile(CFileInfo* record, CYVDatabaseFolderItem* target, CWriteContentInfo* writer) {
  // A rating entry changes the record and goes through the tag writer, while a category entry
  // assigns the file's path in the database. Records of unsuitable types are skipped without a
  // message, so a mixed selection can pass through.
  CDatabaseHandler* database = Database();
  if (!database || !record || !target || TakesNoCategory(record->GetType())) return;
  if (CYVRatingItem* rating = dynamic_cast<CYVRatingItem*>(target)) {
    const ratingclass::RatingClass* stars = ratingclass::Find(rating->GetRatingId());
    // A negative dropRating marks a rating class that takes no files; the user is told to choose
    // one of the star entries.
    if (!stars || stars->dropRating < 0) {
      Tell(kNotToOverview,
           "Files could not be added to the \"My rating\" folder.\n\nTo rate the files, please sort them into the "
           "ratings categories that can be found in this folder.");
      return;
    }
    Count("Rating");
    // The star ids count up from the overview's id, so the difference is the number of stars: the
    // overview's id plus 3 gives 3 stars.
    record->m_rating.SetStars(rating->GetRatingId() - ratingclass::kOverview);
    // Without a writer just the record in memory has the new rating.
    if (writer) writer->Write(record, TRUE);
    return;
  }
  rvdba::IRVDBCategory* category = CategoryOf(target);
  // No category here means the group row, which exists for display and cannot hold files.
  if (!category) {
    Tell(kNotToGroup,
         "It is not possible to add files to the \"Additional categories...\" folder.\n\nNote: In this folder only "
         "those categories which have until now contained music and videos will be shown. You can, however, add "
         "pictures into these categories. These categories will then be automatically moved out of these folders "
         "and to the top.");
    return;
  }
  DbRef<rvdba::IRVDBDataSet> row;
  // If the file has no row yet or it cannot be read, the check for an existing assignment is
  // skipped and the assignment is tried directly.
  if (database->FetchFileRow(record->GetPath(), row.Put()) && row) {
    // A file's own category list is read by fetching: it finds no entry
    // by id. Assigning the same category twice fails in the database.
    DbRef<rvdba::IRVDBCategoryList> assigned;
    if (!DbFailed(row->GetCategories(assigned.Put())) && assigned) {
      rvdba::IRVDBCategory* fetched = nullptr;
      while (!DbFailed(assigned->Fetch(&fetched)) && fetched) {
        // The holder releases each fetched category at the end of its turn. The raw pointer is
        // then cleared, so a fetch that delivers nothing ends the loop instead of showing the
        // previous category again.
        const DbRef<rvdba::IRVDBCategory> held(fetched);
        fetched = nullptr;
        if (held->GetID() == category->GetID()) return;
      }
    }
  }
  Count("CategoryAssign");
  // A failure is shown with the file's name and leaves the record's count and the other lists
  // untouched.
  const uint32_t result = category->AssignFile(record->GetPath(), nullptr);
  if (DbFailed(result)) {
    ShowDatabaseError(result, nullptr, record->GetDisplayName());
    return;
  }
  // Keeps the count in the record in step with the database without reading the file's row again.
  ++record->m_categoryCount;
  CString physical;
  record->GetPhysicalPath(physical);
  // The same path is passed twice because the file has not moved; just its assignments have
  // changed.
  NotifyPathChangedAll(physical, physical, 0);
}

// ---------------------------------------------------------------- dragging

UINT CCategoryListbox::MoveCursorAt(CRV_RVTLCDropContainer* container, CRV_RVTLCViewItem* target) {
  // Rows without a category, such as ratings, enter the vector as null, so MoveCursor sees them
  // too. The cursor display and the drop itself both ask this method, which keeps them in
  // agreement.
  std::vector<rvdba::IRVDBCategory*> dragged;
  for (CRV_RVTLCViewItem* item = container->GetFirstItem(); item; item = container->GetNextItem(item))
    dragged.push_back(CategoryOf(item));
  // The test for a target comes first because both pointers can be null: empty space in a tree
  // without a group must not pass for the group.
  return static_cast<UINT>(categoryselection::MoveCursor(dragged, CategoryOf(target), target && target == m_group));
}

UINT CCategoryListbox::QueryDropCursor(CRV_RVTLCDropContainer* container) {
  // Entries of this list are being moved within the tree; a drag from elsewhere is judged by the
  // base.
  if (!container || container->GetSourceId() != kControlId) return CCategoryListboxBase::QueryDropCursor(container);
  const POINT p = ScreenToControl(container->GetDropPoint());
  return MoveCursorAt(container, HitTest(p.x, p.y));
}

int CCategoryListbox::OnDragOver(CRV_RVTLCDropContainer* container) {
  // The base does its own part, but its answer is not used; the cursor is worked out below and
  // starts as refused.
  CCategoryListboxBase::OnDragOver(container);
  if (!container) return static_cast<int>(kCursorRefused);
  const POINT p = ScreenToControl(container->GetDropPoint());
  CRV_RVTLCViewItem* target = HitTest(p.x, p.y);
  UINT cursor = kCursorRefused;
  const UINT source = container->GetSourceId();
  if (source == kControlId) {
    cursor = MoveCursorAt(container, target);
  } else if (target && (source == kExplorerListId || source == kPlayListId || source == kDatabaseListId)) {
    // The first acceptable row decides for the whole drag. Unsuitable files among the rest are
    // sorted out later, when AssignDroppedFile tests each type.
    for (CRV_RVTLCViewItem* item = container->GetFirstItem(); item; item = container->GetNextItem(item))
      if (auto* row = dynamic_cast<CYVTessoItem*>(item)) {
        const UINT own = DragCursorOf(row);
        if (own != kCursorRefused) {
          cursor = own;
          break;
        }
      }
  }
  // The target is selected and highlighted just when a drop would be accepted there.
  if (target && cursor != kCursorRefused) {
    SelectAndNotify(target, true, false);
    if (CRV_RVTLCView* view = GetView()) view->HighlightDropTarget(target);
  }
  return static_cast<int>(cursor);
}

void CCategoryListbox::OnDropped(CRV_RVTLCDropContainer* container) {
  // Entries let go over another list are assigned there (by the main
  // window), not moved to the top of this tree.
  if (container && container->GetSourceId() == kControlId && LiesOverBox(container->GetDropPoint())) {
    MoveDraggedCategories(container);
    return;
  }
  CCategoryListboxBase::OnDropped(container);
}

bool CCategoryListbox::LiesOverBox(POINT screen) {
  CWnd* control = GetControlWindow();
  if (!control || !control->GetSafeHwnd()) return false;
  // Window rectangle and drop point are both in screen coordinates, so nothing is converted.
  // PtInRect leaves out the right and bottom edges: for a box from 0 to 200 the point 200 lies
  // outside.
  RECT rect{};
  control->GetWindowRect(&rect);
  return ::PtInRect(&rect, screen) != FALSE;
}

void CCategoryListbox::MoveDraggedCategories(CRV_RVTLCDropContainer* container) {
  const POINT p = ScreenToControl(container->GetDropPoint());
  CRV_RVTLCViewItem* target = HitTest(p.x, p.y);
  if (target && target == m_group) return;
  // A category cannot go below itself or one of its descendants: the tree
  // would lose that branch and every parent walk would loop.
  if (MoveCursorAt(container, target) == kCursorRefused) return;
  // Null when the drop lands on empty space; Relocate with null puts the categories at the top
  // level.
  rvdba::IRVDBCategory* parent = CategoryOf(target);
  // The categories are collected with a reference each before the first one is moved. A move is a
  // watched change, and a refill that follows may exchange the category objects on the rows and
  // alter the tree.
  std::vector<DbRef<rvdba::IRVDBCategory>> moving;
  for (CRV_RVTLCViewItem* item = container->GetFirstItem(); item; item = container->GetNextItem(item))
    if (rvdba::IRVDBCategory* category = CategoryOf(item)) {
      category->AddRef();
      moving.emplace_back(category);
    }
  // Changes the database alone. AddCategoryItem puts the rows below their new parent when the tree
  // is next filled.
  for (auto& category : moving) category->Relocate(parent);
}

HRESULT CCategoryListbox::OnDragEnterData(DWORD keyState, IDropData* data, DWORD* effect) {
  const HRESULT result = CCategoryListboxBase::OnDragEnterData(keyState, data, effect);
  // Decided once when the drag enters and then read at each move by OnDragOverData, which so needs
  // no look at the files.
  m_outsideEffect = DROPEFFECT_NONE;
  auto* names =
      data && data->GetType() == kCategoryListboxDroppedFilesKind ? dynamic_cast<CRvDragDrop::CDroppedFiles*>(data) : nullptr;
  const int count = names ? static_cast<int>(names->GetSize()) : 0;
  // Stops at the first file with a recognised type; that one is enough for the whole drag to be
  // accepted.
  for (int i = 0; i < count && m_outsideEffect == DROPEFFECT_NONE; ++i) {
    CFileInfo probe;
    probe.SetPath(names->GetAt(i));
    if (RefreshFileType(probe) && probe.GetType() != FileTypeNone) m_outsideEffect = DROPEFFECT_MOVE;
  }
  if (effect) *effect = m_outsideEffect;
  return result;
}

HRESULT CCategoryListbox::OnDragOverData(DWORD keyState, int x, int y, DWORD* effect, IDropData* data) {
  CCategoryListboxBase::OnDragOverData(keyState, x, y, effect, data);
  CRV_RVTLCViewItem* item = nullptr;
  if (CWnd* control = GetControlWindow()) {
    // The point arrives in screen coordinates and has to be converted before the hit test.
    POINT p{x, y};
    control->ScreenToClient(&p);
    item = HitTest(p.x, p.y);
  }
  CRV_RVTLCView* view = GetView();
  // Both conditions are needed: a usable file found on entering and a category row under the
  // pointer.
  if (m_outsideEffect != DROPEFFECT_NONE && dynamic_cast<CYVCategoryItem*>(item)) {
    if (view) view->HighlightDropTarget(item);
    if (effect) *effect = DROPEFFECT_MOVE;
    return S_OK;
  }
  // Clears the mark, so the entry the pointer has just left does not keep looking like a target.
  if (view) view->HighlightDropTarget(nullptr);
  if (effect) *effect = DROPEFFECT_NONE;
  return E_FAIL;
}

// Paste gives files to checked rows, so after this call it has no targets until something is
// checked again.
int CCategoryListbox::UncheckAll() {
  for (CRV_RVTLCViewItem* item = GetFirstChildItem(nullptr); item; item = GetNextItem(item))
    SetItemCheck(item, false, true);
  return 0;
}

// ---------------------------------------------------------------- tools

bool CCategoryListbox::ValidateToolSelection() {
  // Leaves just those entries selected that a tool can work with and tells whether one remains.
  // The rating overview and the group are taken out; the user hears of it if such a row was the
  // whole selection, otherwise it happens silently.
  CRV_RVTLCViewItem* first = GetFirstSelectedItem();
  if (!first) {
    Tell(kNoSelection, "Please select one or more categories.");
    return false;
  }
  // Worked out before anything is deselected, because the selection has changed by the time the
  // messages are chosen.
  const bool alone = GetNextSelectedItem(first) == nullptr;
  // Collected first and deselected afterwards: the walk goes from one selected row to the next and
  // would lose its place if its current row were deselected.
  std::vector<CRV_RVTLCViewItem*> refused;
  for (CRV_RVTLCViewItem* item = first; item; item = GetNextSelectedItem(item)) {
    CYVRatingItem* rating = AsRating(item);
    if ((rating && rating->IsOverview()) || (item == m_group && m_group)) refused.push_back(item);
  }
  for (CRV_RVTLCViewItem* item : refused) {
    if (alone) {
      if (item == m_group)
        Tell(kNotToGroup, "It is not possible to add files to the \"Additional categories...\" folder.");
      else
        Tell(kNotToOverview, "Files could not be added to the \"My rating\" folder.");
    }
    SelectItem(item, false, true);
  }
  return GetFirstSelectedItem() != nullptr;
}

void CCategoryListbox::TellToolMode() {
  // A copy is sent, so the listeners all hear the same mode even if one of them switches the tool
  // while being told.
  const int mode = m_toolMode;
  ForEachCategoryListener([mode](ICategoryListboxListener* listener) { listener->OnToolModeChanged(mode); });
}

void CCategoryListbox::SetToolMode(int mode) {
  m_toolMode = mode;
  TellToolMode();
  if (GetAssignToolList() != this) {
    // One box in the process stamps at a time.
    if (CCategoryListbox* previous = GetActiveToolList()) {
      // Set directly and not through EndTool, which would also clear the registration and reset
      // the cursor. The previous box is dealt with before the new registration, since the old one
      // may hold the last reference to it.
      previous->m_toolMode = kNoTool;
      previous->TellToolMode();
    }
    SetAssignToolList(this);
  }
}

bool CCategoryListbox::ToggleTool(int mode) {
  // Choosing the active tool again switches it off. Choosing the other one changes over directly,
  // for instance from remove to assign. The result is true just when the wanted tool is now on.
  if (m_toolMode == mode) {
    EndTool();
    return false;
  }
  if (!ValidateToolSelection()) {
    // The mode has not changed, but listeners hear it again so that a control already showing the
    // new tool can go back.
    TellToolMode();
    return false;
  }
  SetToolMode(mode);
  return true;
}

void CCategoryListbox::ToggleAssignTool() {
  if (!ToggleTool(kAssignTool)) return;
  CWnd* notify = GetNotifyWnd();
  CWnd* control = GetControlWindow();
  // Sent just when the assign tool has been switched on. From now on BuildSelectionFilter returns
  // null, and this message gives the owner the occasion to ask again.
  if (notify && notify->GetSafeHwnd())
    notify->SendMessage(WM_COMMAND, MAKEWPARAM(GetControlId(), 1),
                        reinterpret_cast<LPARAM>(control ? control->GetSafeHwnd() : nullptr));
}

void CCategoryListbox::ToggleRemoveTool() { ToggleTool(kRemoveTool); }

void CCategoryListbox::EndTool() {
  // The registration holds a reference: this box lives to the end of this call.
  AddRef();
  if (GetAssignToolList() == this) SetAssignToolList(nullptr);
  ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
  m_toolMode = kNoTool;
  TellToolMode();
  Release();
}

HCURSOR CCategoryListbox::GetToolCursor() {
  if (m_toolMode == kAssignTool || m_toolMode == kRemoveTool) {
    // The cursor comes from the program's own resources. If it is missing there, or no tool is
    // active, the arrow is used.
    const UINT id = m_toolMode == kAssignTool ? kCursorAssign : kCursorRemove;
    if (HCURSOR cursor = ::LoadCursor(::GetModuleHandle(nullptr), MAKEINTRESOURCE(id))) return cursor;
  }
  return ::LoadCursor(nullptr, IDC_ARROW);
}

void CCategoryListbox::SetToolCursor() { ::SetCursor(GetToolCursor()); }

void CCategoryListbox::ApplyToolToItem(CYVTessoItem* file) {
  // The entry leading to the parent folder is no file of its own, so a tool does not touch it.
  if (!file || file->IsParentDirEntry()) return;
  ApplyTool(file->GetFileInfo(TRUE));
}

void CCategoryListbox::ApplyTool(CFileInfo* record) {
  if (!record || m_toolMode == kNoTool) return;
  // The holder takes over this reference and keeps the record alive to the end of the call, since
  // the notifications sent meanwhile may make a list drop its row.
  record->AddRef();
  DbRef<CFileInfo> held(record);
  // The selection is copied first, so the loops below do not walk it while they write to the
  // database.
  std::vector<CRV_RVTLCViewItem*> entries;
  for (CRV_RVTLCViewItem* item = GetFirstSelectedItem(); item; item = GetNextSelectedItem(item))
    entries.push_back(item);
  CWriteContentInfo writer(TRUE, TRUE);
  if (m_toolMode == kAssignTool) {
    for (CRV_RVTLCViewItem* item : entries) {
      auto* entry = dynamic_cast<CYVDatabaseFolderItem*>(item);
      if (!entry) continue;
      // A folder stands for the files in it: these are given to the entry, not the folder itself.
      if (record->GetType() == FileTypeFolder)
        AddFolderFiles(record->GetPath(), entry, &writer, nullptr);
      else
        AssignDroppedFile(record, entry, &writer);
    }
    return;
  }
  // Unlike assigning, removing does not reach into folders.
  if (record->GetType() == FileTypeFolder) return;
  for (CRV_RVTLCViewItem* item : entries) {
    // Which star entry is selected makes no difference: with the two-star row chosen, a file with
    // four stars loses its rating too.
    if (AsRating(item)) {
      record->m_rating.ClearExplicitly();
      writer.Write(record, TRUE);
    } else if (rvdba::IRVDBCategory* category = CategoryOf(item)) {
      // When the database refuses, the next entry is tried and no list is told of a change.
      if (DbFailed(category->UnassignFile(record->GetPath(), 0))) continue;
      CString physical;
      record->GetPhysicalPath(physical);
      NotifyPathChangedAll(physical, physical, 0);
    }
  }
}

// ---------------------------------------------------------------- paste

BOOL CCategoryListbox::Paste() {
  CClipboardManager clipboard;
  clipboard.ReadClipboard(GetSafeHwnd());
  bool captioned = false;
  // A selected row with a caption is just the condition for pasting. The targets are the checked
  // rows, found in the loop over the whole tree below.
  for (CRV_RVTLCViewItem* item = GetFirstSelectedItem(); item && !captioned; item = GetNextSelectedItem(item))
    captioned = !item->GetText().IsEmpty();
  CRV_RVTLCView* view = GetView();
  if (clipboard.GetCount() < 1 || !captioned || !view) return FALSE;
  CWriteContentInfo writer(FALSE, TRUE);
  BOOL found = FALSE;
  for (CRV_RVTLCViewItem* item = GetFirstChildItem(nullptr); item; item = GetNextItem(item)) {
    auto* entry = dynamic_cast<CYVDatabaseFolderItem*>(item);
    if (!entry || !view->IsItemChecked(item)) continue;
    // The result says that a checked entry was found, not that files were assigned; a clipboard
    // whose items have no record still gives TRUE.
    found = TRUE;
    for (int i = 0; i < clipboard.GetCount(); ++i) {
      CFileInfo* pasted = clipboard.GetItem(i)->GetFileInfo();
      if (!pasted) continue;
      // Each entry works on its own copy: a rating drop changes the record.
      auto* copy = new CFileInfo(*pasted);
      copy->AddRef();
      DbRef<CFileInfo> held(copy);
      if (copy->GetType() == FileTypeFolder)
        AddFolderFiles(copy->GetPath(), entry, &writer, nullptr);
      else
        AssignDroppedFile(copy, entry, &writer);
    }
  }
  return found;
}

// ---------------------------------------------------------------- entries dragged onto another list

namespace {

// Null for the parent folder entry and for rows that are not files, such as headings; callers then
// look at the children.
CFileInfo* RecordOfRow(CRV_RVTLCViewItem* row) {
  auto* item = dynamic_cast<CYVTessoItem*>(row);
  return item && !item->IsParentDirEntry() ? item->GetFileInfo(TRUE) : nullptr;
}

// Searches depth first and stops at the first record found. A heading above files therefore counts
// as a valid target.
bool HoldsFiles(CTessoBaseListbox* list, CRV_RVTLCViewItem* row, int depth) {
  if (RecordOfRow(row)) return true;
  if (depth > kMaxDepth) return false;
  for (CRV_RVTLCViewItem* child = list->GetFirstChildItem(row); child; child = list->GetNextSiblingItem(child))
    if (HoldsFiles(list, child, depth + 1)) return true;
  return false;
}

}  // namespace

UINT CCategoryListbox::GetForeignDropCursor(CRV_RVTLCDropContainer* container, CTessoBaseListbox* target) {
  if (!container || !target || !target->GetView()) return kCursorRefused;
  CRV_RVTLCView* view = target->GetView();
  CRV_RVTLCViewItem* first = target->GetFirstSelectedItem();
  // With several rows selected the drop is meant for all of them, so the selection is kept.
  // Otherwise it follows the pointer to the row below it.
  if (first && target->GetNextSelectedItem(first)) {
    for (CRV_RVTLCViewItem* row = first; row; row = target->GetNextSelectedItem(row)) target->RedrawItem(row);
  } else {
    view->HighlightDropTarget(nullptr);
    POINT p = container->GetDropPoint();
    if (CWnd* control = target->GetControlWindow()) control->ScreenToClient(&p);
    // Over empty space the former selection stays, and it then decides about the cursor.
    if (CRV_RVTLCViewItem* under = target->HitTest(p.x, p.y)) {
      target->SelectAll(false);
      target->SelectItem(under, true, false);
      view->HighlightDropTarget(under);
      target->RedrawItem(under);
    }
  }
  for (CRV_RVTLCViewItem* row = target->GetFirstSelectedItem(); row; row = target->GetNextSelectedItem(row))
    if (HoldsFiles(target, row, 0)) return kCursorAssign;
  return kCursorRefused;
}

void CCategoryListbox::DropOnForeignList(CRV_RVTLCDropContainer* container, CTessoBaseListbox* target) {
  if (!container || !target) return;
  std::vector<CYVDatabaseFolderItem*> entries;
  for (CRV_RVTLCViewItem* item = container->GetFirstItem(); item; item = container->GetNextItem(item))
    if (auto* entry = dynamic_cast<CYVDatabaseFolderItem*>(item)) entries.push_back(entry);
  if (entries.empty()) return;
  // The targets are the selected rows; there is no hit test here. The drop thus relies on
  // GetForeignDropCursor having set the selection during the drag.
  std::vector<CRV_RVTLCViewItem*> rows;
  for (CRV_RVTLCViewItem* row = target->GetFirstSelectedItem(); row; row = target->GetNextSelectedItem(row))
    rows.push_back(row);
  // One writer serves all rows and entries of the drop.
  CWriteContentInfo writer(TRUE, TRUE);
  for (CRV_RVTLCViewItem* row : rows) GiveEntriesTo(target, row, entries, writer, 0);
}

// A row with a record gets each of the entries, and the search ends there. A row without one hands
// the entries down to its children, so dropping on a heading reaches the files below it. The depth
// limit bounds the recursion.
void CCategoryListbox::GiveEntriesTo(CTessoBaseListbox* target, CRV_RVTLCViewItem* row,
                                     const std::vector<CYVDatabaseFolderItem*>& entries, CWriteContentInfo& writer,
                                     int depth) {
  if (depth > kMaxDepth) return;
  if (CFileInfo* record = RecordOfRow(row)) {
    record->AddRef();
    DbRef<CFileInfo> held(record);
    for (CYVDatabaseFolderItem* entry : entries) {
      if (record->GetType() == FileTypeFolder)
        AddFolderFiles(record->GetPath(), entry, &writer, nullptr);
      else
        AssignDroppedFile(record, entry, &writer);
    }
    if (target->GetView()) target->GetView()->HighlightDropTarget(nullptr);
    return;
  }
  for (CRV_RVTLCViewItem* child = target->GetFirstChildItem(row); child; child = target->GetNextSiblingItem(child))
    GiveEntriesTo(target, child, entries, writer, depth + 1);
}

// ---------------------------------------------------------------- editing

CRV_RVTLCViewItem* CCategoryListbox::CaretOrFirstSelected() {
  // The caret row counts just while it is selected, as the caret may stand on a row outside the
  // selection. The result is null when nothing is selected.
  CRV_RVTLCViewItem* caret = GetCaretItem();
  if (caret && GetView() && GetView()->IsItemSelected(caret)) return caret;
  return GetFirstSelectedItem();
}

void CCategoryListbox::NewCategory() {
  CString picture;
  // A listener can fill in a picture for the dialog; without listeners the string stays empty.
  ForEachCategoryListener([&picture](ICategoryListboxListener* listener) { listener->GetNewCategorySource(picture); });
  CRV_RVTLCViewItem* anchor = CaretOrFirstSelected();
  // With a rating, the group or nothing selected, the new category has no parent and goes to the
  // top level.
  rvdba::IRVDBCategory* parent = AsRating(anchor) ? nullptr : CategoryOf(anchor);
  if (parent) parent->AddRef();
  CSkinImageListMgr* skin = CSkinImageListMgr::GetInstance();
  HIMAGELIST symbols = skin ? skin->GetImageList(CSkinImageListMgr::kCategoryIcons) : nullptr;
  CNewCategoryDialog dialog(CCategoryStore::Wrap(parent), symbols ? CImageList::FromHandle(symbols) : nullptr, picture,
                            this);
  if (dialog.DoModal() == IDOK && dialog.GetCreatedCategory()) {
    // The new row comes with the fill; the dialog only names the category.
    const CString name = dialog.GetName();
    // 0 stands for the top level in the comparison with the parent ids below.
    const int32_t parentId = parent ? parent->GetID() : 0;
    Refill();
    for (CRV_RVTLCViewItem* item = GetFirstChildItem(nullptr); item; item = GetNextItem(item)) {
      rvdba::IRVDBCategory* category = CategoryOf(item);
      // The row is recognised by parent and name, ignoring case. Rows in the group are passed
      // over, because the same category may appear there too. If the list is hidden, Refill has
      // made no row and nothing is selected.
      if (category && category->GetParentID() == parentId && name.CompareNoCase(category->GetName()) == 0 &&
          !IsInsideGroup(item)) {
        SelectAll(false);
        SelectItem(item, true, false);
        EnsureItemVisible(item);
        break;
      }
    }
  }
  Count("CategoryNew");
}

void CCategoryListbox::EditSelected() {
  CRV_RVTLCViewItem* item = CaretOrFirstSelected();
  if (!item) return;
  if (CYVRatingItem* rating = AsRating(item)) {
    CFilenameDlg dialog(rating->GetText(), this, false, kNameEntryTemplate);
    dialog.SetCaption(ProgramText(kCategoryListboxRenameCaption, "Rename current valuation"));
    dialog.SetPrompt(ProgramText(kCategoryListboxRenamePrompt, "Please enter the new name of the valuation:"));
    if (dialog.DoModal() == IDOK) {
      // The new name is cut to its first 255 characters.
      rating->SetText(dialog.GetFileNameString().Left(255));
      SortItems(nullptr);
    }
    return;
  }
  rvdba::IRVDBCategory* category = CategoryOf(item);
  if (!category) {
    Tell(kNotARatingEntry,
         "Please select one or more categories for this process.\nYou may not, however, select a ratings "
         "categorie.");
    return;
  }
  category->AddRef();
  CSkinImageListMgr* skin = CSkinImageListMgr::GetInstance();
  HIMAGELIST symbols = skin ? skin->GetImageList(CSkinImageListMgr::kCategoryIcons) : nullptr;
  // Persons and ordinary categories share the dialog class and differ in the template.
  const UINT templateId =
      (category->GetFlags() & kPersonFlag) ? kPersonTemplate : CRenameCategoryDlg::kCategoryTemplateId;
  CRenameCategoryDlg dialog(templateId, CCategoryStore::Wrap(category),
                            symbols ? CImageList::FromHandle(symbols) : nullptr, this);
  // The dialog works on the category itself; what remains here is to bring the rows back into
  // order.
  if (dialog.DoModal() == IDOK) SortItems(nullptr);
}

void CCategoryListbox::DeleteCaretItem() {
  if (CRV_RVTLCViewItem* item = CaretOrFirstSelected()) DeleteCategoryItem(item);
}

void CCategoryListbox::DeleteCategoryItem(CRV_RVTLCViewItem* item) {
  // Ratings and the group cannot be deleted and lead to the message.
  rvdba::IRVDBCategory* category = AsRating(item) ? nullptr : CategoryOf(item);
  if (!category) {
    Tell(kNotARatingEntry,
         "Please select one or more categories for this process.\nYou may not, however, select a ratings "
         "categorie.");
    return;
  }
  const bool person = (category->GetFlags() & kPersonFlag) != 0;
  CString text;
  // Both texts take the entry's caption, so a translation must keep exactly one %s.
  text.Format(person ? ProgramText(kDeletePersonQuestion,
                                   "Do you really want to delete the person \"%s\"? This cannot be undone!")
                     : ProgramText(kDeleteQuestion, "Do you really want to delete the category \"%s\"?"),
              item->GetText().GetString());
  // Any answer but Yes, closing the box included, leaves the category alone.
  if (InfoMessageBox(text, 0, MB_YESNO | MB_ICONQUESTION, -1, this, nullptr) != IDYES) return;
  // A person's faces leave the face data with the category.
  if (person) {
    // The id is read while the category still exists; the face data is cleared with it before the
    // category is deleted.
    const int id = category->GetID();
    RemoveFaceDataPersons(&id, 1);
  }
  // The row stays for the moment. The deletion is a watched change, and the next refill finds the
  // row unseen and removes it.
  category->Delete();
}

// ---------------------------------------------------------------- menu

int CCategoryListbox::OnContextMenu(POINT screen) {
  ShowContextMenu(screen.x, screen.y, nullptr, 0);
  return 1;
}

void CCategoryListbox::PrepareMenu(CRV_Menu* menu, int*) {
  if (!menu) return;
  IFilesListServices* services = GetFilesListServices();
  // The prepared menu is the normal case. Both ways meet at UpdateMenu, so ticks and removed
  // entries are the same for either.
  if (!services || !services->LoadMenu(*menu, kContextMenu)) {
    // Without the program's menu resources the same entries are built here.
    menu->CreatePopupMenu();
    const struct {
      UINT id;
      const char* text;
    } entries[] = {{kNewCommand, "New category"},
                   {kDeleteCommand, "Delete category"},
                   {kEditCommand, "Edit category..."},
                   {0, nullptr},
                   {kAssignToolCommand, "Assign tool"},
                   {kRemoveToolCommand, "Delete tool"},
                   {0, nullptr},
                   {kLargeSymbolsCommand, "Large symbols"},
                   {kSumSelectionCommand, "Sum multiple selection"}};
    // An id of 0 in the table stands for a separator.
    for (const auto& entry : entries) menu->AppendMenu(entry.id ? MF_STRING : MF_SEPARATOR, entry.id, entry.text);
  }
  UpdateMenu(menu);
}

void CCategoryListbox::UpdateMenu(CRV_Menu* menu) {
  if (!menu) return;
  CCategoryListboxBase::UpdateMenu(menu);
  // The tool and selection commands make sense with a listener attached; without one they are
  // removed from the menu, not greyed.
  if (HasCategoryListeners()) {
    menu->CheckMenuItem(kAssignToolCommand, MF_BYCOMMAND | (m_toolMode == kAssignTool ? MF_CHECKED : MF_UNCHECKED));
    menu->CheckMenuItem(kRemoveToolCommand, MF_BYCOMMAND | (m_toolMode == kRemoveTool ? MF_CHECKED : MF_UNCHECKED));
    // The tick is the reverse of the setting: with categories combined by AND the entry is
    // unticked, with OR it is ticked.
    menu->CheckMenuItem(kSumSelectionCommand, MF_BYCOMMAND | (GetConnectAnd() ? MF_UNCHECKED : MF_CHECKED));
  } else {
    for (UINT id : {kAssignToolCommand, kRemoveToolCommand, kSumSelectionCommand}) menu->DeleteMenu(id, MF_BYCOMMAND);
  }
}

void CCategoryListbox::ShowContextMenu(int x, int y, CWnd* owner, int) {
  CRV_Menu menu;
  PrepareMenu(&menu, nullptr);
  if (!menu.GetSafeHmenu() || static_cast<int>(menu.GetMenuItemCount()) <= 0) return;
  // TPM_RETURNCMD makes the call return the chosen id instead of sending a command. Closing the
  // menu returns 0, which ends in the default case of ExecuteMenuCommand.
  ExecuteMenuCommand(static_cast<UINT>(menu.TrackPopupMenu(TPM_RETURNCMD | TPM_NONOTIFY, x, y, owner ? owner : this)));
}

void CCategoryListbox::ExecuteMenuCommand(UINT commandId) {
  switch (commandId) {
    case kNewCommand:
      NewCategory();
      break;
    case kDeleteCommand:
      DeleteSelected();
      break;
    case kEditCommand:
      EditSelected();
      break;
    case kAssignToolCommand:
      ToggleAssignTool();
      break;
    case kRemoveToolCommand:
      ToggleRemoveTool();
      break;
    case kLargeSymbolsCommand:
      SetBigItems(!GetBigItems());
      break;
    case kSumSelectionCommand:
      SetConnectAnd(!GetConnectAnd());
      break;
    default:
      break;
  }
}

void CCategoryListbox::SetCaret(CRV_RVTLCViewItem* item) {
  CCategoryListboxBase::SetCaret(item);
  // The mode is the same, but a moved caret can mean other entries for the active tool, so
  // listeners are told again.
  if (m_toolMode != kNoTool) TellToolMode();
}

void CCategoryListbox::OnDestroy() {
  // The registration holds a reference to this box, so without this step it would go on naming a
  // box whose window is gone. It comes before the base call, while the window still exists.
  if (GetAssignToolList() == this) EndTool();
  CCategoryListboxBase::OnDestroy();
}
