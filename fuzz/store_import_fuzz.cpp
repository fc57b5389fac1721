// The store's import of stored values: any bytes as the store file. It opens (setting a damaged
// file aside), answers what it holds, takes a write and opens again.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Store.hpp"
#include "fuzz/FuzzSupport.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace fs = std::filesystem;
  hubfuzz::Quiet();
  // In memory where there is such a folder: every write is synced, and disks are slow at that.
  static const fs::path dir = (fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
                              ("store-fuzz-" + std::to_string(::getpid()));
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir);
  const fs::path file = dir / "store.db";
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  const bool stored = engine::Store::Open(file);
  (void)engine::Store::GetInt("GM COIN", 0);
  (void)engine::Store::GetFloat("Spin", 0);
  (void)engine::Store::GetString("Sortball ball skin");
  engine::Store::SetInt("GM COIN", 5);
  engine::Store::Close();
  // A store that opened on a file must give back the write it took.
  if (stored && (!engine::Store::Open(file) || engine::Store::GetInt("GM COIN", -1) != 5)) std::abort();
  engine::Store::Close();
  return 0;
}
