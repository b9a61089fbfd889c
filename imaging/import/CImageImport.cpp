/*
 * Holds the process-wide list of importer factories and walks it for an importer that copes with
 * the current file. Open takes the first one that accepts the name; GetImageInfo and ReadPixels
 * ask that one first and, when it fails, search on behind its index with a fresh importer for each
 * entry tried. On return m_current and m_index agree, and after a search that found nothing the
 * next one starts at the front again.
 */
#include "imaging/import/CImageImport.h"

#include <vector>

#include "imaging/import/CBmpImport.h"
#include "imaging/import/CGeneralImport.h"
#include "imaging/import/CJpgImport.h"

namespace {

template <typename Importer>
class CBuiltInFactory : public IImageImportFactory {
 public:
  CImageImportBase* Create() override { return new Importer(); }
};

// Filled on first use, so that no static constructor order matters; read
// only afterwards.
std::vector<IImageImportFactory*>& Factories() {
  static CBuiltInFactory<CJpgImport> jpeg;
  static CBuiltInFactory<CBmpImport> bmp;
  static CBuiltInFactory<CGeneralImport> general;
  // The order decides who is asked first: the general importer takes every name, so a factory
  // behind it gets its turn only after that one has failed.
  static std::vector<IImageImportFactory*> list{&jpeg, &bmp, &general};
  return list;
}

}  // namespace

void RegisterImageImportFactory(IImageImportFactory* factory, bool front) {
  if (!factory) return;
  auto& list = Factories();
  // An insertion at the front moves the other entries up by one, so an index held by a live
  // CImageImport would then point at the wrong factory.
  if (front)
    list.insert(list.begin(), factory);
  else
    list.push_back(factory);
}

CImageImport::CImageImport(const char* name) {
  if (name) m_name = name, m_hasName = true;
}

CImageImport::~CImageImport() = default;

int CImageImport::Open(const char* name) {
  m_current.reset();
  m_index = -1;
  if (!name) return IMPORT_FAILED;
  m_name = name;
  m_hasName = true;
  const auto& list = Factories();
  for (size_t i = 0; i < list.size(); ++i) {
    std::unique_ptr<CImageImportBase> candidate(list[i]->Create());
    if (candidate && candidate->Open(name) == IMPORT_OK) {
      m_current = std::move(candidate);
      m_index = static_cast<int>(i);
      return IMPORT_OK;
    }
  }
  return IMPORT_FAILED;
}

int CImageImport::GetImageInfo(IMAGE_IMPORT_INFO* info, int kind, const IMAGE_READ_OPTIONS* options) {
  if (!m_hasName) return IMPORT_NO_NAME;
  if (!info) return IMPORT_BAD_ARGUMENT;
  int firstFailure = kind;
  if (m_current) {
    firstFailure = m_current->GetImageInfo(info, kind, options);
    if (firstFailure == IMPORT_OK) {
      m_info = *info;
      return IMPORT_OK;
    }
    m_current.reset();
  }
  const auto& list = Factories();
  // With the built-in list, a PNG named photo.jpg is accepted by the JPEG importer at index 0; its
  // size cannot be read there, and the search goes on at 1.
  for (size_t i = static_cast<size_t>(m_index + 1); i < list.size(); ++i) {
    std::unique_ptr<CImageImportBase> candidate(list[i]->Create());
    IMAGE_IMPORT_INFO found{};
    if (candidate && candidate->Open(m_name.c_str()) == IMPORT_OK &&
        candidate->GetImageInfo(&found, kind, nullptr) == IMPORT_OK) {
      m_current = std::move(candidate);
      m_index = static_cast<int>(i);
      *info = m_info = found;
      return IMPORT_OK;
    }
  }
  m_index = -1;
  return firstFailure;
}

int CImageImport::ReadPixels(BITMAPINFOHEADER* header, BYTE* pixels, unsigned size, const IMAGE_READ_OPTIONS* options) {
  if (!m_hasName) return IMPORT_NO_NAME;
  int failure = IMPORT_FAILED;
  if (m_current) {
    failure = m_current->ReadPixels(header, pixels, size, options);
    if (failure == IMPORT_OK) return IMPORT_OK;
    m_current.reset();
  }
  // Flags that a later importer does not report rule it out: half size plus quiet is 17, and
  // against capabilities of 16 the test 17 & ~16 leaves 1.
  const int wanted = options ? options->flags : 0;
  const auto& list = Factories();
  for (size_t i = static_cast<size_t>(m_index + 1); i < list.size(); ++i) {
    std::unique_ptr<CImageImportBase> candidate(list[i]->Create());
    IMAGE_IMPORT_INFO found{};
    if (!candidate || candidate->Open(m_name.c_str()) != IMPORT_OK ||
        candidate->GetImageInfo(&found, 1, nullptr) != IMPORT_OK || (wanted & ~found.capabilities) != 0)
      continue;
    if (candidate->ReadPixels(header, pixels, size, options) == IMPORT_OK) {
      m_current = std::move(candidate);
      m_index = static_cast<int>(i);
      m_info = found;
      return IMPORT_OK;
    }
  }
  m_index = -1;
  return failure;
}
