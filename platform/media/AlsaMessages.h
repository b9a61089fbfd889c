#pragma once
// The sound library's own complaints (ALSA prints "ALSA lib ... cannot find
// card '0'" for every device it probes on a machine without a sound card)
// go to the debug output instead of the terminal, as the program's own
// lines on sound do. Called before SDL's audio first loads ALSA.

namespace platform::media {
void RouteAlsaMessagesToDebugOutput();
}  // namespace platform::media
