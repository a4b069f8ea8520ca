#include "engine/io/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fmt/format.h>

namespace engine {

// flock rather than a record lock: it belongs to the open file, so no other opening of the file in this process lets
// it go, and it is what the shell's flock(1) sees.
FolderLock::FolderLock(const std::string& folder, const std::string& name)
    : m_path((std::filesystem::path(folder) / name).string()) {
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    m_file = ::open(m_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    struct stat file {};
    if (m_file < 0 || ::fstat(m_file, &file) != 0) {
        m_error = made ? made.message() : std::strerror(errno);
        return;
    }
    m_identity = fmt::format("{:x}-{:x}", file.st_dev, file.st_ino);
    while (::flock(m_file, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno == EWOULDBLOCK) {
            m_state = State::HeldElsewhere;
        } else {
            m_error = std::strerror(errno);
        }
        return;
    }
    m_state = State::Held;
}

FolderLock::~FolderLock() {
    if (m_file >= 0) ::close(m_file);
}

}  // namespace engine
