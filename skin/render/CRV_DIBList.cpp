#include "skin/render/CRV_DIBList.h"

#include <memory>
#include <utility>

#include "gfx/dib/CRV_DIB.h"

CRV_DIBList::~CRV_DIBList() { Clear(); }

CRV_DIB* CRV_DIBList::Load(const char* path, unsigned char keep) {
  if (!path) return nullptr;
  if (Entry* existing = FindByPath(path)) {
    ++existing->count;
    return existing->image;
  }
  auto image = std::make_unique<CRV_DIB>();
  if (!image->LoadFromFile(path)) return nullptr;
  auto entry = std::make_unique<Entry>();
  entry->path = path;
  entry->image = image.get();
  entry->keep = keep;
  entry->count = 1;
  m_entries.push_back(std::move(entry));
  return image.release();
}

bool CRV_DIBList::Release(CRV_DIB*& image) {
  if (!image) return false;
  int index = 0;
  Entry* entry = FindByImage(image, &index);
  if (!entry) return false;
  const int before = entry->count--;
  if (before <= 1 && !entry->keep) RemoveAt(index);
  image = nullptr;
  return true;
}

void CRV_DIBList::RemoveAt(int index) {
  if (index < 0 || index >= GetCount()) return;
  delete m_entries[static_cast<size_t>(index)]->image;
  m_entries.erase(m_entries.begin() + index);
}

void CRV_DIBList::Clear() {
  for (int i = GetCount() - 1; i >= 0; --i) RemoveAt(i);
}

CRV_DIBList::Entry* CRV_DIBList::FindByPath(const char* path, int* index) {
  for (int i = 0; i < GetCount(); ++i) {
    if (path && m_entries[static_cast<size_t>(i)]->path == path) {
      if (index) *index = i;
      return m_entries[static_cast<size_t>(i)].get();
    }
  }
  if (index) *index = GetCount();
  return nullptr;
}

CRV_DIBList::Entry* CRV_DIBList::FindByImage(const CRV_DIB* image, int* index) {
  for (int i = 0; i < GetCount(); ++i) {
    if (image && m_entries[static_cast<size_t>(i)]->image == image) {
      if (index) *index = i;
      return m_entries[static_cast<size_t>(i)].get();
    }
  }
  if (index) *index = GetCount();
  return nullptr;
}
