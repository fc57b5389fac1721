#pragma once
// The layout check's own copy of a player's data folder: the walk spends coins, plays levels and opens
// screens, and none of that may reach the player's folder.
#include <filesystem>
#include <string>

namespace Quorvale::Layout {

// Copies the player's data in `from` into the empty folder `to`: every regular file, in sub-folders
// too, but not the store's lock nor SQLite's shared-memory index (SQLite makes it again from the store
// and its journal). Links and entries of other kinds are left out: the hub reads none of them. A
// folder that does not exist copies as nothing, a new player's. Reads `from` only; false with the
// reason in `error` when it cannot be read or the copy cannot be written.
bool CopyPlayerData(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error);

}  // namespace Quorvale::Layout
