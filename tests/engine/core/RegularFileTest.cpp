// Files read from outside are read only when they are regular files of a bounded size, and nothing
// in the way blocks: a FIFO with no writer is refused without being opened.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/RegularFile.hpp"
#include "tests/support/FifoWatch.hpp"
#include "tests/support/TempDir.hpp"

namespace {

namespace fs = std::filesystem;
using engine::FileRead;
using engine::ReadRegularFile;

// The stream is a temporary, so it is flushed and closed by the end of the statement and the file
// is complete before a case returns its path. Binary mode keeps newline bytes untranslated, which
// the byte-for-byte comparison needs.
void Write(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(RegularFileTest, ReadsOnlyRegularFilesWithinTheCap) {
  hubtest::TempDir dir;
  // Shared by two rows and the check after the loop: the "FIFO with no writer" row creates it and
  // the "symlink to a FIFO" row dereferences it, so those rows must stay in that order.
  std::unique_ptr<hubtest::FifoWatch> fifo;
  struct Case {
    const char* name;
    std::function<fs::path()> make;
    std::size_t cap;
    FileRead status;
    std::string bytes;  // when Ok
    const char* why;    // a fragment of the error otherwise
  };
  // The length is given because a constructor from a plain C string would stop at the zero byte.
  // The five bytes are a, 0, b, 0xff and a newline.
  const std::string binary("a\0b\xff\n", 5);
  // Building the table creates no files; each make runs in the loop, just before its own read. All
  // rows share one folder, so each uses file names of its own.
  const Case cases[] = {
      {"regular file",
       [&] {
         Write(dir / "level.json", "{\"col\": 3}");
         return dir / "level.json";
       },
       64, FileRead::Ok, "{\"col\": 3}", ""},
      {"bytes kept as they are",
       [&] {
         Write(dir / "bin", binary);
         return dir / "bin";
       },
       64, FileRead::Ok, binary, ""},
      {"empty file",
       [&] {
         Write(dir / "empty", "");
         return dir / "empty";
       },
       64, FileRead::Ok, "", ""},
      {"exactly the cap",
       [&] {
         // The cap is inclusive: 64 bytes pass a cap of 64, while the 65 bytes of the "one byte
         // over" row are refused.
         Write(dir / "cap", std::string(64, 'x'));
         return dir / "cap";
       },
       64, FileRead::Ok, std::string(64, 'x'), ""},
      {"symlink to a regular file",
       [&] {
         Write(dir / "target", "through");
         fs::create_symlink(dir / "target", dir / "link");
         return dir / "link";
       },
       64, FileRead::Ok, "through", ""},
      {"one byte over the cap",
       [&] {
         Write(dir / "big", std::string(65, 'x'));
         return dir / "big";
       },
       64, FileRead::Refused, "", "is larger than 64 bytes"},
      {"far over the cap",
       [&] {
         // 3 << 20 bytes is 3 MiB against a cap of 2 MiB. The expected text also pins the unit:
         // this cap is reported in MiB, the cap of 64 in bytes.
         Write(dir / "huge", std::string(3 << 20, 'x'));
         return dir / "huge";
       },
       std::size_t{2} << 20, FileRead::Refused, "", "is larger than 2 MiB"},
      {"missing", [&] { return dir / "none.json"; }, 64, FileRead::Missing, "", "no such file"},
      {"below a file",
       [&] {
         // Here a parent in the path is a file, which POSIX reports as a different error from a
         // missing name. Both must come out as Missing.
         Write(dir / "plain", "x");
         return dir / "plain" / "child";
       },
       64, FileRead::Missing, "", "no such file"},
      {"folder",
       [&] {
         fs::create_directory(dir / "folder");
         return dir / "folder";
       },
       64, FileRead::Refused, "", "is a folder"},
      {"FIFO with no writer",
       [&] {
         fifo = std::make_unique<hubtest::FifoWatch>(dir / "save.json");
         return fifo->path();
       },
       64, FileRead::Refused, "", "FIFO"},
      {"symlink to a FIFO",
       [&] {
         fs::create_symlink(fifo->path(), dir / "fifo-link");
         return dir / "fifo-link";
       },
       64, FileRead::Refused, "", "FIFO"},
      {"dangling symlink",
       [&] {
         // The link itself exists but its target is never created, so the result must follow the
         // target and be Missing, not Refused.
         fs::create_symlink(dir / "gone", dir / "dangling");
         return dir / "dangling";
       },
       64, FileRead::Missing, "", "no such file"},
      {"character device", [] { return fs::path("/dev/zero"); }, 64, FileRead::Refused, "", "not a regular file"},
      {"unreadable regular file", [] { return fs::path("/proc/self/mem"); }, 64, FileRead::Refused, "",
       "cannot be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = c.make();
    // Starts with old content, so a refused or missing read that leaves the caller's buffer
    // untouched is caught.
    std::string out = "left over", error;
    const FileRead status = ReadRegularFile(file, c.cap, out, error);
    EXPECT_EQ(status, c.status);
    if (c.status == FileRead::Ok) {
      EXPECT_EQ(out, c.bytes);
      EXPECT_EQ(error, "");
    } else {
      EXPECT_EQ(out, "");
      EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
  }
  // Stops before the dereference below if no row made the FIFO. The watch has lived through both
  // FIFO rows, so one check covers the direct path and the symlink.
  ASSERT_TRUE(fifo);
  EXPECT_FALSE(fifo->readerSeen()) << "the FIFO was opened for reading";
}

TEST(RegularFileTest, ARefusalIsLoggedWithTheFileNamedAndAMissingFileIsNot) {
  hubtest::TempDir dir;
  hubtest::FifoWatch fifo(dir / "next_id.txt");
  engine::Log::StartCapture();
  std::string out;
  // Both calls return false, so the result alone does not tell a refusal from a missing file; only
  // the log does.
  EXPECT_FALSE(engine::ReadRegularFileLogged(fifo.path(), 64, out));
  EXPECT_FALSE(engine::ReadRegularFileLogged(dir / "missing.txt", 64, out));
  const auto lines = engine::Log::StopCapture();
  // Two failed reads give one line, the refusal's. This has to be an ASSERT because the checks
  // below index lines[0].
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, engine::LogLevel::Error);
  EXPECT_NE(lines[0].text.find(fifo.path().string()), std::string::npos) << lines[0].text;
  EXPECT_NE(lines[0].text.find("not a regular file"), std::string::npos) << lines[0].text;
  EXPECT_FALSE(fifo.readerSeen());
}

}  // namespace
