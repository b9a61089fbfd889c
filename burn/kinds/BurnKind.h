#pragma once
// Kinds of burn job. The numbers cross the burn-mode dialog, the burn jobs
// and the external CD writer bridge unchanged.

using BurnKind = int;

constexpr BurnKind BURN_AUDIO_CD = 0;
constexpr BurnKind BURN_DATA_CD = 1;
// A data disc on CD or DVD (the "CD/DVD" choice).
constexpr BurnKind BURN_DATA_DVD = 2;
constexpr BurnKind BURN_COPY_AUDIO_CD = 3;
// A JPEG disc for DVD players.
constexpr BurnKind BURN_TV_JPEG = 4;
// A WMV-HD video disc made by the movie-show program.
constexpr BurnKind BURN_WMVHD = 5;
constexpr BurnKind BURN_SLIDESHOW_DISC = 6;
// Nothing chosen yet.
constexpr BurnKind BURN_NONE = 7;
