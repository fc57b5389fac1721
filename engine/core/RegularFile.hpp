#pragma once
// Reading a whole file the app did not write itself: only a regular file of a bounded size is read,
// and nothing on the way can block (a FIFO, a device or a folder in a file's place is refused).
#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

// Caps by kind of file: far above what the app ships or writes, low enough that a file past them is
// a mistake or an attack, not a level.
struct FileCaps {
  static constexpr std::size_t kText = std::size_t{8} << 20;      // levels, templates, catalogues, counters
  static constexpr std::size_t kPlayer = std::size_t{64} << 20;   // save files and logs the app writes
  static constexpr std::size_t kPicture = std::size_t{64} << 20;  // PNG and SVG
  static constexpr std::size_t kSound = std::size_t{64} << 20;
  static constexpr std::size_t kFont = std::size_t{32} << 20;
};

enum class FileRead { Ok, Missing, Refused };

// Reads `file` into `out` when it is a regular file (a symbolic link to one is followed) of at most
// `maxBytes`. Otherwise answers Missing or Refused and sets `error` to why, without the file's name:
// "no such file", "is a folder", "is not a regular file", "is larger than 8 MiB", "cannot be read: ...".
FileRead ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& out, std::string& error);

// The same, logging an error that names the file when it is refused (a missing file is the caller's
// to report); answers whether `out` holds the file.
bool ReadRegularFileLogged(const std::filesystem::path& file, std::size_t maxBytes, std::string& out);

// A cap as people read it: "8 MiB", "512 KiB", "100 bytes".
std::string DescribeBytes(std::size_t bytes);

}  // namespace engine
