#include "ui/dialogs/CRVTessoImageList.h"

CRVTessoImageList& CRVTessoImageList::Instance() {
  static CRVTessoImageList list;
  return list;
}

CRV_DIB* CRVTessoImageList::Get(const CString& path) {
  for (const auto& image : m_images)
    if (image->GetPath() == path) return image.get();
  auto image = std::make_unique<CRVTessoImage>(path);
  if (!image->LoadFromFile(path.GetString())) return nullptr;
  m_images.push_back(std::move(image));
  return m_images.back().get();
}
