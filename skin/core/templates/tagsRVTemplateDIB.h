#pragma once
// A named image of a template file: the path as [general] gives it and the
// shared image of the DIB list, loaded on first request.

#include <string>

class CRV_DIB;

struct tagsRVTemplateDIB {
  std::string path;
  CRV_DIB* dib = nullptr;
};
