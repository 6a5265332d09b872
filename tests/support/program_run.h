#pragma once
// Runs a shell command line and collects what it prints and how it ended: the tests that start the
// built program as a user would from a terminal.

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace cs::test {

struct ProgramRun {
    int status = -1; // the exit status; -1: did not exit normally (a signal, an abort)
    std::string out; // what the command line printed on its standard output
};

// s as one word of a POSIX shell command line, whatever it holds.
inline std::string ShellQuoted(const std::string& s) {
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs command with /bin/sh; its redirections say which streams reach out.
inline ProgramRun RunShell(const std::string& command) {
    ProgramRun r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return r;
    char buf[4096];
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;)
        r.out.append(buf, n);
    const int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

} // namespace cs::test
