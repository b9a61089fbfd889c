/*
 * Keeps one plain pointer, null at start; each set call replaces it.
 */
#include "ui/options/IOptionsFolderPicker.h"

namespace {

IOptionsFolderPicker* g_picker = nullptr;

}  // namespace

void SetOptionsFolderPicker(IOptionsFolderPicker* picker) { g_picker = picker; }

IOptionsFolderPicker* GetOptionsFolderPicker() { return g_picker; }
