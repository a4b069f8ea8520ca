#pragma once

#include <string>

namespace engine {

/// Holds a folder for as long as this object lives: an advisory lock on a file in it, which the system lets go when
/// the process ends, however it ends, so that no stale file ever blocks the next start. A second holder in this
/// process or another is refused. The lock is not passed on to a program that this one starts or becomes.
class FolderLock {
public:
    enum class State { Held, HeldElsewhere, Failed };

    /// Makes the folder and the file `name` in it if need be; reads and writes no other file there.
    FolderLock(const std::string& folder, const std::string& name);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    State state() const { return m_state; }
    bool isHeld() const { return m_state == State::Held; }
    /// The lock file's full path.
    const std::string& path() const { return m_path; }
    /// What the system said when the state is Failed.
    const std::string& error() const { return m_error; }
    /// Names the file itself, wherever the folder is reached from: its device and inode, or "" when it failed.
    const std::string& identity() const { return m_identity; }

private:
    std::string m_path, m_error, m_identity;
    int m_file = -1;
    State m_state = State::Failed;
};

}  // namespace engine
