#include "state/data_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/datafile.h"

namespace nomorika {

namespace fs = std::filesystem;

namespace {

std::string withSlash(std::string dir) {
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

// The game's DATA2 inside `dir`, when it is there as a folder.
bool hasData2(const std::string& dir) {
  std::error_code ec;
  return fs::is_directory(findNoCase(withSlash(dir), "DATA2"), ec);
}

std::string failure(const std::string& what, const std::string& path, int err) {
  return what + "\n" + path + "\n（" + std::strerror(err) + "）";
}

constexpr const char* kCannotMake = "冒険の書を置くフォルダを作れません。";
constexpr const char* kCannotCopy = "冒険の書のひな形を写せません。";

// Copies `from` to `to` only when `to` does not exist: the bytes go to a temporary file first,
// which is then linked under the book's name, so a stop halfway never leaves a torn book and a
// book made meanwhile is never replaced.
void copyIfAbsent(const std::string& from, const std::string& to) {
  std::ifstream in(from, std::ios::binary);
  if (!in) return;  // no template: the game's own check of the book names it later
  std::stringstream bytes;
  bytes << in.rdbuf();
  const std::string data = bytes.str();

  const std::string temp = to + ".seed";
  ::unlink(temp.c_str());  // a leftover of a start that stopped halfway
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) throw DataFolderError(failure(kCannotCopy, temp, errno));
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int err = n < 0 ? errno : EIO;
      ::close(fd);
      ::unlink(temp.c_str());
      throw DataFolderError(failure(kCannotCopy, to, err));
    }
    done += std::size_t(n);
  }
  const bool synced = ::fsync(fd) == 0;
  const int syncErr = errno;
  ::close(fd);
  if (!synced) {
    ::unlink(temp.c_str());
    throw DataFolderError(failure(kCannotCopy, to, syncErr));
  }
  int err = 0;
  if (::link(temp.c_str(), to.c_str()) != 0) {
    err = errno;
    // A file system without hard links: rename, having just seen that the book is not there.
    if (err == EPERM || err == ENOTSUP || err == EXDEV) {
      struct stat st;
      err = (::lstat(to.c_str(), &st) == 0 || ::rename(temp.c_str(), to.c_str()) == 0) ? 0 : errno;
    } else if (err == EEXIST) {
      err = 0;  // made meanwhile: it stays as it is
    }
  }
  ::unlink(temp.c_str());
  if (err != 0) throw DataFolderError(failure(kCannotCopy, to, err));
}

}  // namespace

bool FolderWritable(const std::string& dir) {
  struct stat st;
  if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return false;
  return ::access(dir.c_str(), W_OK) == 0;
}

DataFolders ChooseDataFolders(const DataFolderRequest& r) {
  DataFolders f;
  const std::string programDir = withSlash(r.programDir);
  const bool beside = hasData2(programDir);
  const std::string installed = withSlash(programDir + r.installedData);
  if (beside || r.installedData.empty() || !hasData2(installed)) {
    f.gameDir = programDir;
  } else {
    std::error_code ec;
    const fs::path canonical = fs::weakly_canonical(installed, ec);
    f.gameDir = withSlash(ec ? installed : canonical.string());
  }
  const std::string gameData = folderNoCase(f.gameDir, "DATA2");

  if (!r.chosenDir.empty()) {
    std::error_code ec;
    const fs::path absolute = fs::absolute(r.chosenDir, ec);
    f.dataDir = withSlash(ec ? r.chosenDir : absolute.lexically_normal().string());
    f.seeded = f.dataDir != gameData;
  } else if ((beside && FolderWritable(gameData)) || !hasData2(f.gameDir)) {
    // Beside the program, as always; with no game files anywhere, the same path gives the
    // data error that names the missing file.
    f.dataDir = gameData;
  } else {
    // Installed files are shared and never written; nor is a read-only game folder.
    f.seeded = true;
    if (!r.xdgDataHome.empty() && r.xdgDataHome.front() == '/')
      f.dataDir = withSlash(r.xdgDataHome) + "nomorika/";
    else if (!r.home.empty())
      f.dataDir = withSlash(r.home) + ".local/share/nomorika/";
    // else empty: PrepareDataFolder says that there is no folder of the user's
  }
  return f;
}

void PrepareDataFolder(const DataFolders& f) {
  if (!f.seeded) return;
  if (f.dataDir.empty())
    throw DataFolderError(std::string(kCannotMake) + "\nHOME も XDG_DATA_HOME も決まっていません。");
  std::error_code ec;
  fs::create_directories(f.dataDir, ec);
  if (ec) throw DataFolderError(failure(kCannotMake, f.dataDir, ec.value()));
  if (!fs::is_directory(f.dataDir, ec)) throw DataFolderError(failure(kCannotMake, f.dataDir, ENOTDIR));
  const std::string templates = folderNoCase(f.gameDir, "DATA2");
  for (const char* kind : {"SAVE", "TAKARA"}) {
    for (int n = 0; n <= 8; ++n) {
      const std::string name = kind + std::to_string(n) + ".DAT";
      std::error_code missing;
      if (fs::exists(fs::symlink_status(findNoCase(f.dataDir, name), missing))) continue;
      copyIfAbsent(findNoCase(templates, name), f.dataDir + name);
    }
  }
  const int dirFd = ::open(f.dataDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
}

}  // namespace nomorika
