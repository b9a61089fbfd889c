/*
 * Finds out whether a Windows Media file announces protected content, using only the header object
 * at its start. BeginFile drops the former file, has Open load a bounded part of that header, then
 * keeps the path. Open passes the loaded bytes to ReadHeader, which walks the listed objects until
 * one of three identifiers turns up. EndFile resets the state that the other calls leave behind.
 */
#include "files/media/CTessoDrmLicenceReader.h"

#include <cstring>
#include <string>
#include <vector>

#include "platform/base/LittleEndian.h"
#include "platform/files/Files.h"
#include "platform/kernel/Errors.h"

namespace {

using Guid = uint8_t[16];

// Object identifiers as they are stored: the first three fields little-endian.
constexpr Guid kHeaderObject = {0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11,
                                0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};
constexpr Guid kContentEncryption = {0xFB, 0xB3, 0x11, 0x22, 0x23, 0xBD, 0xD2, 0x11,
                                     0xB4, 0xB7, 0x00, 0xA0, 0xC9, 0x55, 0xFC, 0x6E};
constexpr Guid kExtendedContentEncryption = {0x14, 0xE6, 0x8A, 0x29, 0x22, 0x26, 0x17, 0x4C,
                                             0xB9, 0x35, 0xDA, 0xE0, 0x7E, 0xE9, 0x28, 0x9C};
constexpr Guid kDigitalSignature = {0xFC, 0xB3, 0x11, 0x22, 0x23, 0xBD, 0xD2, 0x11,
                                    0xB4, 0xB7, 0x00, 0xA0, 0xC9, 0x55, 0xFC, 0x6E};

// Identifier and 64-bit size of every object; the header object adds a
// 32-bit count of its objects and two reserved bytes.
constexpr size_t kObjectHeaderBytes = 24;
constexpr size_t kHeaderObjectBytes = 30;

bool Is(const uint8_t* at, const Guid& guid) { return std::memcmp(at, guid, sizeof(Guid)) == 0; }

}  // namespace

bool CTessoDrmLicenceReader::ReadHeader(const uint8_t* data, size_t size, bool& isProtected) {
  isProtected = false;
  if (!data || size < kHeaderObjectBytes || !Is(data, kHeaderObject)) return false;
  uint64_t headerSize = 0;
  uint32_t count = 0;
  le::Get(data, size, 16, headerSize);
  le::Get(data, size, 24, count);
  if (headerSize < kHeaderObjectBytes) return false;
  // A header cut short by the buffer is walked as far as its bytes go. Both values are at least 30
  // here, so `end - at` starts without wrapping below zero.
  const size_t end = headerSize < size ? static_cast<size_t>(headerSize) : size;
  size_t at = kHeaderObjectBytes;
  // Each object takes at least its own header, so the walk ends by the
  // header's end whatever the count claims.
  for (uint32_t i = 0; i < count && end - at >= kObjectHeaderBytes; ++i) {
    uint64_t objectSize = 0;
    le::Get(data, size, at + 16, objectSize);
    if (Is(data + at, kContentEncryption) || Is(data + at, kExtendedContentEncryption) ||
        Is(data + at, kDigitalSignature)) {
      isProtected = true;
      return true;
    }
    // A size under 24 could stall the walk, and one past the end would make `end - at` wrap.
    // Either ends the walk with the content reported as unprotected, yet the header still counts
    // as read.
    if (objectSize < kObjectHeaderBytes || objectSize > end - at) break;
    at += static_cast<size_t>(objectSize);
  }
  return true;
}

bool CTessoDrmLicenceReader::BeginFile(const char* path) {
  OutputDebugString((std::string("\nBeginFile( ") + (path ? path : "") + " )\n").c_str());
  EndFile();
  if (!path || !*path) return false;
  // A file that is no Windows Media file carries no protection.
  Open(path);
  // Copied only after Open, because Open calls EndFile, which empties m_path.
  std::strncpy(m_path, path, sizeof m_path - 1);
  m_path[sizeof m_path - 1] = 0;
  OutputDebugString(m_protected ? "IsProtected()...true\n" : "IsProtected()...false\n");
  return true;
}

int CTessoDrmLicenceReader::Open(const char* path) {
  EndFile();
  if (!path) return 0;
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  uint8_t start[kHeaderObjectBytes];
  DWORD done = 0;
  std::vector<uint8_t> header;
  if (ReadFile(file, start, sizeof start, &done, nullptr) && done == sizeof start && Is(start, kHeaderObject)) {
    uint64_t claimed = 0;
    le::Get(start, sizeof start, 16, claimed);
    // The limit is applied to the 64-bit claim before it is narrowed: a claim of 5 MiB loads 4
    // MiB.
    const uint32_t wanted = claimed > kMaxHeaderBytes ? kMaxHeaderBytes : static_cast<uint32_t>(claimed);
    if (wanted >= sizeof start) {
      // These 30 bytes have already been consumed from the file, so they are copied and the next
      // read continues behind them.
      header.assign(start, start + sizeof start);
      header.resize(wanted);
      DWORD rest = 0;
      // A short read shrinks the buffer to the bytes that arrived, so the zero filling from resize
      // is not walked as objects.
      if (ReadFile(file, header.data() + sizeof start, wanted - static_cast<DWORD>(sizeof start), &rest, nullptr))
        header.resize(sizeof start + rest);
      else
        header.resize(sizeof start);
    }
  }
  CloseHandle(file);
  if (header.empty() || !ReadHeader(header.data(), header.size(), m_protected)) return 0;
  m_open = true;
  return 1;
}

void CTessoDrmLicenceReader::EndFile() {
  m_open = false;
  m_protected = false;
  m_path[0] = 0;
}
