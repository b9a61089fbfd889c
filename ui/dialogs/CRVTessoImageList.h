#pragma once
// The skin images of the program's dialogs, read from disk once per run
// and shared: a second dialog that names the same file borrows the bitmap
// already loaded. Images stay until the program ends. GUI thread only.

#include <memory>
#include <vector>

#include "gfx/dib/CRV_DIB.h"
#include "platform/base/CString.h"

// A skin image that knows the full path it was loaded from.
class CRVTessoImage : public CRV_DIB {
 public:
  explicit CRVTessoImage(const CString& path) : m_path(path) {}
  const CString& GetPath() const { return m_path; }

 private:
  CString m_path;
};

class CRVTessoImageList {
 public:
  static CRVTessoImageList& Instance();

  // The cached image of `path`, else a newly loaded one; null when the
  // file cannot be loaded (nothing is cached then).
  CRV_DIB* Get(const CString& path);
  size_t GetCount() const { return m_images.size(); }

 private:
  std::vector<std::unique_ptr<CRVTessoImage>> m_images;
};
