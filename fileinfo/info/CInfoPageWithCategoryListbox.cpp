/*
 * Shows a file's categories as ticks in a list box and carries the ticked set into records.
 * Loading remembers the record's list in m_loaded and ticks it; Exchange(true) builds a new list
 * in m_edited from the ticks; ApplyToFile then hands that list to a record whose own differs.
 * Without a list box nothing is read, so m_edited stays null and ApplyToFile returns 0. The list
 * box and both lists are held by counted references, swapped through Replace.
 */
#include "fileinfo/info/CInfoPageWithCategoryListbox.h"

#include "browser/categories/CCategoryListbox.h"
#include "fileinfo/info/CFilePropertiesBase.h"
#include "files/model/CFileInfoEx.h"
#include "mediadb/categories/CCategoryList.h"
#include "navigator/pages/CNavigatorListPage.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/User.h"
#include "skin/core/templates/TreeListViewTemplate.h"

namespace {

bool CategoryCommand(int command) {
  return command == IDOK || command == CFilePropertiesBase::kPreviousFile || command == CFilePropertiesBase::kNextFile ||
         command == CInfoPageWithCategoryListbox::kReplaceCategories;
}

template <class T>
void Replace(T*& held, T* next) {
  // Taking the new reference first matters when both pointers are the same object: releasing first
  // could destroy it while it is still needed.
  if (next) next->AddRef();
  if (held) held->Release();
  held = next;
}

}  // namespace

CInfoPageWithCategoryListbox::~CInfoPageWithCategoryListbox() {
  Replace(m_loaded, static_cast<CCategoryList*>(nullptr));
  Replace(m_edited, static_cast<CCategoryList*>(nullptr));
  if (m_listbox) {
    // The window goes before the reference, since the release may delete the object behind it.
    if (m_listbox->GetSafeHwnd()) m_listbox->DestroyWindow();
    m_listbox->Release();
  }
}

void CInfoPageWithCategoryListbox::HoldCategoryListbox(CCategoryListbox* box) { Replace(m_listbox, box); }

bool CInfoPageWithCategoryListbox::CreateCategoryListWindow(const RECT& rect, CRVControlTemplateCacheEntry* templates,
                                                            const char* templateName) {
  if (!m_listbox || !m_window || !m_window->m_hWnd) return false;
  // A second call keeps the existing window and does not apply the new rectangle or template.
  if (m_listbox->GetSafeHwnd()) return true;
  if (m_listbox->CreateWithView(m_window, kCategoryList, rect, 1, 0, 0) != 0) return false;
  if (templates && !ApplyTreeListViewTemplate(m_listbox, templates, templateName)) return true;
  m_listbox->LoadListState(nullptr, nullptr);
  m_listbox->SetBigItems(CCategoryListbox::GetBigItems());
  m_listbox->SetViewStyle(0);
  // A click ticks or unticks one entry; the ticks are the selection.
  m_listbox->SetClickMode(1);
  m_listbox->SetCheckFollowsSelection(true);
  m_listbox->SetShowRatings(false);
  // The skin's check boxes stand in for the expand buttons.
  CNavigatorListPage::UseSkinExpandIcons(*m_listbox);
  // Fills once the dialog shows it.
  m_listbox->RestartAsyncWork();
  return true;
}

int CInfoPageWithCategoryListbox::LoadFromFile(const CFileInfo* record) {
  if (!m_listbox) return 1;
  const auto* withCategories = dynamic_cast<const CFileInfoEx*>(record);
  auto* categories = withCategories ? dynamic_cast<CCategoryList*>(withCategories->GetCategoryList()) : nullptr;
  Replace(m_loaded, categories);
  // Until the next read there is no edited list, so the ticks of the last file cannot be applied
  // to this one.
  Replace(m_edited, static_cast<CCategoryList*>(nullptr));
  ShowLoadedCategories();
  return 1;
}

void CInfoPageWithCategoryListbox::ShowLoadedCategories() {
  if (!m_listbox) return;
  // Ticks left from the file shown before must not carry over.
  m_listbox->SelectCategories(nullptr);
  if (m_listbox->GetSafeHwnd()) m_listbox->SelectAll(false);
  if (m_loaded) m_listbox->SelectCategories(m_loaded);
}

void CInfoPageWithCategoryListbox::Exchange(bool read) {
  if (!read || !m_window || !m_window->m_hWnd || !m_listbox || !m_listbox->GetSafeHwnd()) return;
  auto* edited = new CCategoryList;
  // A fresh object for each read: records may still hold the list of an earlier one, and refilling
  // that would change their categories.
  Replace(m_edited, edited);
  m_listbox->GetSelectedCategories(edited);
  // With no loaded list, a single tick counts as a change and no ticks do not.
  edited->m_modified = m_loaded ? m_loaded->IsDifferent(*edited) : edited->Size() != 0;
}

int CInfoPageWithCategoryListbox::ApplyToFile(CFileInfo* record, int command) {
  auto* withCategories = dynamic_cast<CFileInfoEx*>(record);
  if (!m_edited || !withCategories || !CategoryCommand(command)) return 0;
  // A missing list is replaced just like one of different content; an equal one keeps its own
  // object.
  const auto* current = dynamic_cast<CCategoryList*>(withCategories->GetCategoryList());
  // Every record of a "Replace" run shares the one list.
  if (!current || current->IsDifferent(*m_edited)) withCategories->SetCategoryList(m_edited);
  return 1;
}

void CInfoPageWithCategoryListbox::EnableEditing(BOOL enable) {
  if (!m_window || !m_window->m_hWnd) return;
  for (int id : {static_cast<int>(kNewCategory), static_cast<int>(kCategoryList)})
    if (HWND control = ::GetDlgItem(m_window->m_hWnd, id)) ::EnableWindow(control, enable);
}

void CInfoPageWithCategoryListbox::NewCategory() {
  if (m_listbox) m_listbox->NewCategory();
}
