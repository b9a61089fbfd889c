#pragma once
// The main window's commands in their fixed order: what each key or remote
// key can trigger in the main window and its panels, with its default keys.
#include <memory>
#include <vector>

#include "app/shortcuts/CRoutableCmd.h"

// The number of rows the table appends.
constexpr size_t kMainWindowShortcutRows = 344;

// Appends one command per row; a row that cannot be allocated leaves a null
// slot and the rest is still built.
void BuildMainWindowShortcutTable(std::vector<std::unique_ptr<CRoutableCmd>>& commands);

// The group names of the shortcut editor; empty for a group it does not offer.
const char* GetShortcutGroupName(int group);
