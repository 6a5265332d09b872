#include "core/datafile/atomic_file.h"

#include <cerrno>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace cs {
namespace {

std::string Reason(int error) {
    return std::error_code(error, std::generic_category()).message();
}

std::string WriteError(const std::filesystem::path& target, int error) {
    return "Cannot write " + target.string() + ": " + Reason(error);
}

// The file a write really replaces: a symbolic link is followed, so the link itself survives.
std::filesystem::path ResolvedTarget(const std::filesystem::path& target) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(target, ec))
        return target;
    const auto resolved = std::filesystem::weakly_canonical(target, ec);
    return ec ? target : resolved;
}

struct TemporaryFile {
    int fd = -1;
    std::filesystem::path path;
    int error = 0;
};

// A new file beside the target, named ".<name>.<random>.tmp", created exclusively so that no other
// file is ever opened by mistake. Its permissions follow the umask, as a plain new file's would.
TemporaryFile CreateTemporaryBeside(const std::filesystem::path& target) {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    const std::filesystem::path folder = target.parent_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name =
            "." + target.filename().string() + "." + std::to_string(random() % 1000000000u) + ".tmp";
        std::filesystem::path path = folder.empty() ? std::filesystem::path(name) : folder / name;
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
            return {fd, std::move(path), 0};
        if (errno != EEXIST)
            return {-1, {}, errno};
    }
    return {-1, {}, EEXIST};
}

int WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

std::string ReplaceFileContents(const std::filesystem::path& target, std::string_view bytes) {
    const std::filesystem::path destination = ResolvedTarget(target);
    // The rename would replace a file the user made read-only; refuse as writing into it would.
    if (::access(destination.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS))
        return WriteError(target, errno);
    TemporaryFile temp = CreateTemporaryBeside(destination);
    if (temp.fd < 0)
        return WriteError(target, temp.error);

    int error = WriteAll(temp.fd, bytes);
    struct stat existing {};
    if (error == 0 && ::stat(destination.c_str(), &existing) == 0 && S_ISREG(existing.st_mode))
        ::fchmod(temp.fd, existing.st_mode & 07777);
    if (error == 0 && ::fsync(temp.fd) != 0)
        error = errno;
    if (::close(temp.fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temp.path.c_str(), destination.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temp.path.c_str());
        return WriteError(target, error);
    }
    SyncFolder(destination.parent_path());
    return {};
}

} // namespace cs
