/*
 * Cuts a list value at its semicolons and stores the trimmed pieces in the array itself, replacing
 * earlier ones.
 */
#include "app/mode/CCSVLine.h"

#include <string>

CCSVLine::~CCSVLine() = default;

void CCSVLine::Parse(LPCSTR text) {
  RemoveAll();
  if (!text) return;
  const std::string value = text;
  size_t start = 0;
  for (;;) {
    // Empty pieces are kept: "1;;2" gives three, and an empty text gives one.
    const size_t end = value.find(';', start);
    std::string piece = value.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const size_t first = piece.find_first_not_of(" \t\r\n");
    piece.erase(0, first == std::string::npos ? piece.size() : first);
    const size_t quotes = piece.find_first_not_of('"');
    // White space went first, so quotes behind it are reached.
    piece.erase(0, quotes == std::string::npos ? piece.size() : quotes);
    while (!piece.empty() && piece.back() == '"') piece.pop_back();
    Add(CString(piece.c_str()));
    if (end == std::string::npos) return;
    start = end + 1;
  }
}
