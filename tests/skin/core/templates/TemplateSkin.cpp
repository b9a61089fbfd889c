/*
 * Creates the toolkit's shared services for as long as a TemplateSkin lives and runs a script that
 * draws a skin into its temporary folder. The services sit in process-wide pointers that the
 * constructor fills and the destructor clears, so only one instance may live at a time.
 */
#include "tests/skin/core/templates/TemplateSkin.h"

#include "gfx/draw/CRVStringAndIntTable.h"
#include "platform/files/PathConversion.h"
#include "skin/core/templates/CRVControlTemplateFiles.h"
#include "skin/render/CRVIniReaderCache.h"
#include "skin/render/CRV_DIBList.h"
#include "skin/render/SkinServices.h"
#include "tests/support/RunProgram.h"

namespace skin_test {

TemplateSkin::TemplateSkin() {
  CreateIniReaderCache();
  CreateControlTemplateFiles();
  g_pRVStringAndIntTable = new CRVStringAndIntTable;
  g_pRVDIBList = new CRV_DIBList;
}

TemplateSkin::~TemplateSkin() {
  // Goes first, because template entries hold a reader and images that belong to the services
  // destroyed after it.
  DestroyControlTemplateFiles();
  DestroyIniReaderCache();
  delete g_pRVDIBList;
  g_pRVDIBList = nullptr;
  delete g_pRVStringAndIntTable;
  g_pRVStringAndIntTable = nullptr;
}

bool TemplateSkin::Make(const std::string& subfolder) {
  if (!lumira::test::HaveProgram("convert")) return false;
  int exitCode = -1;
  lumira::test::RunProgram({"bash", LUMIRA_MAKE_SKIN, m_dir.file(subfolder)}, &exitCode);
  return exitCode == 0;
}

std::string TemplateSkin::Folder(const std::string& subfolder) const {
  return platform::ToDrivePath(m_dir.file(subfolder));
}

}  // namespace skin_test
