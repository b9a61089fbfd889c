#pragma once
// Real pictures on the fake drives, stored as rows, and outside edits of
// them.

#include <string>

#include "tests/mediadb/support/MediaDbTestEnv.h"

namespace mediadb::test {

// Makes an 8x8 picture `name` under the Linux folder `mount` of `drive`,
// stores it as a row and returns its Linux path.
std::string StorePicture(MediaDbTestEnv& env, const std::string& mount, const std::string& drive,
                         const std::string& name);
// Moves the file's modification time on, as an outside editor would.
void Touch(const std::string& linux);

}  // namespace mediadb::test
