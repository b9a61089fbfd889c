#include "mediadb/categories/CCategoryStore.h"

#include <atomic>

#include "files/model/MediaTypes.h"
#include "mediadb/categories/CPredefinedCategoriesIni.h"
#include "mediadb/categories/CRVDBStreamBuf.h"
#include "mediadb/categories/ICategorySymbolMaker.h"
#include "mediadb/errors/ShowDatabaseErrorReport.h"
#include "mediadb/handler/DbRef.h"
#include "rvdba/category/CCategory.h"
#include "rvdba/category/IRVDBBuffer.h"
#include "rvdba/category/IRVDBCategory.h"
#include "ui/folders/ChooseFolder.h"

namespace {

std::atomic<ICategorySymbolMaker*> g_symbolMaker{nullptr};

DbRef<CRVDBStreamBuf> Blob(const std::vector<uint8_t>& bytes) {
  DbRef<CRVDBStreamBuf> blob;
  auto* made = new CRVDBStreamBuf;
  made->AddRef();
  *blob.Put() = made;
  blob->write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return blob;
}

// One category object of the database, held by one reference.
class DbCategory : public IDialogCategory {
 public:
  explicit DbCategory(rvdba::IRVDBCategory* category) : m_category(category) {}
  ~DbCategory() override { m_category->Release(); }
  DbCategory(const DbCategory&) = delete;
  DbCategory& operator=(const DbCategory&) = delete;

  CString GetName() override { return m_category->GetName(); }
  bool GetSymbol(std::vector<uint8_t>& stream) override {
    DbRef<rvdba::IRVDBBuffer> buffer;
    if (DbFailed(m_category->GetIcon(buffer.Put())) || !buffer.get() || buffer->GetSize() <= 0) return false;
    stream.assign(buffer->GetData(), buffer->GetData() + buffer->GetSize());
    return true;
  }
  uint32_t Rename(const char* name) override { return m_category->Rename(name); }
  uint32_t SetSymbol(const std::vector<uint8_t>& stream) override {
    DbRef<CRVDBStreamBuf> blob = Blob(stream);
    return m_category->SetIcon(blob.get());
  }
  rvdba::IRVDBCategory* Object() const { return m_category; }

 private:
  rvdba::IRVDBCategory* m_category;
};

}  // namespace

CCategoryStore::CCategoryStore(const CString& predefinedFile) : m_predefinedFile(predefinedFile) {}

CCategoryStore::CCategoryStore() : m_lookUpFile(true) {}

CString CCategoryStore::PredefinedFile() const {
  return m_lookUpFile ? PredefinedCategoriesIniPath() : m_predefinedFile;
}

DialogCategoryPtr CCategoryStore::Wrap(rvdba::IRVDBCategory* category) {
  if (!category) return nullptr;
  return std::make_shared<DbCategory>(category);
}

uint32_t CCategoryStore::CreateCategory(const char* name, const DialogCategoryPtr& parent,
                                        const std::vector<uint8_t>* symbol, int flags, DialogCategoryPtr& created) {
  created.reset();
  auto* parentObject = dynamic_cast<DbCategory*>(parent.get());
  DbRef<CRVDBStreamBuf> blob;
  if (symbol && !symbol->empty()) blob = Blob(*symbol);
  rvdba::IRVDBCategory* made = nullptr;
  const uint32_t result =
      rvdba::CCategory::CreateCategory(name, parentObject ? parentObject->Object() : nullptr, blob.get(), &made, flags);
  created = Wrap(made);
  return result;
}

CString CCategoryStore::GetPersonsCategoryName() {
  CString name;
  const CString predefined = PredefinedFile();
  if (predefined.IsEmpty()) return name;
  CPredefinedCategoriesIni file(predefined);
  if (!file.GetPersonsCategoryName(name)) name.Empty();
  return name;
}

DialogCategoryPtr CCategoryStore::GetPersonsCategory() {
  const CString predefined = PredefinedFile();
  if (predefined.IsEmpty()) return nullptr;
  CPredefinedCategoriesIni file(predefined);
  rvdba::IRVDBCategory* persons = nullptr;
  if (!file.CreatePersonsCategory(&persons, nullptr)) return nullptr;
  return Wrap(persons);
}

void CCategoryStore::ShowDatabaseError(uint32_t result, CWnd* parent) {
  (void)parent;
  ShowDatabaseErrorReport(result, nullptr, nullptr);
}

bool CCategoryStore::MakeSymbol(const char* path, CRV_AlphaDIB& symbol) {
  ICategorySymbolMaker* maker = GetCategorySymbolMaker();
  return maker && path && maker->MakeSymbol(path, symbol);
}

bool CCategoryStore::ChoosePictureFile(CWnd* parent, const CString& startFolder, CString& path) {
  CString filter;
  if (!BuildFileFilterString(filter, 3)) return false;
  filter += "||";
  CString chosen;
  if (!startFolder.IsEmpty()) chosen = startFolder.Right(1) == "\\" ? startFolder : startFolder + "\\";
  if (!ChooseFile(parent, filter, chosen)) return false;
  path = chosen;
  return true;
}

void SetCategorySymbolMaker(ICategorySymbolMaker* maker) { g_symbolMaker.store(maker); }

ICategorySymbolMaker* GetCategorySymbolMaker() { return g_symbolMaker.load(); }
