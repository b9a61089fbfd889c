#pragma once
// The names the library shows to the program; everything else stays inside.

#define LENTIX_EXPORT __attribute__((visibility("default")))
