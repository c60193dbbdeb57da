#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <functional>

// Runs the work in a child process that may write files of at most `limit` bytes: the kernel
// kills it with SIGXFSZ inside the write that crosses the limit, which is a kill at the worst
// moment of a save, every time. Returns the child's wait status (-1 if it could not start).
inline int runWithWriteLimit(std::size_t limit, const std::function<void()>& work) {
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        const rlimit small{limit, limit};
        setrlimit(RLIMIT_FSIZE, &small);
        work();
        _exit(0);
    }
    int status = -1;
    while (waitpid(child, &status, 0) < 0) {
    }
    return status;
}
