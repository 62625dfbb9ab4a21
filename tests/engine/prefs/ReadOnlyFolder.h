#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace engine::test {

// Makes a folder and the files in it unwritable for this process while alive, as a folder on a
// read-only medium or of another user would be, and undoes it when destroyed. Permission bits
// stop an ordinary user; root ignores them, so then the immutable attribute is set instead
// (which root needs CAP_LINUX_IMMUTABLE and a file system such as ext4 for). ok() says whether
// writing really is refused now; a test skips, saying why(), when it is not.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const std::filesystem::path& folder) : folder_(folder) {
        for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
            if (entry.is_regular_file()) {
                paths_.push_back(entry.path());
            }
        }
        paths_.push_back(folder_);  // last, so that it is undone first
        for (const auto& path : paths_) {
            struct stat info {};
            ::stat(path.c_str(), &info);
            modes_.push_back(info.st_mode & 07777);
            ::chmod(path.c_str(), info.st_mode & 07555);
        }
        if (Refused()) {
            return;
        }
        for (const auto& path : paths_) {
            if (!SetImmutable(path, true)) {
                why_ = "cannot set the immutable attribute on " + path.string() + ": " +
                       std::strerror(errno);
                return;
            }
            immutable_.push_back(path);
        }
        if (!Refused()) {
            why_ = "the folder stays writable with the immutable attribute set";
        }
    }

    ~ReadOnlyFolder() {
        for (auto it = immutable_.rbegin(); it != immutable_.rend(); ++it) {
            SetImmutable(*it, false);
        }
        for (std::size_t i = 0; i < paths_.size(); ++i) {
            ::chmod(paths_[i].c_str(), modes_[i]);
        }
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool ok() const { return why_.empty(); }
    const std::string& why() const { return why_; }
    // How writing is refused: "permissions" or "the immutable attribute".
    std::string how() const {
        return immutable_.empty() ? "permissions" : "the immutable attribute";
    }

private:
    // Whether this process can neither add a file to the folder nor write one of its files.
    bool Refused() {
        const auto probe = folder_ / ".write-probe";
        int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd >= 0) {
            ::close(fd);
            ::unlink(probe.c_str());
            return false;
        }
        for (const auto& path : paths_) {
            if (path == folder_) {
                continue;
            }
            fd = ::open(path.c_str(), O_WRONLY);
            if (fd >= 0) {
                ::close(fd);
                return false;
            }
        }
        return true;
    }

    static bool SetImmutable(const std::filesystem::path& path, bool on) {
        int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
        if (fd < 0) {
            return false;
        }
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        int saved = errno;
        ::close(fd);
        errno = saved;
        return done;
    }

    std::filesystem::path folder_;
    std::vector<std::filesystem::path> paths_;
    std::vector<mode_t> modes_;
    std::vector<std::filesystem::path> immutable_;
    std::string why_;
};

}  // namespace engine::test
