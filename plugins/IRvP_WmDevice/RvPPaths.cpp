/*
 * Works on path text alone, without asking the file system: one function trims the end, the other
 * moves a path to a new root, so "E:\Music\a.mp3" on "F:\X" becomes "F:\X\Music\a.mp3".
 */
#include "plugins/IRvP_WmDevice/RvPPaths.h"

std::string WithoutTrailingSeparators(std::string text) {
  while (!text.empty() && (text.back() == '\\' || text.back() == '/')) text.pop_back();
  return text;
}

std::string PathOnRoot(const std::string& path, std::string root) {
  std::string rest = path.size() >= 2 && path[1] == ':' ? path.substr(2) : path;
  while (!rest.empty() && (rest.front() == '\\' || rest.front() == '/')) rest.erase(0, 1);
  if (!root.empty() && root.back() != '\\') root += '\\';
  return root + rest;
}
