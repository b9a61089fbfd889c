#include "platform/net/HttpsRequest.h"

#include <curl/curl.h>

#include <mutex>
#include <string_view>

namespace platform {

namespace {

struct Sink {
  std::string* body;
  size_t limit;
  bool overflow = false;
};

size_t Collect(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  const size_t n = size * count;
  if (sink->body->size() + n > sink->limit) {
    sink->overflow = true;
    return 0;  // aborts the transfer
  }
  sink->body->append(data, n);
  return n;
}

int CheckCancel(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto* cancel = static_cast<const std::atomic<bool>*>(user);
  return cancel && cancel->load() ? 1 : 0;
}

bool IsHttps(const std::string& url) {
  return url.size() > 8 && (url.compare(0, 8, "https://") == 0 || url.compare(0, 8, "HTTPS://") == 0);
}

struct Upload {
  bool post = false;
  std::string_view contentType;
  std::string_view body;
};

// One request; a POST sends `upload.body`, otherwise the document is got.
bool Request(const std::string& url, const HttpsOptions& options, HttpsResult& result, const Upload& upload) {
  result = HttpsResult{};
  if (!IsHttps(url)) {
    result.error = "only https addresses are fetched";
    return false;
  }
  static std::once_flag init;
  std::call_once(init, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  CURL* curl = curl_easy_init();
  if (!curl) {
    result.error = "no HTTP session";
    return false;
  }
  Sink sink{&result.body, options.maxBody};
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  curl_slist* headers = nullptr;
  const std::string typeHeader = "Content-Type: " + std::string(upload.contentType);
  if (upload.post) {
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, upload.body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(upload.body.size()));
    if (!upload.contentType.empty()) {
      headers = curl_slist_append(headers, typeHeader.c_str());
      curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    }
  }
  if (options.cancel) {
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, CheckCancel);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, options.cancel);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  }
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, options.timeoutMs);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, options.timeoutMs);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
  if (!options.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, options.caFile.c_str());
  const CURLcode code = curl_easy_perform(curl);
  if (code == CURLE_OK) curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
  curl_easy_cleanup(curl);
  curl_slist_free_all(headers);
  if (code != CURLE_OK) {
    result.error = sink.overflow                  ? "the answer is too large"
                   : code == CURLE_ABORTED_BY_CALLBACK ? "cancelled"
                                                       : curl_easy_strerror(code);
    result.body.clear();
    result.status = 0;
    return false;
  }
  return true;
}

}  // namespace

bool HttpsPost(const std::string& url, const HttpsOptions& options, HttpsResult& result) {
  return Request(url, options, result, Upload{true, {}, ""});
}

bool HttpsGet(const std::string& url, const HttpsOptions& options, HttpsResult& result) {
  return Request(url, options, result, Upload{});
}

bool HttpsPostBody(const std::string& url, const std::string& contentType, const std::string& body,
                   const HttpsOptions& options, HttpsResult& result) {
  return Request(url, options, result, Upload{true, contentType, body});
}

}  // namespace platform
