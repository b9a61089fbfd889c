/*
 * Finds the link row pictures by trying the current skin's folder, then the default skin's, then
 * the program's own bitmap, and hands the results to the tooltip class.
 */
#include "ui/tooltip/ToolTipLinkBitmaps.h"

#include <memory>
#include <string>

#include "gfx/dib/CRV_DIB.h"
#include "platform/files/FileApi.h"
#include "skin/controls/tooltip/CRV_ToolTip.h"
#include "ui/dialogs/IDialogApplication.h"

namespace {

constexpr UINT kLinkBitmapResource = 18038;

std::unique_ptr<CRV_DIB> LoadFromFolder(const CString& folder, const char* name, const char* extension) {
  if (folder.IsEmpty()) return nullptr;
  std::string path(folder.GetString());
  if (path.back() != '\\') path += '\\';
  path += std::string(name) + "." + extension;
  // A file that does not exist counts as an ordinary miss, so the caller moves on to the next
  // place without a load attempt.
  if (GetFileAttributes(path.c_str()) == INVALID_FILE_ATTRIBUTES) return nullptr;
  auto picture = std::make_unique<CRV_DIB>();
  if (!picture->LoadFromFile(path.c_str())) return nullptr;
  return picture;
}

}  // namespace

CRV_DIB* LoadLinkBitmap(const char* name, const char* extension) {
  if (!name || !extension) return nullptr;
  // Without an application object there are no skin folders, and the search goes straight to the
  // program's bitmap.
  if (IDialogApplication* application = GetDialogApplication()) {
    if (auto picture = LoadFromFolder(application->GetSkinFolderPath(), name, extension)) return picture.release();
    if (auto picture = LoadFromFolder(application->GetDefaultSkinFolderPath(), name, extension))
      return picture.release();
  }
  auto picture = std::make_unique<CRV_DIB>();
  // The name plays no part here, so different names end with the same picture. If loading or
  // conversion fails, the unique_ptr frees it.
  if (!picture->LoadFromResource(kLinkBitmapResource) || !picture->ConvertBitDepth(24)) return nullptr;
  return picture.release();
}

void LoadToolTipLinkBitmaps() {
  CRV_ToolTip::SetLinkSheets(LoadLinkBitmap("LnkPlain", "bmp"), LoadLinkBitmap("LnkPress", "bmp"),
                             LoadLinkBitmap("LnkMover", "bmp"));
}
