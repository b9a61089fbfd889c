#pragma once
// libcurl, opened the first time an https address is fetched. The library
// brings some twenty libraries of its own (HTTP/2, IDN, SSH, LDAP, Kerberos
// and more); linked at start-up they were loaded and bound by every start
// of the program, its helpers and its tests, while most runs fetch nothing.

#include <curl/curl.h>

namespace platform {

struct CurlLibrary {
  decltype(&curl_easy_init) easyInit;
  // Both take the option's value as a variadic argument, as the library's
  // own declarations do.
  CURLcode (*easySetopt)(CURL*, CURLoption, ...);
  CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...);
  decltype(&curl_easy_perform) easyPerform;
  decltype(&curl_easy_cleanup) easyCleanup;
  decltype(&curl_easy_strerror) easyStrerror;
  decltype(&curl_slist_append) slistAppend;
  decltype(&curl_slist_free_all) slistFreeAll;
};

// The library's entry points, its process-wide set-up done, or null when
// it is not installed or lacks one of them (then nothing can be fetched).
// Opened once per process and never closed.
const CurlLibrary* OpenCurlLibrary();

}  // namespace platform
