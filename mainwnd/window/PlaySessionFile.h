#pragma once
// Where the play engine keeps its session ("Dralune.ses"): beside the
// catalogue, so that emptying the catalogue can take the session with it.

#include <string>

// The session file's drive path: in the catalogue's folder, else in the
// maker's folder of the user's data folder (made when missing). Empty when
// neither can be found; never beside the program, which is not written to.
std::string PlaySessionFilePath();
