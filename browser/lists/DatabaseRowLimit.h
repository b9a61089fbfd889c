#pragma once
// A list read from the catalogue (a database view of the explorer, the
// files of a folder of the database tree) shows at most this many rows.
inline constexpr int kDatabaseRowLimit = 100000;
