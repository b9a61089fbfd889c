#pragma once
// What the category dialogs need of the media database, which lives higher
// up and registers its store at start: creating, renaming and giving
// symbols to categories, the persons category, the database's error report
// and symbols made from picture files. Without a store the dialogs create
// nothing.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/CString.h"

class CRV_AlphaDIB;
class CWnd;

// The database's answers the dialogs tell apart.
constexpr uint32_t kCategoryCreated = 0;
constexpr uint32_t kCategoryExists = 5;
constexpr uint32_t kCategoryNameTaken = 0x8000000F;
inline bool IsCategoryFailure(uint32_t result) { return (result & 0x80000000u) != 0; }

// One category of the media database.
class IDialogCategory {
 public:
  virtual ~IDialogCategory() = default;
  virtual CString GetName() = 0;
  // The stored symbol as an alpha DIB stream; false when it has none.
  virtual bool GetSymbol(std::vector<uint8_t>& stream) = 0;
  virtual uint32_t Rename(const char* name) = 0;
  virtual uint32_t SetSymbol(const std::vector<uint8_t>& stream) = 0;
};
using DialogCategoryPtr = std::shared_ptr<IDialogCategory>;

class ICategoryStore {
 public:
  virtual ~ICategoryStore() = default;
  // Finds or creates `name` below `parent` (null: a main category) with
  // the symbol stream (null: none); `created` gets the category, new or
  // found. Answers the database's result.
  virtual uint32_t CreateCategory(const char* name, const DialogCategoryPtr& parent, const std::vector<uint8_t>* symbol,
                                  int flags, DialogCategoryPtr& created) = 0;
  // The persons category of the predefined categories: its name (empty
  // when the file has none) and the category, found or created.
  virtual CString GetPersonsCategoryName() = 0;
  virtual DialogCategoryPtr GetPersonsCategory() = 0;
  // Shows the database error dialog for a failed result.
  virtual void ShowDatabaseError(uint32_t result, CWnd* parent) = 0;
  // A 32 x 32 symbol of a picture file on the mask colour; false when the
  // file gives none.
  virtual bool MakeSymbol(const char* path, CRV_AlphaDIB& symbol) = 0;
  // Lets the user choose a picture file; false when none was chosen.
  virtual bool ChoosePictureFile(CWnd* parent, const CString& startFolder, CString& path) = 0;
};

// Null until the database side registers.
ICategoryStore* GetCategoryStore();
// Registers (or, with null, withdraws) the store; not owned.
void SetCategoryStore(ICategoryStore* store);
