#pragma once
// The coding of the values of "UNCPath.ini": the text and as many zero bytes,
// scrambled, in Base64. The key is random and the user's own, made on first
// use and kept in the user's secret store (the desktop's secret service, or
// a file only the user can read), so that a copied settings file gives no
// password away. Encoding and decoding are serialised process-wide.

#include <string>

// Empty for an empty text, and when no key can be had or kept.
std::string EncodeStoredText(const std::string& text);
// Empty for an empty value and for one that does not decode.
std::string DecodeStoredText(const std::string& value);
