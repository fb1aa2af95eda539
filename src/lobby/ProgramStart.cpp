#include "lobby/ProgramStart.h"

#include <spawn.h>

#include <cstring>

extern char** environ;

namespace tv::lobby {

bool StartLastingProgram(const std::string& path, std::string& error) {
    posix_spawnattr_t attributes;
    if (int e = posix_spawnattr_init(&attributes); e != 0) return error = std::strerror(e), false;
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t pid = 0;
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
    // The C library reports a failed exec of the child here, not only a failed fork.
    int e = posix_spawn(&pid, path.c_str(), nullptr, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    if (e != 0) return error = std::strerror(e), false;
    return true;
}

}  // namespace tv::lobby
