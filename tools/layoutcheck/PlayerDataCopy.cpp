/*
 * Walks the source tree once, creating each folder before the files in it. The first filesystem
 * error ends the walk, and what was copied by then stays in the target.
 */
#include "tools/layoutcheck/PlayerDataCopy.hpp"

namespace Quorvale::Layout {

namespace fs = std::filesystem;

bool CopyPlayerData(const fs::path& from, const fs::path& to, std::string& error) {
  std::error_code ec;
  const fs::file_status folder = fs::status(from, ec);
  if (!fs::exists(folder)) return true;
  if (!fs::is_directory(folder)) {
    error = from.string() + " is not a folder";
    return false;
  }
  // Reads `ec` at the moment of the call, so it must run before another filesystem call overwrites
  // the code.
  auto failed = [&](const fs::path& where) {
    error = where.string() + ": " + ec.message();
    return false;
  };
  fs::recursive_directory_iterator it(from, ec), end;
  if (ec) return failed(from);
  for (; it != end; it.increment(ec)) {
    if (ec) return failed(from);
    const fs::path relative = it->path().lexically_relative(from);
    // The link itself is examined, not its target, so a link to a folder or file fails both tests
    // below and is skipped.
    const fs::file_status status = it->symlink_status(ec);
    if (ec) return failed(it->path());
    if (fs::is_directory(status)) {
      fs::create_directories(to / relative, ec);
      if (ec) return failed(to / relative);
      continue;
    }
    const std::string name = relative.filename().string();
    if (!fs::is_regular_file(status) || name.ends_with(".db.lock") || name.ends_with(".db-shm")) continue;
    fs::create_directories((to / relative).parent_path(), ec);
    if (!ec) fs::copy_file(it->path(), to / relative, fs::copy_options::overwrite_existing, ec);
    if (ec) return failed(it->path());
  }
  return true;
}

}  // namespace Quorvale::Layout
