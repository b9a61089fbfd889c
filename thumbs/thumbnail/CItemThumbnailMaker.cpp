#include "thumbs/thumbnail/CItemThumbnailMaker.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/gdi/GdiTypes.h"
#include "platform/mfc/CDC.h"
#include "thumbs/thumbnail/CFolderViewThumbnail.h"
#include "thumbs/thumbnail/CThumbnail.h"
#include "thumbs/thumbnail/CThumbnailFrameSimple.h"
#include "thumbs/thumbnail/ThumbnailMemory.h"

namespace {

// The outline a row asks for around its picture.
constexpr COLORREF kFrameColour = RGB(0x80, 0x80, 0x80);

IItemThumbnail* Wrap(CThumbnail* thumbnail) {
  if (!thumbnail) return nullptr;
  return new CItemThumbnail(thumbnail);
}

}  // namespace

CItemThumbnail::CItemThumbnail(CThumbnail* thumbnail)
    : m_thumbnail(thumbnail), m_preliminary(thumbnail->IsPreliminary()) {
  m_thumbnail->AddRef();
}

CItemThumbnail::~CItemThumbnail() { m_thumbnail->Release(); }

LONG CItemThumbnail::AddRef() { return ++m_references; }

LONG CItemThumbnail::Release() {
  const LONG left = --m_references;
  if (left == 0) delete this;
  return left;
}

BOOL CItemThumbnail::DrawStretched(HDC dc, const RECT& box, BYTE alpha, BOOL faded, BOOL frame, RECT* covered) {
  if (!dc || m_thumbnail->IsEmpty()) return FALSE;
  CDC target;
  target.Attach(dc);
  CThumbnailFrameSimple outline(1, kFrameColour);
  RECT used{};
  m_thumbnail->DrawStretched(&target, &box, &used, alpha, faded, frame ? &outline : nullptr);
  target.Detach();
  if (covered) *covered = used;
  return TRUE;
}

void CItemThumbnail::SetOutdated(BOOL outdated) { m_thumbnail->SetOutdated(outdated); }

BOOL CItemThumbnail::IsOutdated() const { return m_thumbnail->IsOutdated(); }

void CItemThumbnail::SetPreliminary(BOOL preliminary) { m_preliminary = preliminary ? TRUE : FALSE; }

BOOL CItemThumbnail::IsPreliminary() const { return m_preliminary; }

int CItemThumbnail::GetWidth() const { return m_thumbnail->GetWidth(); }

void CItemThumbnail::SetSubIndex(int index) { m_thumbnail->SetSubIndex(index); }

BOOL CItemThumbnail::HasSubItem() { return m_thumbnail->HasSubItem(); }

BOOL CItemThumbnail::IsSampleDisplayOpen() { return m_thumbnail->IsSampleDisplayOpen(); }

IItemThumbnail* CItemThumbnail::CopySmall(int maxWidth) {
  if (maxWidth <= 0 || maxWidth > std::numeric_limits<int16_t>::max() || m_thumbnail->IsEmpty()) return nullptr;
  auto* copy = new CThumbnail;
  copy->AddRef();
  IItemThumbnail* result = nullptr;
  if (copy->CopyFrom(m_thumbnail, MAKELONG(maxWidth, maxWidth))) {
    copy->SetOutdated(m_thumbnail->IsOutdated());
    result = Wrap(copy);
  }
  copy->Release();
  return result;
}

IItemThumbnail* CItemThumbnailMaker::CreateThumbnailForFile(CFileInfo* record, int mode, int size) {
  CThumbnail* thumbnail = ::CreateThumbnailForFile(record, mode, size);
  if (!thumbnail) return nullptr;
  thumbnail->AddRef();
  IItemThumbnail* result = Wrap(thumbnail);
  thumbnail->Release();
  return result;
}

IItemThumbnail* CItemThumbnailMaker::CreateFolderViewThumbnail(CFileInfo* folder, int mode, int size) {
  if (!folder || size <= 0) return nullptr;
  auto* thumbnail = new CFolderViewThumbnail;
  thumbnail->AddRef();
  const SIZE box{size, size};
  IItemThumbnail* result = thumbnail->Create(folder, &box, FALSE, mode, nullptr, nullptr) ? Wrap(thumbnail) : nullptr;
  thumbnail->Release();
  return result;
}

LONG CItemThumbnailMaker::GetThumbnailMemoryUsed() { return ::GetThumbnailMemoryUsed(); }

BOOL CItemThumbnailMaker::CachesThumbnail(CFileInfo* record, int size) {
  return IsThumbnailCached(record, size) ? TRUE : FALSE;
}

IItemThumbnail* CItemThumbnailMaker::CreateThumbnailFromBitmap(const BYTE* packed, size_t size) {
  // Bitmaps come from devices: the header must describe no more rows than
  // the buffer holds.
  if (!packed || size < sizeof(BITMAPINFOHEADER)) return nullptr;
  BITMAPINFOHEADER header{};
  std::memcpy(&header, packed, sizeof header);
  if (header.biSize != sizeof(BITMAPINFOHEADER) || header.biBitCount != 24 || header.biWidth <= 0 ||
      header.biHeight <= 0)
    return nullptr;
  const unsigned long long stride = (static_cast<unsigned long long>(header.biWidth) * 3 + 3) & ~3ull;
  if (stride * static_cast<unsigned long long>(header.biHeight) > size - sizeof(BITMAPINFOHEADER)) return nullptr;
  auto* thumbnail = new CThumbnail;
  thumbnail->AddRef();
  IItemThumbnail* result = nullptr;
  // The buffer may not be aligned for the header; the copy is.
  std::vector<BYTE> aligned(packed, packed + size);
  if (thumbnail->CreateFromDib(reinterpret_cast<const BITMAPINFOHEADER*>(aligned.data()))) {
    thumbnail->SetOutdated(FALSE);
    result = Wrap(thumbnail);
  }
  thumbnail->Release();
  return result;
}

void RegisterItemThumbnailMaker() {
  static CItemThumbnailMaker maker;
  SetItemThumbnailFactory(&maker);
}
