#pragma once
// The full-screen view's settings (user settings, section "Fullscreen"),
// read when they are needed so that a change applies at once.

namespace fullscreen_settings {

struct Key {
  const char* name;
  int defaultValue;
};

inline constexpr Key kNeedClickForToolbar{"NeedClickForToolbar", 0};
inline constexpr Key kInPlaceOptiDlg{"InPlaceOptiDlg", 1};
inline constexpr Key kEnableToolbarMoving{"EnableToolbarMoving", 1};
inline constexpr Key kOptiMode{"OptiMode", 0};
inline constexpr Key kSaveOptiMode{"SaveOptiMode", 0};
inline constexpr Key kShowToolbarWhileOptimizing{"ShowToolbarWhileOptimizing", 0};
inline constexpr Key kMouseTargetSize{"MouseTargetSize", 2};
inline constexpr Key kWaitForToolbarMoving{"WaitForToolbarMoving", 250};

int Get(const Key& key);
void Set(const Key& key, int value);

// "Setup"/"FullscreenToolbarShown": 0 until full screen showed its tool
// bars once.
int GetToolbarShownOnce();
void SetToolbarShownOnce();

}  // namespace fullscreen_settings
