#pragma once
// Set-up shared by the libburn-based engine parts.

#include <functional>
#include <string>

namespace burn {
struct burn_drive;
}  // namespace burn

// libisofs and libburn keep process-wide state; both start once.
bool InitBurnLibraries();
// The Linux path of an image-file address's file ("stdio:<path>", Windows
// or Linux form); empty for a device address.
std::string ImageFileOfAddress(const std::string& address);

// libburn's reports of a failed request or worse since the last call, one
// per line, and whether one of them was fatal; empty when there were none.
std::string TakeBurnEngineFailures(bool& fatal);

// Waits until the write libburn started on `drive` has ended, telling the
// percent done on the way (`progress` may be empty).
void WaitForBurnWrite(burn::burn_drive* drive, const std::function<void(int percent)>& progress);
