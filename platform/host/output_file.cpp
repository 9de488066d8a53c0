// Output files written whole or not at all; see output_file.h.
#include "platform/host/output_file.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace host {
namespace {

std::string folder_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string name_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a name leads to, through every symbolic link on the way.
bool resolve(const std::string& path, std::string& resolved) {
    char* real = ::realpath(path.c_str(), nullptr);
    if (real == nullptr) return false;
    resolved = real;
    std::free(real);
    return true;
}

// mkstemp makes its file private; a new output gets the permissions any new file would get.
mode_t new_file_mode() {
    static const mode_t mode = [] {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return static_cast<mode_t>(0666 & ~mask);
    }();
    return mode;
}

// A temporary file's name: hidden, the target's name, six characters of mkostemps, and an ending
// that no file of anyone else's is likely to have.
constexpr char kTempEnding[] = ".part";
constexpr int kTempEndingLength = sizeof kTempEnding - 1;
constexpr int kTempRandomLength = 6;

bool is_temp_name(const std::string& name) {
    const std::size_t size = name.size();
    const std::size_t tail = kTempRandomLength + kTempEndingLength;
    if (size < 3 + tail || name[0] != '.' || name[size - tail - 1] != '.' ||
        name.compare(size - kTempEndingLength, kTempEndingLength, kTempEnding) != 0)
        return false;
    for (std::size_t i = size - tail; i < size - kTempEndingLength; ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

// A run killed outright (SIGKILL, a power cut) leaves its temporary file behind. The first time a
// run writes into a folder, the temporary files of ours there that are older than a day, which no
// run still writing would leave so long, are removed.
void remove_old_temporaries(const std::string& folder) {
    // Kept for the whole process: the end of a run writes its last pictures after the static
    // objects made during the run are gone.
    static auto* const cleaned = new std::vector<std::string>;
    if (std::find(cleaned->begin(), cleaned->end(), folder) != cleaned->end()) return;
    cleaned->push_back(folder);
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return;
    const time_t day_ago = ::time(nullptr) - 24 * 60 * 60;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (!is_temp_name(name)) continue;
        struct stat st {};
        if (::fstatat(::dirfd(dir), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && st.st_mtime < day_ago)
            ::unlinkat(::dirfd(dir), name.c_str(), 0);
    }
    ::closedir(dir);
}

}  // namespace

bool follow_links(const std::string& path, std::string& target) {
    target = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        std::string to(static_cast<std::size_t>(PATH_MAX), '\0');
        const ssize_t n = ::readlink(target.c_str(), to.data(), to.size());
        if (n <= 0) return false;
        to.resize(static_cast<std::size_t>(n));
        target = to[0] == '/' ? to : folder_of(target) + "/" + to;
    }
    errno = ELOOP;
    return false;
}

OutputFile::~OutputFile() { discard(); }

std::string OutputFile::message(const std::string& why) const {
    return path_ + ": cannot write: " + why + (replaces_ ? "; the older file is kept" : "");
}

bool OutputFile::open(const std::string& path, std::string& error) {
    discard();
    path_ = target_ = path;
    replaces_ = false;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            error = message("it is a folder");
            return false;
        }
        if (!S_ISREG(st.st_mode)) {
            // A device, a FIFO or a terminal is written where it is; it has no folder to put a
            // replacement in, and replacing it would destroy it.
            const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
            if (fd < 0 || (file_ = ::fdopen(fd, "wb")) == nullptr) {
                error = message(std::strerror(errno));
                if (fd >= 0) ::close(fd);
                return false;
            }
            return true;
        }
        if (!resolve(path, target_)) {
            error = message(std::strerror(errno));
            return false;
        }
        replaces_ = true;
    } else if (errno != ENOENT || !follow_links(path, target_)) {
        error = message(std::strerror(errno));
        return false;
    }
    // Beside the target, so that the rename stays within one file system; hidden, so that a
    // temporary file a killed run leaves behind is not taken for an output.
    remove_old_temporaries(folder_of(target_));
    temp_ = folder_of(target_) + "/." + name_of(target_).substr(0, 200) + "." +
            std::string(kTempRandomLength, 'X') + kTempEnding;
    const int fd = ::mkostemps(temp_.data(), kTempEndingLength, O_CLOEXEC);
    if (fd < 0) {
        const int why = errno;
        temp_.clear();
        error = message(std::strerror(why));
        return false;
    }
    if (replaces_) {
        // The replacement keeps the older file's owner (when this user may give it) and its
        // permissions, as rewriting that file in place would have.
        if ((st.st_uid != ::geteuid() || st.st_gid != ::getegid()) &&
            ::fchown(fd, st.st_uid, st.st_gid) != 0) {
            // It then belongs to this user, as any new file would.
        }
        ::fchmod(fd, st.st_mode & 0777);
    } else {
        ::fchmod(fd, new_file_mode());
    }
    file_ = ::fdopen(fd, "wb");
    if (file_ == nullptr) {
        error = message(std::strerror(errno));
        ::close(fd);
        discard();
        return false;
    }
    return true;
}

bool OutputFile::close(std::string& error) {
    if (file_ == nullptr) {
        error = message("the file is not open");
        discard();
        return false;
    }
    errno = 0;
    bool ok = std::fflush(file_) == 0 && std::ferror(file_) == 0;
    int why = errno;
    if (std::fclose(file_) != 0 && ok) {
        ok = false;
        why = errno;
    }
    file_ = nullptr;
    if (!ok) {
        error = message(why != 0 ? std::strerror(why) : "a write failed");
        discard();
    }
    return ok;
}

bool OutputFile::commit(std::string& error) {
    if (file_ != nullptr && !close(error)) return false;
    if (temp_.empty()) return true;
    if (::rename(temp_.c_str(), target_.c_str()) != 0) {
        error = message(std::strerror(errno));
        discard();
        return false;
    }
    temp_.clear();
    return true;
}

void OutputFile::discard() {
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
}

bool write_output_file(const std::string& path,
                       const std::function<bool(std::FILE*, std::string&)>& write,
                       std::string& error) {
    OutputFile out;
    if (!out.open(path, error)) return false;
    std::string why;
    errno = 0;
    if (!write(out.stream(), why)) {
        if (why.empty()) why = errno != 0 ? std::strerror(errno) : "a write failed";
        error = out.message(why);
        return false;  // out discards the temporary file
    }
    return out.commit(error);
}

bool check_output_path(const std::string& path, std::string& why) {
    std::string folder = folder_of(path);
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            why = "it is a folder";
            return false;
        }
        // Opening a FIFO to try it would wait for a reader: its permissions tell enough.
        if (::access(path.c_str(), W_OK) != 0) {
            why = std::strerror(errno);
            return false;
        }
        if (!S_ISREG(st.st_mode)) return true;
        std::string real;
        if (!resolve(path, real)) {
            why = std::strerror(errno);
            return false;
        }
        folder = folder_of(real);
    } else {
        std::string target;
        if (errno != ENOENT || !follow_links(path, target)) {
            why = std::strerror(errno);
            return false;
        }
        folder = folder_of(target);
    }
    // The temporary file is made in the target's folder.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        why = std::strerror(errno);
        return false;
    }
    return true;
}

bool same_file(const std::string& a, const std::string& b) {
    struct stat sa {
    }, sb{};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

}  // namespace host
