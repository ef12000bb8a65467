/*
 * Keeps a file system in three containers: a map from path to shared node, a set of directory
 * paths, and a map from handle to open state. Paths to be looked up pass through normal() first,
 * so that the strings can serve as keys, and parentOf() tells which directory must exist. An open
 * handle shares its node with the path map, so the node outlives its name while a handle refers to
 * it.
 */
#include "platform/memory_file_system.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace platform {

// Both roots must be there from the start: parentOf() ends at one of them, and open and putFile
// refuse a path whose parent is not in the set.
MemoryFileSystem::MemoryFileSystem() {
    m_directories.insert(".");
    m_directories.insert("/");
}

std::string MemoryFileSystem::normal(const std::string& path) {
    std::string p = path;
    // Stops at one character, so "/" survives while "a/b//" becomes "a/b".
    while (p.size() > 1 && p.back() == '/') {
        p.pop_back();
    }
    if (p.empty()) {
        return ".";
    }
    // "./NAME" and "NAME" are the same file.
    while (p.size() > 2 && p.compare(0, 2, "./") == 0) {
        p.erase(0, 2);
    }
    return p;
}

std::string MemoryFileSystem::parentOf(const std::string& normalPath) {
    const std::size_t slash = normalPath.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : normalPath.substr(0, slash);
}

FileTime MemoryFileSystem::tick() {
    ++m_clock;
    return FileTime{1'000'000'000 + m_clock, 0};
}

MemoryFileSystem::Open* MemoryFileSystem::find(FileHandle handle) {
    const auto it = m_handles.find(handle);
    return it == m_handles.end() ? nullptr : &it->second;
}

void MemoryFileSystem::makeDirectory(const std::string& path) {
    std::string p = normal(path);
    // Climbs until a directory is already known; its parents were entered with it, so the climb
    // can stop there. For "a/b/c" it adds "a/b/c", "a/b" and "a", then ends at ".".
    while (p != "." && p != "/" && m_directories.insert(p).second) {
        p = parentOf(p);
    }
}

bool MemoryFileSystem::putFile(const std::string& path, const std::string& bytes) {
    const std::string p = normal(path);
    if (m_directories.count(parentOf(p)) == 0 || m_directories.count(p) != 0) {
        return false;
    }
    auto& node = m_files[p];
    // A fresh node, not new bytes in the old one: handles already open on the path keep the former
    // content, unlike with Create in open().
    node = std::make_shared<Node>();
    node->bytes = bytes;
    node->time = tick();
    return true;
}

// The pointer leads into the node, so it holds only while the node lives: putFile, remove or a
// rename onto the path can end that.
const std::string* MemoryFileSystem::fileContent(const std::string& path) const {
    const auto it = m_files.find(normal(path));
    return it == m_files.end() ? nullptr : &it->second->bytes;
}

int MemoryFileSystem::open(const std::string& path, OpenMode mode, FileHandle& handle) {
    handle = kNoFile;
    const std::string p = normal(path);
    if (m_directories.count(p) != 0) {
        return kErrAccessDenied;
    }
    if (m_directories.count(parentOf(p)) == 0) {
        return kErrPathNotFound;
    }
    auto it = m_files.find(p);
    if (mode == OpenMode::Create) {
        if (it == m_files.end()) {
            it = m_files.emplace(p, std::make_shared<Node>()).first;
        }
        // Create empties the existing node in place, so other handles on this file see it shrink
        // to nothing; their positions stay where they were.
        it->second->bytes.clear();
        it->second->time = tick();
    } else if (it == m_files.end()) {
        return kErrFileNotFound;
    }
    handle = m_nextHandle++;
    m_handles[handle] = Open{it->second, 0, mode != OpenMode::Read};
    return kOk;
}

int MemoryFileSystem::read(FileHandle handle, void* buffer, std::size_t n, std::size_t& got) {
    got = 0;
    Open* o = find(handle);
    if (o == nullptr) {
        return kErrInvalidHandle;
    }
    const std::string& bytes = o->node->bytes;
    // At or past the end this is skipped and got stays 0 with kOk, which is how the caller sees
    // the end. With 10 bytes, position 8 and n of 5, got becomes 2.
    if (o->position < static_cast<std::int64_t>(bytes.size())) {
        got = std::min(n, bytes.size() - static_cast<std::size_t>(o->position));
        std::memcpy(buffer, bytes.data() + o->position, got);
        o->position += static_cast<std::int64_t>(got);
    }
    return kOk;
}

int MemoryFileSystem::write(FileHandle handle, const void* data, std::size_t n) {
    Open* o = find(handle);
    if (o == nullptr || !o->writable) {
        return kErrInvalidHandle;
    }
    const auto at = static_cast<std::size_t>(o->position);
    // Subtracting avoids the overflow that at + n could have, and testing at first keeps the
    // subtraction from wrapping. With a limit of 100 and position 90, 20 bytes fail as 20 > 10,
    // and nothing is written.
    if (at > m_maxFileSize || n > m_maxFileSize - at) {
        return kErrWrite;
    }
    std::string& bytes = o->node->bytes;
    if (bytes.size() < at + n) {
        bytes.resize(at + n, '\0');
    }
    if (n > 0) {
        std::memcpy(bytes.data() + at, data, n);
    }
    o->position += static_cast<std::int64_t>(n);
    o->node->time = tick();
    return kOk;
}

int MemoryFileSystem::seek(FileHandle handle, std::int64_t position) {
    Open* o = find(handle);
    if (o == nullptr) {
        return kErrInvalidHandle;
    }
    if (position < 0) {
        return kErrRead;
    }
    o->position = position;
    return kOk;
}

int MemoryFileSystem::size(FileHandle handle, std::int64_t& bytes) {
    bytes = 0;
    Open* o = find(handle);
    if (o == nullptr) {
        return kErrInvalidHandle;
    }
    bytes = static_cast<std::int64_t>(o->node->bytes.size());
    return kOk;
}

int MemoryFileSystem::sync(FileHandle handle) {
    return find(handle) == nullptr ? kErrInvalidHandle : kOk;
}

int MemoryFileSystem::close(FileHandle handle) {
    return m_handles.erase(handle) == 0 ? kErrInvalidHandle : kOk;
}

int MemoryFileSystem::rename(const std::string& from, const std::string& to) {
    const std::string f = normal(from);
    const std::string t = normal(to);
    const auto it = m_files.find(f);
    if (it == m_files.end()) {
        return m_directories.count(parentOf(f)) == 0 ? kErrPathNotFound : kErrFileNotFound;
    }
    if (m_directories.count(parentOf(t)) == 0) {
        return kErrPathNotFound;
    }
    if (m_directories.count(t) != 0) {
        return kErrAccessDenied;
    }
    if (f == t) {
        return kOk;
    }
    // Holds the node while its old entry is erased. Assigning under the new name drops the
    // target's former node from the map; handles still open on that one keep it alive.
    std::shared_ptr<Node> node = it->second;
    m_files.erase(it);
    m_files[t] = std::move(node);
    return kOk;
}

int MemoryFileSystem::remove(const std::string& path) {
    const std::string p = normal(path);
    if (m_files.erase(p) == 0) {
        return m_directories.count(p) != 0 ? kErrAccessDenied : kErrFileNotFound;
    }
    return kOk;
}

bool MemoryFileSystem::exists(const std::string& path) {
    const std::string p = normal(path);
    return m_files.count(p) != 0 || m_directories.count(p) != 0;
}

bool MemoryFileSystem::isDirectory(const std::string& path) {
    return m_directories.count(normal(path)) != 0;
}

int MemoryFileSystem::modificationTime(const std::string& path, FileTime& time) {
    const auto it = m_files.find(normal(path));
    if (it == m_files.end()) {
        return kErrFileNotFound;
    }
    time = it->second->time;
    return kOk;
}

int MemoryFileSystem::setModificationTime(const std::string& path, const FileTime& time) {
    const auto it = m_files.find(normal(path));
    if (it == m_files.end()) {
        return kErrFileNotFound;
    }
    it->second->time = time;
    return kOk;
}

int MemoryFileSystem::listDirectory(const std::string& path, std::vector<std::string>& names) {
    names.clear();
    const std::string p = normal(path);
    if (m_directories.count(p) == 0) {
        return kErrPathNotFound;
    }
    const auto nameIn = [&](const std::string& entry) -> std::optional<std::string> {
        // Only direct children pass. The directory itself is excluded by name because
        // parentOf("/") is "/" and parentOf(".") is ".", so a root would otherwise list itself.
        if (entry == p || parentOf(entry) != p) {
            return std::nullopt;
        }
        const std::size_t slash = entry.rfind('/');
        return slash == std::string::npos ? entry : entry.substr(slash + 1);
    };
    // Files come first and then directories, each group in the order of the full paths.
    for (const auto& [entry, node] : m_files) {
        if (const auto name = nameIn(entry)) {
            names.push_back(*name);
        }
    }
    for (const auto& entry : m_directories) {
        if (const auto name = nameIn(entry)) {
            names.push_back(*name);
        }
    }
    return kOk;
}

std::int64_t MemoryFileSystem::freeSpace(const std::string&) {
    return m_freeSpace;
}

}  // namespace platform
