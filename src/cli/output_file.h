#pragma once
// The program's standard output for the commands: a buffer over file descriptor 1 that remembers
// why the first write failed, so a command that printed to a full disk or a closed file says so
// instead of exiting as if all was written.

#include <streambuf>
#include <vector>

namespace cs {

class OutputFile : public std::streambuf {
public:
    explicit OutputFile(int fd);
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Writes what is buffered; false once any write has failed.
    bool Flush();
    // errno of the first write that failed; 0 while none has.
    int error() const { return error_; }

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

private:
    bool WriteAll(const char* data, std::size_t size);

    int fd_;
    int error_ = 0;
    std::vector<char> buffer_;
};

} // namespace cs
