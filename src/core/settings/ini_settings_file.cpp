#include "core/settings/ini_settings_file.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <initializer_list>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cs {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s) {
    std::size_t b = 0;
    while (b < s.size() && IsBlank(s[b]))
        ++b;
    std::size_t e = s.size();
    while (e > b && IsBlank(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    return true;
}

// One line of the file as offsets into its bytes: [begin, textEnd) is the text, [textEnd, end) the
// line end ("\r\n", "\n", "\r", or nothing for a last line without one).
struct Line {
    std::size_t begin;
    std::size_t textEnd;
    std::size_t end;
};

// Walks the lines of the file one at a time, in one pass over the bytes.
class LineWalker {
public:
    explicit LineWalker(std::string_view bytes)
        : bytes_(bytes), pos_(bytes.starts_with(kBom) ? kBom.size() : 0) {}

    std::optional<Line> Next() {
        const std::size_t n = bytes_.size();
        if (pos_ >= n)
            return std::nullopt;
        std::size_t i = pos_;
        while (i < n && bytes_[i] != '\n' && bytes_[i] != '\r')
            ++i;
        Line line{pos_, i, i};
        if (i < n)
            line.end = (bytes_[i] == '\r' && i + 1 < n && bytes_[i + 1] == '\n') ? i + 2 : i + 1;
        pos_ = line.end;
        return line;
    }

    std::string_view Text(const Line& line) const {
        return bytes_.substr(line.begin, line.textEnd - line.begin);
    }

private:
    std::string_view bytes_;
    std::size_t pos_;
};

enum class Kind { Blank, Comment, Section, Key, Other };

struct Classified {
    Kind kind = Kind::Other;
    std::string_view name;  // section name or key, trimmed
    std::string_view value; // a key's value, trimmed
};

Classified Classify(std::string_view text) {
    const std::string_view t = Trim(text);
    if (t.empty())
        return {Kind::Blank, {}, {}};
    if (t.front() == ';')
        return {Kind::Comment, {}, {}};
    if (t.front() == '[') {
        const auto close = t.find(']');
        if (close != std::string_view::npos)
            return {Kind::Section, Trim(t.substr(1, close - 1)), {}};
    }
    const auto eq = t.find('=');
    if (eq == std::string_view::npos)
        return {Kind::Other, {}, {}};
    return {Kind::Key, Trim(t.substr(0, eq)), Trim(t.substr(eq + 1))};
}

// The line end for lines the writer adds.
std::string_view NewLineFor(std::string_view bytes) {
    if (bytes.find("\r\n") != std::string_view::npos)
        return "\r\n";
    for (char c : bytes) {
        if (c == '\n')
            return "\n";
        if (c == '\r')
            return "\r";
    }
    return "\r\n";
}

bool HasLineEnd(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

bool Storable(std::string_view section, std::string_view key, std::string_view value) {
    if (key.empty() || HasLineEnd(section) || HasLineEnd(key) || HasLineEnd(value))
        return false;
    if (key.find('=') != std::string_view::npos || key.front() == ';' || key.front() == '[')
        return false;
    return section.find(']') == std::string_view::npos;
}

std::string Splice(std::string_view bytes, std::size_t at, std::size_t resumeAt,
                   std::initializer_list<std::string_view> parts) {
    std::size_t size = at + (bytes.size() - resumeAt);
    for (auto p : parts)
        size += p.size();
    std::string out;
    out.reserve(size);
    out.append(bytes.substr(0, at));
    for (auto p : parts)
        out.append(p);
    out.append(bytes.substr(resumeAt));
    return out;
}

struct Loaded {
    enum class State { Missing, Ok, Unreadable, TooLarge };
    State state = State::Missing;
    std::string bytes; // for TooLarge, the first kMaxFileBytes
};

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }
    int Release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

Loaded LoadFile(const fs::path& path) {
    // O_NONBLOCK keeps a pipe put in the file's place from holding up start-up; it changes nothing
    // for a regular file.
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0)
        return {errno == ENOENT ? Loaded::State::Missing : Loaded::State::Unreadable, {}};
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return {Loaded::State::Unreadable, {}};

    Loaded result{Loaded::State::Ok, {}};
    const auto hint = static_cast<std::uintmax_t>(st.st_size);
    result.bytes.reserve(static_cast<std::size_t>(std::min(hint, IniSettingsFile::kMaxFileBytes)));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return {Loaded::State::Unreadable, {}};
        if (got == 0)
            break;
        const auto room = IniSettingsFile::kMaxFileBytes - result.bytes.size();
        if (static_cast<std::uintmax_t>(got) > room) {
            result.bytes.append(buffer, static_cast<std::size_t>(room));
            result.state = Loaded::State::TooLarge;
            break;
        }
        result.bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return result;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

void SyncFolder(const fs::path& folder) {
    Fd fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0)
        ::fsync(fd.get());
}

// Puts bytes into target through a temporary file beside it and a rename. mode, when given, is
// applied to the new file (the old file's permissions).
bool ReplaceFile(const fs::path& target, std::string_view bytes, std::optional<mode_t> mode) {
    const fs::path folder = target.parent_path();
    if (!folder.empty()) {
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec)
            return false;
    }

    static std::atomic<unsigned> counter{0};
    const std::string stem = "." + target.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-";
    fs::path temp;
    int raw = -1;
    for (int attempt = 0; attempt < 100 && raw < 0; ++attempt) {
        temp = folder / (stem + std::to_string(counter++));
        raw = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (raw < 0 && errno != EEXIST)
            return false;
    }
    if (raw < 0)
        return false;

    Fd fd(raw);
    if (mode)
        ::fchmod(fd.get(), *mode & 07777);
    const bool written = WriteAll(fd.get(), bytes) && ::fsync(fd.get()) == 0;
    const bool closed = ::close(fd.Release()) == 0;
    if (!written || !closed || ::rename(temp.c_str(), target.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(folder);
    return true;
}

// The file a write goes to: the target of a symbolic link, else the path itself.
fs::path WriteTarget(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(path, ec)))
        return path;
    const fs::path target = fs::weakly_canonical(path, ec);
    return ec ? path : target;
}

} // namespace

std::optional<std::string_view> FindIniValue(std::string_view bytes, std::string_view section,
                                             std::string_view key) {
    section = Trim(section);
    key = Trim(key);
    if (key.empty())
        return std::nullopt;
    LineWalker walker(bytes);
    bool inSection = false;
    while (const auto line = walker.Next()) {
        const Classified c = Classify(walker.Text(*line));
        if (c.kind == Kind::Section) {
            if (inSection)
                return std::nullopt; // only the first matching section counts
            inSection = EqualNoCase(c.name, section);
        } else if (inSection && c.kind == Kind::Key && EqualNoCase(c.name, key)) {
            return c.value;
        }
    }
    return std::nullopt;
}

std::optional<std::string> SetIniValue(std::string_view bytes, std::string_view section, std::string_view key,
                                       std::string_view value) {
    section = Trim(section);
    key = Trim(key);
    if (!Storable(section, key, value))
        return std::nullopt;
    const std::string_view nl = NewLineFor(bytes);

    LineWalker walker(bytes);
    bool inSection = false;
    bool sectionFound = false;
    Line lastFilled{}; // the section's last non-blank line (its header at first)
    while (const auto line = walker.Next()) {
        const Classified c = Classify(walker.Text(*line));
        if (c.kind == Kind::Section) {
            if (inSection)
                break;
            if (!sectionFound && EqualNoCase(c.name, section)) {
                inSection = sectionFound = true;
                lastFilled = *line;
            }
            continue;
        }
        if (!inSection)
            continue;
        if (c.kind == Kind::Key && EqualNoCase(c.name, key)) {
            const std::string_view lineEnd = bytes.substr(line->textEnd, line->end - line->textEnd);
            return Splice(bytes, line->begin, line->end, {c.name, "=", value, lineEnd});
        }
        if (c.kind != Kind::Blank)
            lastFilled = *line;
    }

    if (sectionFound) {
        const std::string_view endFirst = lastFilled.end == lastFilled.textEnd ? nl : std::string_view{};
        return Splice(bytes, lastFilled.end, lastFilled.end, {endFirst, key, "=", value, nl});
    }
    std::string_view content = bytes;
    if (content.starts_with(kBom))
        content.remove_prefix(kBom.size());
    const bool needsEnd = !content.empty() && content.back() != '\n' && content.back() != '\r';
    return Splice(bytes, bytes.size(), bytes.size(),
                  {needsEnd ? nl : std::string_view{}, "[", section, "]", nl, key, "=", value, nl});
}

IniSettingsFile::IniSettingsFile(std::filesystem::path path) : path_(std::move(path)) {}

std::string IniSettingsFile::Read(std::string_view section, std::string_view key, std::string_view def) {
    try {
        Loaded loaded = LoadFile(path_);
        if (loaded.state == Loaded::State::Missing || loaded.state == Loaded::State::Unreadable)
            return std::string(def);
        std::string_view bytes = loaded.bytes;
        if (loaded.state == Loaded::State::TooLarge) {
            // Only whole lines count; a line cut off by the limit is not read.
            const auto lastEnd = bytes.find_last_of("\r\n");
            bytes = lastEnd == std::string_view::npos ? std::string_view{} : bytes.substr(0, lastEnd + 1);
        }
        const auto value = FindIniValue(bytes, section, key);
        return value ? std::string(*value) : std::string(def);
    } catch (...) {
        return std::string(def);
    }
}

bool IniSettingsFile::Write(std::string_view section, std::string_view key, std::string_view value) {
    try {
        const fs::path target = WriteTarget(path_);
        const Loaded loaded = LoadFile(target);
        if (loaded.state == Loaded::State::Unreadable || loaded.state == Loaded::State::TooLarge)
            return false;
        const auto text = SetIniValue(loaded.bytes, section, key, value);
        if (!text)
            return false;
        std::optional<mode_t> mode;
        struct stat st {};
        if (loaded.state == Loaded::State::Ok && ::stat(target.c_str(), &st) == 0)
            mode = st.st_mode;
        return ReplaceFile(target, *text, mode);
    } catch (...) {
        return false;
    }
}

} // namespace cs
