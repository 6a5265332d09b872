/*
 * Gathers a command's output in a 64 KiB buffer and passes it to a file descriptor, keeping the
 * errno of the first failure. After that failure nothing more is written. The destructor does not
 * flush, so the owner must call Flush and look at its result.
 */
#include "cli/output_file.h"

#include <unistd.h>

#include <cerrno>

namespace cs {

namespace {
constexpr std::size_t kBufferSize = 64 * 1024;
} // namespace

OutputFile::OutputFile(int fd) : fd_(fd), buffer_(kBufferSize) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

bool OutputFile::WriteAll(const char* data, std::size_t size) {
    while (size > 0 && error_ == 0) {
        // A write may take only part of the data, so the loop continues behind it; EINTR just
        // means trying again.
        const ssize_t n = ::write(fd_, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error_ = errno;
            break;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return error_ == 0;
}

bool OutputFile::Flush() {
    const bool written = WriteAll(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return written;
}

OutputFile::int_type OutputFile::overflow(int_type c) {
    if (!Flush())
        return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

std::streamsize OutputFile::xsputn(const char* s, std::streamsize n) {
    const auto room = epptr() - pptr();
    if (n <= room) {
        traits_type::copy(pptr(), s, static_cast<std::size_t>(n));
        pbump(static_cast<int>(n));
        return n;
    }
    // Too long for the room left: the buffer goes first to keep the order, then the text directly.
    if (!Flush() || !WriteAll(s, static_cast<std::size_t>(n)))
        return 0;
    return n;
}

int OutputFile::sync() {
    return Flush() ? 0 : -1;
}

} // namespace cs
