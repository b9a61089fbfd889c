#pragma once
// The process-wide list through which skin templates share their images:
// one image per path (compared byte for byte, so letter case matters), with
// the number of holders and a keep flag that leaves the image in the list
// when its last holder lets go. GUI thread only.

#include <memory>
#include <string>
#include <vector>

class CRV_DIB;

class CRV_DIBList {
 public:
  struct Entry {
    std::string path;
    CRV_DIB* image = nullptr;  // owned
    unsigned char keep = 0;
    int count = 0;
  };

  CRV_DIBList() = default;
  virtual ~CRV_DIBList();
  CRV_DIBList(const CRV_DIBList&) = delete;
  CRV_DIBList& operator=(const CRV_DIBList&) = delete;

  // The shared image of `path` with one more holder; null when it cannot be
  // loaded (nothing is then left in the list).
  CRV_DIB* Load(const char* path, unsigned char keep);
  // Drops one holder of the image and clears the caller's pointer; false
  // for a null pointer or an image the list does not hold.
  bool Release(CRV_DIB*& image);
  void RemoveAt(int index);
  void Clear();
  // The first matching entry; null when none, with the entry count in *index.
  Entry* FindByPath(const char* path, int* index = nullptr);
  Entry* FindByImage(const CRV_DIB* image, int* index = nullptr);
  int GetCount() const { return static_cast<int>(m_entries.size()); }

 private:
  std::vector<std::unique_ptr<Entry>> m_entries;
};
