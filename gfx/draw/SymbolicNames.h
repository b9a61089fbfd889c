#pragma once
// The name lists behind the symbolic-name table: the style names of each
// window class in output order, and every other name skin files may use.
// Each name stands in exactly one list.

#include <cstddef>

namespace symbolic_names {

struct NameValue {
  const char* name;
  int value;
};

extern const NameValue kOtherNames[];
extern const size_t kOtherNameCount;
extern const NameValue kWSNames[];
extern const size_t kWSNameCount;
extern const NameValue kBSNames[];
extern const size_t kBSNameCount;
extern const NameValue kSSNames[];
extern const size_t kSSNameCount;
extern const NameValue kESNames[];
extern const size_t kESNameCount;
extern const NameValue kCBSNames[];
extern const size_t kCBSNameCount;
extern const NameValue kLBSNames[];
extern const size_t kLBSNameCount;
extern const NameValue kSBSNames[];
extern const size_t kSBSNameCount;
extern const NameValue kExNames[];
extern const size_t kExNameCount;

}  // namespace symbolic_names
