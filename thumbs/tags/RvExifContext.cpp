/*
 * Forwards calls to one reference-counted CExifContext, made with the handle and released with it.
 * The allocation answers null instead of throwing, so each method that goes through the pointer
 * tests it first; CheckFile needs no context.
 */
#include "thumbs/tags/RvExifContext.h"

#include <new>

#include "thumbs/tags/CExifContext.h"

namespace RvExif {

RvExifContext::RvExifContext() : m_context(new (std::nothrow) CExifContext) {
  if (m_context) m_context->AddRef();
}

RvExifContext::~RvExifContext() {
  if (!m_context) return;
  // Clear has to come first, while the reference held here still keeps the context alive.
  m_context->Clear();
  m_context->Release();
}

DWORD RvExifContext::Open(const char* path) { return m_context ? m_context->Open(path) : kExifFailed; }

DWORD RvExifContext::Write(const char* path) { return m_context ? m_context->Write(path) : kExifFailed; }

DWORD RvExifContext::CheckFile(const char* path) { return CExifContext::CheckFile(path); }

DWORD RvExifContext::GetTag(int publicId, IRvExifTag** out) {
  // The out pointer is nulled here, so the caller never sees a stale tag pointer after this
  // failure.
  if (!m_context) {
    *out = nullptr;
    return kExifFailed;
  }
  return m_context->GetTag(publicId, out);
}

const BYTE* RvExifContext::GetThumbnailData() const { return m_context ? m_context->GetThumbnailData() : nullptr; }

DWORD RvExifContext::GetThumbnailLength(DWORD* length) const {
  return m_context ? m_context->GetThumbnailLength(length) : kExifFailed;
}

DWORD RvExifContext::SetThumbnail(const BYTE* data, DWORD length, DWORD) {
  return m_context ? m_context->SetThumbnail(data, length) : kExifFailed;
}

}  // namespace RvExif
