#pragma once
// Whether a Windows Media file (ASF: .wma, .wmv, .asf) carries protected
// content. The file's header object lists the objects that describe the
// content; protected content is announced there by a content-encryption
// object (the original or the extended kind) or by a digital signature of
// the protected header. No licence is looked up: the reader tells whether
// the file needs one, which is what the record keeps.

#include <cstddef>
#include <cstdint>

class CTessoDrmLicenceReader {
 public:
  // The most of the header object that is read; a header that claims more
  // is judged on its first part.
  static constexpr uint32_t kMaxHeaderBytes = 4u << 20;

  CTessoDrmLicenceReader() = default;
  ~CTessoDrmLicenceReader() = default;
  CTessoDrmLicenceReader(const CTessoDrmLicenceReader&) = delete;
  CTessoDrmLicenceReader& operator=(const CTessoDrmLicenceReader&) = delete;

  // Holds the file (up to 259 characters of its path) and reads its
  // protection; false without a path, and nothing is held then.
  bool BeginFile(const char* path);
  // Nonzero when the file is a Windows Media file whose header could be
  // read; its protection is then known.
  int Open(const char* path);
  // Nonzero for a held file whose header announces protected content.
  int IsProtected() const { return m_protected ? 1 : 0; }
  // Forgets the file.
  void EndFile();
  const char* GetPath() const { return m_path; }

  // The same on the file's first bytes: false when they do not begin with
  // a header object; else `isProtected` tells.
  static bool ReadHeader(const uint8_t* data, size_t size, bool& isProtected);

 private:
  bool m_open = false;
  bool m_protected = false;
  char m_path[260] = {};
};
