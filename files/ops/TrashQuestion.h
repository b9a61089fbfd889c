#pragma once
// The question asked before files go to the trash. The desktop's shell
// would ask it itself; the platform's shell stand-in cannot show a window,
// so the file operations ask it through the file model's question box and
// then tell the shell that no question is needed.

#include <vector>

#include "foundation/paths/CTessoPath.h"

// True when the user agrees to send `paths` (files or folder paths) to the
// trash; true at once for none.
bool AgreesToTrash(const std::vector<CTessoPath>& paths);
