#pragma once
// The program's menu resources as its build writes them beside the program,
// registered in the resource table for the life of the object: a test loads
// them as the program does.
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/user/ResourceTable.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace lumira::test {

class ProgramMenus {
 public:
  // `script`: the menu script; `ids`: the menus to register.
  ProgramMenus(const char* script, std::initializer_list<unsigned> ids)
      : ProgramMenus(script, std::vector<unsigned>(ids)) {}
  ProgramMenus(const char* script, std::vector<unsigned> ids) : ids_(std::move(ids)) {
    const std::string folder = dir_.file("menus");
    int code = -1;
    RunProgram({script, folder}, &code);
    ok_ = code == 0;
    for (unsigned id : ids_) {
      const std::string bytes = TempDir::read(folder + "/" + std::to_string(id) + ".mnu");
      ok_ = ok_ && !bytes.empty();
      lumira::user::ResourceTable::Instance().Register(lumira::user::ResourceTable::Kind::Menu, id,
                                                       std::vector<unsigned char>(bytes.begin(), bytes.end()));
    }
  }
  ~ProgramMenus() {
    for (unsigned id : ids_) lumira::user::ResourceTable::Instance().Forget(lumira::user::ResourceTable::Kind::Menu, id);
  }
  ProgramMenus(const ProgramMenus&) = delete;
  ProgramMenus& operator=(const ProgramMenus&) = delete;

  // The script ran and wrote every menu asked for.
  bool ok() const { return ok_; }

 private:
  TempDir dir_;
  std::vector<unsigned> ids_;
  bool ok_ = false;
};

}  // namespace lumira::test
