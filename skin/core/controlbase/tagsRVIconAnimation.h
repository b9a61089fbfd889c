#pragma once
// The icon animation of a skin template: the four numbers of the key
// "iconAnimation" and the count of "iconAnimation.cycles". The last of the
// four starts at 30, everything else at 0.

struct tagsRVIconAnimation {
  int values[4] = {0, 0, 0, 30};
  int cycles = 0;
};
