#pragma once
// Registers the welcome dialog of the first starts with the main window.
void RegisterFirstStartDialog();
void UnregisterFirstStartDialog();
