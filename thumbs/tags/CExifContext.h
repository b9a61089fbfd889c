#pragma once
// The Exif data of one photo in memory: a copy of its Exif APP1 segment, the
// five TIFF directories made from it and the embedded thumbnail. Reads only
// the head of the file; writes the whole photo anew beside it and renames it
// into place, so a failed write leaves the photo as it was.

#include <memory>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"
#include "thumbs/tags/ExifCodes.h"

namespace RvExif {

class CExifIFD;
class IRvExifTag;

class CExifContext {
 public:
  CExifContext();
  virtual ~CExifContext();
  CExifContext(const CExifContext&) = delete;
  CExifContext& operator=(const CExifContext&) = delete;

  virtual LONG AddRef();
  virtual LONG Release();

  void Clear();
  DWORD Open(const char* path);
  DWORD Write(const char* path);
  static DWORD CheckFile(const char* path);
  DWORD GetTag(int publicId, IRvExifTag** out);
  const BYTE* GetThumbnailData() const { return m_thumbnail; }
  DWORD GetThumbnailLength(DWORD* out) const;
  DWORD SetThumbnail(const BYTE* data, DWORD length);

  // Numbers in the photo's byte order.
  bool IsBigEndian() const { return m_bigEndian; }
  WORD Get16(const BYTE* p) const;
  DWORD Get32(const BYTE* p) const;
  void Put16(BYTE* p, WORD value) const;
  void Put32(BYTE* p, DWORD value) const;

  // The TIFF block of the segment copy (offsets in the data count from it).
  BYTE* Tiff() { return m_segment.data() + kTiffStart; }
  DWORD TiffSize() const { return m_segment.size() > kTiffStart ? static_cast<DWORD>(m_segment.size() - kTiffStart) : 0; }

  // The size the segment's length field will at most have.
  unsigned long long Estimate() const;
  // Room left below the segment limit.
  unsigned long long FreeSpace() const;
  // What a value of `bytes` adds to its directory beyond its entry: values
  // start at even offsets, as TIFF readers expect.
  static unsigned long long CountedBytes(unsigned long long bytes) { return bytes > 4 ? (bytes + 1) & ~1ULL : 0; }

  // The directory, or null when absent.
  CExifIFD* Directory(int index) const { return m_directories[index].get(); }
  // The directory, made (with its pointer tag, and IFD0) when absent.
  CExifIFD* GetDirectory(int index);

  // The APP1 segment from its FF E1 marker on; kExifFailed when it would
  // pass the segment limit.
  DWORD BuildSegment(std::vector<BYTE>& out);

  static constexpr size_t kTiffStart = 10;

 private:
  DWORD ReadSegment(const char* path);
  DWORD ParseSegment();
  void ReadThumbnail();
  void DropThumbnailDirectory();
  // Forgets a directory that could not be read; the block is then never
  // written back.
  void DropDirectory(int index);

  std::vector<BYTE> m_segment;
  bool m_bigEndian = false;
  bool m_dropped = false;
  std::unique_ptr<CExifIFD> m_directories[kExifDirectories];
  const BYTE* m_thumbnail = nullptr;
  std::vector<BYTE> m_thumbnailCopy;
  LONG m_refs = 0;
};

}  // namespace RvExif
