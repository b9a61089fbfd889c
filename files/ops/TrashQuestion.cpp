#include "files/ops/TrashQuestion.h"

#include <string>

#include "files/manager/CQuestionBox.h"
#include "platform/user/UserTypes.h"

namespace {

// The name a user knows the path by: a folder's own name too.
std::string ShownName(const CTessoPath& path) {
  std::string full = path.GetFullPath().GetString();
  while (full.size() > 3 && full.back() == '\\') full.pop_back();
  return full.substr(full.find_last_of('\\') + 1);
}

}  // namespace

bool AgreesToTrash(const std::vector<CTessoPath>& paths) {
  if (paths.empty()) return true;
  const std::string text =
      paths.size() == 1 ? "Do you really want to move \"" + ShownName(paths.front()) + "\" to the trash?"
                        : "Do you really want to move these " + std::to_string(paths.size()) + " items to the trash?";
  return AskQuestion(text.c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES;
}
