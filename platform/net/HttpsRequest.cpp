/*
 * Runs one HTTPS transfer at a time through a libcurl that is loaded at run time. The public
 * functions differ mainly in the Upload they fill in; Request does the shared work of checking the
 * address, setting the options, running the transfer and turning curl's code into a result. During
 * the transfer curl calls back into Collect for the answer, Supply for a body read from a file and
 * CheckCancel for an early end. These callbacks leave their findings in the Sink and Source on the
 * caller's stack, so both must live until the transfer has returned.
 */
#include "platform/net/HttpsRequest.h"

#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/files/UniqueFile.h"
#include "platform/net/CurlLibrary.h"

namespace platform {

namespace {

// Where the answer goes: the body string, or (for a status-200 answer of a
// download) an open file.
struct Sink {
  std::string* body;
  size_t limit;
  // Set by Collect just before it aborts, so that Request can tell its own refusal from curl's
  // general write error.
  bool overflow = false;
  const CurlLibrary* lib = nullptr;
  CURL* curl = nullptr;
  std::FILE* file = nullptr;
  uint64_t fileLimit = 0;
  uint64_t written = 0;
  bool writeFailed = false;
};

// Returning anything other than the `n` bytes offered makes curl end the transfer with an error,
// so 0 is the way to refuse a block.
size_t Collect(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  const size_t n = size * count;
  if (sink->file) {
    // The headers arrive before the body, so the status is known here. Anything but 200, say a 404
    // with an explanation, falls through to the body string and leaves the file empty.
    long status = 0;
    sink->lib->easyGetinfo(sink->curl, CURLINFO_RESPONSE_CODE, &status);
    if (status == 200) {
      // A block is taken whole or not at all: with a limit of 1000, 900 written and a block of
      // 200, 1100 > 1000 ends the transfer at 900.
      if (sink->written + n > sink->fileLimit) {
        sink->overflow = true;
        return 0;
      }
      if (std::fwrite(data, 1, n, sink->file) != n) {
        sink->writeFailed = true;
        return 0;
      }
      sink->written += n;
      return n;
    }
  }
  // An answer of exactly `limit` bytes still passes; the first byte beyond it fails.
  if (sink->body->size() + n > sink->limit) {
    sink->overflow = true;
    return 0;  // aborts the transfer
  }
  sink->body->append(data, n);
  return n;
}

struct Source {
  std::FILE* file = nullptr;
  uint64_t size = 0;
  uint64_t sent = 0;
  const std::function<void(uint64_t, uint64_t)>* progress = nullptr;
};

// fread gives 0 both at the end of the file and on an error. Only ferror tells them apart, and
// without it a read error would look like the end of the body.
size_t Supply(char* buffer, size_t size, size_t count, void* user) {
  auto* source = static_cast<Source*>(user);
  const size_t n = std::fread(buffer, 1, size * count, source->file);
  if (n == 0 && std::ferror(source->file)) return CURL_READFUNC_ABORT;
  source->sent += n;
  if (source->progress && *source->progress) (*source->progress)(source->sent, source->size);
  return n;
}

// A result other than 0 makes curl stop with CURLE_ABORTED_BY_CALLBACK, which Request reports as
// "cancelled".
int CheckCancel(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto* cancel = static_cast<const std::atomic<bool>*>(user);
  return cancel && cancel->load() ? 1 : 0;
}

bool IsHttps(const std::string& url) {
  return url.size() > 8 && (url.compare(0, 8, "https://") == 0 || url.compare(0, 8, "HTTPS://") == 0);
}

// The defaults describe a GET. The views and pointers own nothing, so what they refer to must
// outlive the call to Request.
struct Upload {
  bool post = false;
  std::string_view contentType;
  std::string_view body;
  const HttpsHeaders* headers = nullptr;
  Source* source = nullptr;   // the body read from a file instead
  std::FILE* target = nullptr;  // a status-200 answer written here
  uint64_t targetLimit = 0;
};

// One request; a POST sends `upload.body`, otherwise the document is got.
bool Request(const std::string& url, const HttpsOptions& options, HttpsResult& result, const Upload& upload) {
  // Clears what an earlier request left in the caller's object, so that even a refusal below
  // starts from status 0 and an empty body.
  result = HttpsResult{};
  if (!IsHttps(url)) {
    result.error = "only https addresses are fetched";
    return false;
  }
  const CurlLibrary* lib = OpenCurlLibrary();
  if (!lib) {
    result.error = "no HTTP library (libcurl) is installed";
    return false;
  }
  CURL* curl = lib->easyInit();
  if (!curl) {
    result.error = "no HTTP session";
    return false;
  }
  Sink sink{&result.body, options.maxBody};
  sink.lib = lib;
  sink.curl = curl;
  sink.file = upload.target;
  sink.fileLimit = upload.targetLimit;
  lib->easySetopt(curl, CURLOPT_URL, url.c_str());
  lib->easySetopt(curl, CURLOPT_PROTOCOLS_STR, "https");
  // Redirects are followed, so their targets need the same restriction as the first address.
  lib->easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  lib->easySetopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  lib->easySetopt(curl, CURLOPT_MAXREDIRS, 5L);
  curl_slist* headers = nullptr;
  const std::string typeHeader = "Content-Type: " + std::string(upload.contentType);
  if (upload.post) {
    lib->easySetopt(curl, CURLOPT_POST, 1L);
    if (upload.source) {
      lib->easySetopt(curl, CURLOPT_READFUNCTION, Supply);
      lib->easySetopt(curl, CURLOPT_READDATA, upload.source);
      lib->easySetopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(upload.source->size));
      // No "Expect: 100-continue" round: the service answers only at the end.
      headers = lib->slistAppend(headers, "Expect:");
    } else {
      // curl keeps this pointer and does not copy the bytes; they stay valid because the transfer
      // ends before Request returns. The explicit size lets a body contain zero bytes.
      lib->easySetopt(curl, CURLOPT_POSTFIELDS, upload.body.data());
      lib->easySetopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(upload.body.size()));
    }
    if (!upload.contentType.empty()) headers = lib->slistAppend(headers, typeHeader.c_str());
    if (upload.headers)
      for (const std::string& line : *upload.headers) headers = lib->slistAppend(headers, line.c_str());
    // curl uses the list during the transfer without copying it, so it is freed only after the
    // handle is cleaned up.
    if (headers) lib->easySetopt(curl, CURLOPT_HTTPHEADER, headers);
  }
  if (options.cancel) {
    lib->easySetopt(curl, CURLOPT_XFERINFOFUNCTION, CheckCancel);
    lib->easySetopt(curl, CURLOPT_XFERINFODATA, options.cancel);
    // curl calls the progress function only when NOPROGRESS is switched off.
    lib->easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
  }
  lib->easySetopt(curl, CURLOPT_TIMEOUT_MS, options.timeoutMs);
  lib->easySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                   options.connectTimeoutMs > 0 ? options.connectTimeoutMs : options.timeoutMs);
  if (options.stallSeconds > 0) {
    lib->easySetopt(curl, CURLOPT_LOW_SPEED_LIMIT, options.stallBytesPerSecond);
    lib->easySetopt(curl, CURLOPT_LOW_SPEED_TIME, options.stallSeconds);
  }
  // Keeps curl from using signals for its time-outs, which would disturb a program with several
  // threads.
  lib->easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
  lib->easySetopt(curl, CURLOPT_WRITEFUNCTION, Collect);
  lib->easySetopt(curl, CURLOPT_WRITEDATA, &sink);
  if (!options.caFile.empty()) lib->easySetopt(curl, CURLOPT_CAINFO, options.caFile.c_str());
  const CURLcode code = lib->easyPerform(curl);
  if (code == CURLE_OK) lib->easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
  curl_off_t spentUs = 0;
  lib->easyGetinfo(curl, CURLINFO_TOTAL_TIME_T, &spentUs);
  // curl reports a stall and the overall limit with the same code, so the time spent decides. With
  // timeoutMs 600000 and an end after 45000000 µs, 45000 < 600000 counts as stalled.
  const bool stalled = code == CURLE_OPERATION_TIMEDOUT && options.stallSeconds > 0 &&
                       spentUs / 1000 < static_cast<curl_off_t>(options.timeoutMs);
  lib->easyCleanup(curl);
  lib->slistFreeAll(headers);
  if (code != CURLE_OK) {
    // The sink's flags come first because curl's own text would name only a failed write.
    result.error = sink.overflow                  ? "the answer is too large"
                   : sink.writeFailed                  ? "the answer could not be written"
                   : code == CURLE_ABORTED_BY_CALLBACK ? "cancelled"
                   : stalled ? "the transfer stalled: nothing moved for " + std::to_string(options.stallSeconds) + " s"
                                                       : lib->easyStrerror(code);
    // Part of an answer may have been collected before the failure; it must not pass for a whole
    // one.
    result.body.clear();
    result.status = 0;
    return false;
  }
  return true;
}

}  // namespace

bool HttpsPost(const std::string& url, const HttpsOptions& options, HttpsResult& result) {
  // The body is "" and not a default view: curl takes a null POSTFIELDS pointer as a request to
  // use the read callback.
  return Request(url, options, result, Upload{true, {}, ""});
}

bool HttpsGet(const std::string& url, const HttpsOptions& options, HttpsResult& result) {
  return Request(url, options, result, Upload{});
}

bool HttpsPostBody(const std::string& url, const std::string& contentType, const std::string& body,
                   const HttpsOptions& options, HttpsResult& result) {
  return Request(url, options, result, Upload{true, contentType, body});
}

bool HttpsPostFile(const std::string& url, const HttpsHeaders& headers, const std::string& file,
                   const HttpsOptions& options, HttpsResult& result,
                   const std::function<void(uint64_t, uint64_t)>& progress) {
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(file, error);
  std::FILE* in = error ? nullptr : std::fopen(file.c_str(), "rb");
  if (!in) {
    result = HttpsResult{};
    result.error = "the file cannot be read";
    return false;
  }
  // The size measured above is announced as the length of the body, and `in` stays open until
  // Request has returned.
  Source source{in, static_cast<uint64_t>(size), 0, &progress};
  Upload upload{true, "application/octet-stream", {}};
  upload.headers = &headers;
  upload.source = &source;
  const bool answered = Request(url, options, result, upload);
  std::fclose(in);
  return answered;
}

bool HttpsPostToFile(const std::string& url, const std::string& contentType, const std::string& body,
                     const std::string& file, uint64_t maxFileBytes, const HttpsOptions& options,
                     HttpsResult& result) {
  const std::filesystem::path target(file);
  // The temporary file is made in the target's own folder, so that the rename stays within one
  // file system and replaces the target in a single step.
  const std::string partial =
      CreateUniqueFile(target.parent_path().string(), "." + target.filename().string() + ".", ".part");
  std::FILE* out = partial.empty() ? nullptr : std::fopen(partial.c_str(), "wb");
  if (!out) {
    if (!partial.empty()) std::remove(partial.c_str());
    result = HttpsResult{};
    result.error = "the file cannot be written";
    return false;
  }
  Upload upload{true, contentType, body};
  upload.target = out;
  upload.targetLimit = maxFileBytes;
  bool answered = Request(url, options, result, upload);
  // Buffered bytes may reach the disk only here, so a full disk can show up first in fclose. The
  // rename must wait for its result.
  const bool closed = std::fclose(out) == 0;
  std::error_code error;
  if (answered && result.status == 200 && closed) {
    std::filesystem::rename(partial, target, error);
    if (!error) return true;
    result.error = "the file could not be put in place";
    answered = false;
  } else if (answered && result.status == 200) {
    result.error = "the file could not be written";
    answered = false;
  }
  // Reached by each outcome that put no file in place. An answer with another status, such as 404,
  // still returns true, with its text in result.body.
  std::filesystem::remove(partial, error);
  return answered;
}

}  // namespace platform
