#pragma once
// The base of the tag pages of the information dialog: the categories of
// a file as a list with check marks, written back into the record as a new
// list each time the controls are read. Only the image page has a list
// box; the music pages keep the base's category controls hidden and
// neither read nor apply categories. The controls live in the dialog's
// window.

#include "platform/base/WinTypes.h"

class CCategoryList;
class CCategoryListbox;
class CRVControlTemplateCacheEntry;
class CFileInfo;
class CWnd;

class CInfoPageWithCategoryListbox {
 public:
  enum CategoryControl { kNewCategory = 34256, kReplaceCategories = 5042, kCategoriesLabel = 5052, kCategoryList = 2956 };

  CInfoPageWithCategoryListbox() = default;
  CInfoPageWithCategoryListbox(const CInfoPageWithCategoryListbox&) = delete;
  CInfoPageWithCategoryListbox& operator=(const CInfoPageWithCategoryListbox&) = delete;
  virtual ~CInfoPageWithCategoryListbox();

  void SetWindow(CWnd* dialog) { m_window = dialog; }
  virtual int LoadFromFile(const CFileInfo* record);
  virtual int ApplyToFile(CFileInfo* record, int command);
  virtual void EnableEditing(BOOL enable);
  void NewCategory();
  // Controls to the members (read) or the members to the controls.
  virtual void Exchange(bool read);

  // The name under which a skin layout places the category list.
  static constexpr const char* kCategoryListName = "IDC_MYLIST_CATEGORIES";

  // Makes the list box's window in `rect` of the dialog, dressed by the
  // layout's tree-list template `templateName` of `templates` (none: the
  // program's own look), and fills it from the database; a page without a
  // list box makes nothing. False when the window could not be made (the
  // page then leaves categories alone).
  bool CreateCategoryListWindow(const RECT& rect, CRVControlTemplateCacheEntry* templates = nullptr,
                                const char* templateName = nullptr);
  CCategoryListbox* GetCategoryListbox() const { return m_listbox; }
  // Ticks exactly the loaded record's categories; the box can tick only
  // once it is on the screen, so the dialog calls this again when shown.
  void ShowLoadedCategories();
  // The list built from the check marks by the last read, or null.
  CCategoryList* GetEditedList() const { return m_edited; }

 protected:
  // The page holds one reference on the box for its whole life.
  void HoldCategoryListbox(CCategoryListbox* box);

  CWnd* m_window = nullptr;

 private:
  CCategoryListbox* m_listbox = nullptr;
  CCategoryList* m_edited = nullptr;
  CCategoryList* m_loaded = nullptr;
};
