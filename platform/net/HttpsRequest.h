#pragma once
// One HTTPS request through libcurl, for the few small documents the
// program fetches (with the user's consent). Plain http and every other
// scheme are refused, also as the target of a redirect; the answer is
// bounded in size and the whole request in time.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct HttpsOptions {
  long timeoutMs = 10000;
  // The time the connection may take; 0: the whole request's time.
  long connectTimeoutMs = 0;
  // A transfer that moves fewer than `stallBytesPerSecond` bytes a second
  // (either way) for `stallSeconds` has stalled and ends; 0: no such
  // limit. A long transfer keeps going as long as it moves.
  long stallSeconds = 0;
  long stallBytesPerSecond = 1;
  size_t maxBody = 1 << 20;
  // A CA bundle to trust instead of the system's (a test's own certificate).
  std::string caFile;
  // Set from another thread to end the request early (it then fails).
  const std::atomic<bool>* cancel = nullptr;
};

struct HttpsResult {
  long status = 0;    // the HTTP status, 0 when no answer came
  std::string body;   // the answer's body
  std::string error;  // why the request failed; never holds the body
};

// POSTs an empty body to `url`. True when an answer came (any status);
// false for a refused address, a time-out, an oversized answer or a
// network or TLS failure.
bool HttpsPost(const std::string& url, const HttpsOptions& options, HttpsResult& result);
// GETs the document at `url`; answers as HttpsPost.
bool HttpsGet(const std::string& url, const HttpsOptions& options, HttpsResult& result);
// POSTs `body` as `contentType` to `url`; answers as HttpsPost.
bool HttpsPostBody(const std::string& url, const std::string& contentType, const std::string& body,
                   const HttpsOptions& options, HttpsResult& result);

// Extra header lines of a transfer ("Name: value"); values that carry a
// session stay out of the address, where servers log them.
using HttpsHeaders = std::vector<std::string>;

// POSTs the file at the Linux path `file` as the body, read block by block
// (any size; never held whole). `progress`, when set, is told the bytes
// sent so far and the file's size. Answers as HttpsPost; false as well when
// the file cannot be read.
bool HttpsPostFile(const std::string& url, const HttpsHeaders& headers, const std::string& file,
                   const HttpsOptions& options, HttpsResult& result,
                   const std::function<void(uint64_t, uint64_t)>& progress = {});

// POSTs `body` and writes a status-200 answer to the Linux path `file`
// through a temporary file renamed into place, at most `maxFileBytes`
// bytes (larger answers fail and leave no file). Any other status keeps
// its (bounded) answer in result.body and writes nothing.
bool HttpsPostToFile(const std::string& url, const std::string& contentType, const std::string& body,
                     const std::string& file, uint64_t maxFileBytes, const HttpsOptions& options,
                     HttpsResult& result);

}  // namespace platform
