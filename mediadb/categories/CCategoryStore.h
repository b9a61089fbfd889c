#pragma once
// The category dialogs' store over the media database's own category
// objects, registered with the window layer at start.

#include "platform/base/CString.h"
#include "ui/categories/ICategoryStore.h"

namespace rvdba {
class IRVDBCategory;
}

class CCategoryStore : public ICategoryStore {
 public:
  // `predefinedFile`: the predefined-categories file that names the persons
  // category; empty for none.
  explicit CCategoryStore(const CString& predefinedFile);
  // The program's store: the file is looked up in the common configuration
  // folder when it is needed, since the folders are set up only during start.
  CCategoryStore();

  uint32_t CreateCategory(const char* name, const DialogCategoryPtr& parent, const std::vector<uint8_t>* symbol,
                          int flags, DialogCategoryPtr& created) override;
  CString GetPersonsCategoryName() override;
  DialogCategoryPtr GetPersonsCategory() override;
  void ShowDatabaseError(uint32_t result, CWnd* parent) override;
  // Through the registered symbol maker; false without one.
  bool MakeSymbol(const char* path, CRV_AlphaDIB& symbol) override;
  // The open dialog with every picture type, starting in `startFolder`.
  bool ChoosePictureFile(CWnd* parent, const CString& startFolder, CString& path) override;

  // Takes over one reference of `category`; null for null.
  static DialogCategoryPtr Wrap(rvdba::IRVDBCategory* category);

 private:
  CString PredefinedFile() const;

  CString m_predefinedFile;
  bool m_lookUpFile = false;
};
