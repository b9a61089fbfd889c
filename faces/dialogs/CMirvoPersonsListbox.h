#pragma once
// The persons of the face recognition dialog: the categories of the media
// database whose flags have bit 1 set. It finds the person a face of a
// picture is given to, puts the face library's suggestions on top, gives
// the selected person a face and makes a new person for one. A category
// with flag bit 2 is the parent new persons are made under.

#include <cstdint>
#include <map>
#include <vector>

#include "browser/categories/CCategoryListboxBase.h"
#include "rvdba/frame/RVDBAssignROI.h"

class CFileInfo;
class CRV_Menu;
class CYVCategoryItem;
namespace rvdba {
class IRVDBCategory;
class IRVDBCategoryList;
}  // namespace rvdba

class CMirvoPersonsListbox : public CCategoryListboxBase {
 public:
  static constexpr UINT kControlId = 6103;
  static constexpr UINT kMenuId = 5894;
  static constexpr UINT kNewPersonCommand = 34256, kDeletePersonCommand = 34257, kEditPersonCommand = 34258;
  static constexpr UINT kDeleteQuestion = 64494;

  CMirvoPersonsListbox();

  void Refill() override;
  void DeleteCategoryItem(CRV_RVTLCViewItem* item) override;
  void DeleteItem(CRV_RVTLCViewItem* item) override;
  void ShowContextMenu(int x, int y, CWnd* owner, int flags) override;
  void ExecuteMenuCommand(UINT commandId) override;
  int OnContextMenu(POINT screen) override;
  // Menu 5894 of the program's menus, or the same entries made here.
  void PrepareMenu(CRV_Menu* menu, int* states) override;

  // The person whose region for this picture matches `region`, or null.
  CYVCategoryItem* FindPersonOfFace(const CFileInfo* record, const rvdba::RVDBAssignROI& region);
  CYVCategoryItem* GetPersonItem(int32_t id) const;
  // Whether `item` (null: the first selected) is the top row.
  bool IsSuggestedPerson(CRV_RVTLCViewItem* item);
  CYVCategoryItem* GetSelectedPerson();
  // Assigns the picture with the region to the selected person. False
  // (and the user told) when the database refused the write; false without
  // a selected person.
  bool AssignSelectedPerson(const CFileInfo* record, const rvdba::RVDBAssignROI& region);
  // Those persons move to the top in this order; the top one is selected.
  void MoveSuggestionsToTop(const std::vector<int32_t>& ids);
  // Asks for the new person's name; the new person is selected and handed
  // back, null when the user cancelled. `picture` (or null) is the photo
  // the face is cut from for the person's symbol.
  CYVCategoryItem* CreatePersonForFace(const BITMAPINFOHEADER* picture, const RECT& face);

  // Where a w × h face goes in the 32 × 32 symbol: fitted into 31 × 31,
  // its proportions kept, centred.
  static RECT FaceIconRect(int w, int h);
  static rvdba::IRVDBCategory* CategoryOf(CRV_RVTLCViewItem* item);

 protected:
  ~CMirvoPersonsListbox() override;

 private:
  bool EnsureCategoryList();
  void EditSelectedPerson();

  rvdba::IRVDBCategoryList* m_categories = nullptr;
  std::map<int32_t, CYVCategoryItem*> m_items;
  rvdba::IRVDBCategory* m_newPersonParent = nullptr;
};
