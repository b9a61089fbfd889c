#include "rvdba/client/FbBlob.h"

#include <algorithm>

#include "rvdba/client/FbClient.h"
#include "rvdba/client/FbDatabase.h"
#include "rvdba/client/FbException.h"
#include "rvdba/client/FbTransaction.h"

namespace rvdba::fb {

namespace {
constexpr size_t kSegment = 32 * 1024;
}

FbBlob::FbBlob(FbDatabase& database, FbTransaction& transaction) : database_(database), transaction_(transaction) {}

FbBlob::~FbBlob() {
  if (!handle_) return;
  ISC_STATUS_ARRAY status{};
  if (writing_)
    FbClient::Get().isc_cancel_blob(status, &handle_);
  else
    FbClient::Get().isc_close_blob(status, &handle_);
}

void FbBlob::Create() {
  if (handle_) throw FbException("FbBlob::Create", "the blob is open");
  ISC_STATUS_ARRAY status{};
  FbClient::Get().isc_create_blob2(status, database_.Handle(), transaction_.Handle(), &handle_, &id_, 0, nullptr);
  FbException::Check(status, "FbBlob::Create");
  writing_ = true;
}

void FbBlob::Open(const ISC_QUAD& id) {
  if (handle_) throw FbException("FbBlob::Open", "the blob is open");
  id_ = id;
  ISC_STATUS_ARRAY status{};
  FbClient::Get().isc_open_blob2(status, database_.Handle(), transaction_.Handle(), &handle_, &id_, 0, nullptr);
  FbException::Check(status, "FbBlob::Open");
  writing_ = false;
}

void FbBlob::Write(const void* data, size_t size) {
  if (!handle_ || !writing_) throw FbException("FbBlob::Write", "the blob is not created");
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const auto part = static_cast<unsigned short>(std::min(size, kSegment));
    ISC_STATUS_ARRAY status{};
    FbClient::Get().isc_put_segment(status, &handle_, part, bytes);
    FbException::Check(status, "FbBlob::Write");
    bytes += part;
    size -= part;
  }
}

size_t FbBlob::Read(void* data, size_t size) {
  if (!handle_ || writing_) throw FbException("FbBlob::Read", "the blob is not open");
  char* bytes = static_cast<char*>(data);
  size_t total = 0;
  while (total < size) {
    const auto want = static_cast<unsigned short>(std::min(size - total, kSegment));
    unsigned short got = 0;
    ISC_STATUS_ARRAY status{};
    const ISC_STATUS result = FbClient::Get().isc_get_segment(status, &handle_, &got, want, bytes + total);
    if (result == isc_segstr_eof) break;
    // isc_segment only says the segment went on beyond the buffer.
    if (result != isc_segment) FbException::Check(status, "FbBlob::Read");
    total += got;
  }
  return total;
}

std::string FbBlob::ReadAll() {
  std::string result;
  char buffer[16 * 1024];
  for (size_t n; (n = Read(buffer, sizeof buffer)) > 0;) result.append(buffer, n);
  return result;
}

void FbBlob::Close() {
  if (!handle_) return;
  ISC_STATUS_ARRAY status{};
  FbClient::Get().isc_close_blob(status, &handle_);
  FbException::Check(status, "FbBlob::Close");
  handle_ = 0;
  writing_ = false;
}

void FbBlob::Cancel() {
  if (!handle_) return;
  ISC_STATUS_ARRAY status{};
  FbClient::Get().isc_cancel_blob(status, &handle_);
  handle_ = 0;
  writing_ = false;
}

}  // namespace rvdba::fb
