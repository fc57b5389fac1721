#include "engine/core/RegularFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.hpp"

namespace engine {
namespace {

struct Fd {
  int fd;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "is a folder";
  if (S_ISFIFO(mode)) return "is not a regular file (a FIFO)";
  if (S_ISSOCK(mode)) return "is not a regular file (a socket)";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is not a regular file (a device)";
  return "is not a regular file";
}

}  // namespace

std::string DescribeBytes(std::size_t bytes) {
  if (bytes >= (std::size_t{1} << 20) && bytes % (std::size_t{1} << 20) == 0)
    return std::to_string(bytes >> 20) + " MiB";
  if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + " bytes";
}

FileRead ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& out,
                         std::string& error) {
  out.clear();
  error.clear();
  auto refuse = [&](std::string why) {
    out.clear();
    error = std::move(why);
    return FileRead::Refused;
  };
  // Looked at before opening, so that a device is never opened; checked again on what was opened,
  // which is what is read.
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) {
      error = "no such file";
      return FileRead::Missing;
    }
    return refuse(std::string("cannot be read: ") + std::strerror(errno));
  }
  if (!S_ISREG(st.st_mode)) return refuse(KindOf(st.st_mode));
  // O_NONBLOCK: were a FIFO put in its place since, the open does not wait for a writer.
  Fd f{::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)};
  if (f.fd < 0) {
    if (errno == ENOENT) {
      error = "no such file";
      return FileRead::Missing;
    }
    return refuse(std::string("cannot be opened: ") + std::strerror(errno));
  }
  if (::fstat(f.fd, &st) != 0) return refuse(std::string("cannot be read: ") + std::strerror(errno));
  if (!S_ISREG(st.st_mode)) return refuse(KindOf(st.st_mode));
  const std::string tooLarge = "is larger than " + DescribeBytes(maxBytes);
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) return refuse(tooLarge);
  out.reserve(static_cast<std::size_t>(st.st_size));
  char buf[1 << 16];
  for (;;) {
    ssize_t got = ::read(f.fd, buf, sizeof buf);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return refuse(std::string("cannot be read: ") + std::strerror(errno));
    if (got == 0) break;
    // The size can grow while it is read (a log being appended to): the cap holds for what is read.
    if (out.size() + static_cast<std::size_t>(got) > maxBytes) return refuse(tooLarge);
    out.append(buf, static_cast<std::size_t>(got));
  }
  return FileRead::Ok;
}

bool ReadRegularFileLogged(const std::filesystem::path& file, std::size_t maxBytes, std::string& out) {
  std::string error;
  const FileRead r = ReadRegularFile(file, maxBytes, out, error);
  if (r == FileRead::Refused) Log::Error("Refused the file '" + file.string() + "': it " + error);
  return r == FileRead::Ok;
}

}  // namespace engine
