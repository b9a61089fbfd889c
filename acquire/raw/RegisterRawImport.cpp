/*
 * Hooks RAW support into the program: a static factory makes a new importer for each request, and
 * a flag turns repeated registration into a no-op.
 */
#include "acquire/raw/RegisterRawImport.h"

#include "acquire/raw/CRawImport.h"
#include "acquire/raw/CRawImportOptsDlg.h"
#include "imaging/import/CImageImport.h"

namespace {

class CRawImportFactory : public IImageImportFactory {
 public:
  CImageImportBase* Create() override { return new CRawImport(); }
};

}  // namespace

void RegisterRawImport() {
  static CRawImportFactory factory;
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterImageImportFactory(&factory, true);
  RegisterRawImportOptions();
}
