#include "platform/net/HttpsRequest.h"

#include <curl/curl.h>

#include <mutex>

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

bool IsHttps(const std::string& url) {
  return url.size() > 8 && (url.compare(0, 8, "https://") == 0 || url.compare(0, 8, "HTTPS://") == 0);
}

// One request; `post` sends an empty body, otherwise the document is got.
bool Request(const std::string& url, const HttpsOptions& options, HttpsResult& result, bool post) {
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
  if (post) {
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, "");
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, 0L);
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
  if (code != CURLE_OK) {
    result.error = sink.overflow ? "the answer is too large" : curl_easy_strerror(code);
    result.body.clear();
    result.status = 0;
    return false;
  }
  return true;
}

}  // namespace

bool HttpsPost(const std::string& url, const HttpsOptions& options, HttpsResult& result) {
  return Request(url, options, result, true);
}

bool HttpsGet(const std::string& url, const HttpsOptions& options, HttpsResult& result) {
  return Request(url, options, result, false);
}

}  // namespace platform
