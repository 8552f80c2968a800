// What the tools share for their files.
#include "tool_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace tool_io {

LineInput::~LineInput() {
  if (owned_) std::fclose(file_);
}

bool LineInput::open(const std::string& path, const char* what) {
  what_ = what;
  if (path == "-") {
    open_standard_input();
    return true;
  }
  file_ = std::fopen(path.c_str(), "rb");
  if (file_ == nullptr) {
    std::fprintf(stderr, "%s: cannot open %s%s: %s\n", program_, what, path.c_str(),
                 std::strerror(errno));
    return false;
  }
  owned_ = true;
  name_ = path;
  return true;
}

void LineInput::open_standard_input() {
  file_ = stdin;
  owned_ = false;
  name_ = "standard input";
}

LineInput::Result LineInput::next(std::string& line) {
  line.clear();
  if (file_ == nullptr) return Result::end;
  int c;
  bool any = false;
  while ((c = getc_unlocked(file_)) != EOF) {
    if (!any) ++number_;
    any = true;
    if (c == '\n') return Result::line;
    if (line.size() == limit_) return Result::too_long;
    line.push_back(static_cast<char>(c));
  }
  if (std::ferror(file_)) {
    error_ = errno;
    if (!any) ++number_;
    return Result::error;
  }
  return any ? Result::line : Result::end;
}

void LineInput::report(Result result) const {
  if (result == Result::too_long)
    std::fprintf(stderr, "%s: %s:%lu: line longer than %zu characters\n", program_, name_.c_str(),
                 number_, limit_);
  else if (result == Result::error)
    std::fprintf(stderr, "%s: cannot read %s%s: %s\n", program_, what_, name_.c_str(),
                 std::strerror(error_));
}

namespace {

bool write_all(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool cannot_write(const char* program, const std::string& path, int error) {
  std::fprintf(stderr, "%s: cannot write %s: %s\n", program, path.c_str(), std::strerror(error));
  return false;
}

// Writes into what is already at `path`: a device or a pipe, which a rename
// would replace by a plain file.
bool write_in_place(const char* program, const std::string& path, std::string_view text) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return cannot_write(program, path, errno);
  bool ok = write_all(fd, text);
  int error = errno;
  if (::close(fd) != 0 && ok) ok = false, error = errno;
  return ok || cannot_write(program, path, error);
}

}  // namespace

bool write_file(const char* program, const std::string& path, std::string_view text) {
  namespace fs = std::filesystem;
  struct stat old {};
  const bool exists = ::stat(path.c_str(), &old) == 0;
  if (exists && S_ISDIR(old.st_mode)) return cannot_write(program, path, EISDIR);
  if (exists && !S_ISREG(old.st_mode)) return write_in_place(program, path, text);

  // A link is followed, so that the file it names is replaced and the link stays.
  std::error_code failed;
  fs::path target = path;
  if (fs::is_symlink(fs::symlink_status(target, failed))) {
    fs::path resolved = fs::weakly_canonical(target, failed);
    if (!failed) target = resolved;
  }
  fs::path folder = target.parent_path();
  std::string base = ".";
  base += target.filename().string();
  base += ".tmp-";
  base += std::to_string(getpid());
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; fd < 0; ++attempt) {
    temporary = (folder / (base + "-" + std::to_string(attempt))).string();
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && (errno != EEXIST || attempt == 100)) return cannot_write(program, path, errno);
  }
  bool ok = write_all(fd, text);
  int error = errno;
  // The new file keeps the permissions of the one it replaces.
  if (ok && exists && ::fchmod(fd, old.st_mode & 07777) != 0) ok = false, error = errno;
  if (ok && ::fsync(fd) != 0) ok = false, error = errno;
  if (::close(fd) != 0 && ok) ok = false, error = errno;
  if (ok && std::rename(temporary.c_str(), target.c_str()) != 0) ok = false, error = errno;
  if (!ok) {
    ::unlink(temporary.c_str());
    return cannot_write(program, path, error);
  }
  return true;
}

bool finish_standard_output(const char* program) {
  errno = 0;
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return true;
  if (errno != 0)
    std::fprintf(stderr, "%s: cannot write standard output: %s\n", program, std::strerror(errno));
  else
    std::fprintf(stderr, "%s: cannot write standard output\n", program);
  return false;
}

bool same_file(const std::string& a, const std::string& b) {
  namespace fs = std::filesystem;
  struct stat first {
  }, second{};
  const bool has_first =
      a == "-" ? ::fstat(STDIN_FILENO, &first) == 0 : ::stat(a.c_str(), &first) == 0;
  const bool has_second =
      b == "-" ? ::fstat(STDIN_FILENO, &second) == 0 : ::stat(b.c_str(), &second) == 0;
  // Only plain files are overwritten; devices, pipes and terminals may well
  // be both read and written.
  if (has_first && has_second)
    return S_ISREG(first.st_mode) && S_ISREG(second.st_mode) && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
  if (has_first || has_second || a == "-" || b == "-") return false;
  std::error_code failed;
  fs::path x = fs::weakly_canonical(fs::absolute(a, failed), failed);
  if (failed) return false;
  fs::path y = fs::weakly_canonical(fs::absolute(b, failed), failed);
  return !failed && x == y;
}

}  // namespace tool_io
