#include "engine/setup/SongEnvelope.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/setup/LayerChunks.h"
#include "platform/base/LittleEndian.h"
#include "platform/media/Mmio.h"

namespace songenvelope {

namespace {

constexpr size_t kFormHeader = 12;
constexpr size_t kListType = 4;

}  // namespace

std::vector<uint8_t> Wrap(const std::vector<uint8_t>& listBody) {
  std::vector<uint8_t> form = {'M', 'A', 'K', 'E'};
  // Readers skip the project chunk, whatever it holds.
  const uint8_t project[4] = {};
  layerchunks::AppendChunk(form, "PROJ", project, sizeof project);
  std::vector<uint8_t> list = {'S', 'T', 'U', 'P'};
  list.insert(list.end(), listBody.begin(), listBody.end());
  layerchunks::AppendChunk(form, "LIST", list.data(), list.size());
  std::vector<uint8_t> out;
  layerchunks::AppendChunk(out, "RIFF", form.data(), form.size());
  return out;
}

bool FindSongList(const uint8_t* data, size_t size, const uint8_t*& body, size_t& bodySize) {
  if (!data || size < kFormHeader || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "MAKE", 4) != 0)
    return false;
  uint32_t formSize = 0;
  le::Get(data, size, 4, formSize);
  // A form that claims more than the file holds is read as far as it goes.
  const size_t end = std::min(size, static_cast<size_t>(formSize) + 8);
  size_t position = kFormHeader;
  while (position <= end && end - position >= 8) {
    uint32_t length = 0;
    le::Get(data, end, position + 4, length);
    const size_t available = end - position - 8;
    // A list cut short (a file broken off while written) is read as far as
    // it goes; other chunks must be whole to be skipped.
    const bool isList = std::memcmp(data + position, "LIST", 4) == 0 && available >= kListType &&
                        std::memcmp(data + position + 8, "STUP", 4) == 0;
    if (isList) {
      body = data + position + 8 + kListType;
      bodySize = std::min<size_t>(length, available) - std::min<size_t>(kListType, length);
      return true;
    }
    if (length > available) return false;
    position += 8 + length + (length & 1);
  }
  return false;
}

bool ReadSongFile(const char* path, std::vector<uint8_t>& data) {
  std::string name = path ? path : "";
  HMMIO file = mmioOpen(name.data(), nullptr, MMIO_READ);
  if (!file) return false;
  const LONG length = mmioSeek(file, 0, 2);
  bool read = length >= 0 && static_cast<size_t>(length) <= kMaxSongFileBytes && mmioSeek(file, 0, 0) == 0;
  if (read) {
    data.assign(static_cast<size_t>(length), 0);
    read = length == 0 || mmioRead(file, reinterpret_cast<HPSTR>(data.data()), length) == length;
  }
  mmioClose(file, 0);
  return read;
}

bool WriteSongFile(const char* path, const std::vector<uint8_t>& data) {
  if (data.size() > kMaxSongFileBytes) return false;
  std::string name = path ? path : "";
  HMMIO file = mmioOpen(name.data(), nullptr, MMIO_CREATE | MMIO_WRITE);
  if (!file) return false;
  const LONG size = static_cast<LONG>(data.size());
  const bool written = mmioWrite(file, reinterpret_cast<const char*>(data.data()), size) == size;
  // Closing writes the file; a writer that failed leaves the old one.
  if (!written) {
    mmioClose(file, 0);
    return false;
  }
  return mmioClose(file, 0) == MMSYSERR_NOERROR;
}

}  // namespace songenvelope
