/*
 * Makes a title usable as a file name: "Trip: 1/2..." becomes "Trip_ 1_2".
 */
#include "burn/kinds/TitleFileName.h"

#include <string>

CString TitleFileName(const char* title) {
  std::string name = title ? title : "";
  for (char& c : name)
    if (c == '\\' || c == '/' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|' ||
        static_cast<unsigned char>(c) < 32)
      c = '_';
  while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.pop_back();
  // A null title or one of dots and spaces alone ends here.
  if (name.empty()) name = "Album";
  return CString(name.c_str());
}
