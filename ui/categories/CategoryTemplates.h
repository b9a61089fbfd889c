#pragma once
// The templates of the category dialogs, registered once unless the
// program's resources bring their own.

#include "platform/base/WinTypes.h"

namespace category_templates {

constexpr UINT kNewCategory = 32519;
constexpr UINT kNewPerson = 32598;
constexpr UINT kEditCategory = 32553;
constexpr UINT kEditPerson = 32599;

void Ensure(UINT templateId);

}  // namespace category_templates
