#include "platform/faulty_file_system.h"

namespace platform {

void FaultyFileSystem::failCall(std::optional<FileCall> kind, int k, int code, bool persistent) {
    m_faultKind = kind;
    m_faultArmed = k > 0;
    m_persistent = persistent;
    m_faultAt = (kind ? m_counts[static_cast<std::size_t>(*kind)] : m_total) + k;
    m_code = code;
    m_hit = false;
}

void FaultyFileSystem::cutOffAfter(int k, int code) {
    m_cutAt = k > 0 ? m_total + k : 0;
    m_cutCode = code;
    m_cutHit = false;
}

void FaultyFileSystem::clearFaults() {
    m_faultArmed = false;
    m_hit = false;
    m_cutAt = 0;
    m_cutHit = false;
}

int FaultyFileSystem::callCount(std::optional<FileCall> kind) const {
    return kind ? m_counts[static_cast<std::size_t>(*kind)] : m_total;
}

void FaultyFileSystem::resetCounts() {
    m_counts.fill(0);
    m_total = 0;
}

int FaultyFileSystem::check(FileCall kind) {
    const int count = ++m_counts[static_cast<std::size_t>(kind)];
    ++m_total;
    if (m_cutAt > 0 && m_total >= m_cutAt) {
        m_cutHit = true;
        return m_cutCode;
    }
    if (!m_faultArmed) {
        return kOk;
    }
    if (m_faultKind && *m_faultKind != kind) {
        return kOk;
    }
    const int at = m_faultKind ? count : m_total;
    if (at == m_faultAt || (m_persistent && at > m_faultAt)) {
        m_hit = true;
        return m_code;
    }
    return kOk;
}

int FaultyFileSystem::open(const std::string& path, OpenMode mode, FileHandle& handle) {
    handle = kNoFile;
    if (const int code = check(FileCall::Open)) {
        return code;
    }
    return m_base.open(path, mode, handle);
}

int FaultyFileSystem::read(FileHandle handle, void* buffer, std::size_t n, std::size_t& got) {
    got = 0;
    if (const int code = check(FileCall::Read)) {
        return code;
    }
    return m_base.read(handle, buffer, n, got);
}

int FaultyFileSystem::write(FileHandle handle, const void* data, std::size_t n) {
    if (const int code = check(FileCall::Write)) {
        return code;
    }
    return m_base.write(handle, data, n);
}

int FaultyFileSystem::seek(FileHandle handle, std::int64_t position) {
    if (const int code = check(FileCall::Seek)) {
        return code;
    }
    return m_base.seek(handle, position);
}

int FaultyFileSystem::size(FileHandle handle, std::int64_t& bytes) {
    bytes = 0;
    if (const int code = check(FileCall::Size)) {
        return code;
    }
    return m_base.size(handle, bytes);
}

int FaultyFileSystem::sync(FileHandle handle) {
    if (const int code = check(FileCall::Sync)) {
        return code;
    }
    return m_base.sync(handle);
}

int FaultyFileSystem::close(FileHandle handle) {
    const int code = check(FileCall::Close);
    const int real = m_base.close(handle);
    return code != kOk ? code : real;
}

int FaultyFileSystem::rename(const std::string& from, const std::string& to) {
    if (const int code = check(FileCall::Rename)) {
        return code;
    }
    return m_base.rename(from, to);
}

int FaultyFileSystem::remove(const std::string& path) {
    if (const int code = check(FileCall::Remove)) {
        return code;
    }
    return m_base.remove(path);
}

bool FaultyFileSystem::exists(const std::string& path) {
    return m_base.exists(path);
}

bool FaultyFileSystem::isDirectory(const std::string& path) {
    return m_base.isDirectory(path);
}

int FaultyFileSystem::modificationTime(const std::string& path, FileTime& time) {
    if (const int code = check(FileCall::Stat)) {
        return code;
    }
    return m_base.modificationTime(path, time);
}

int FaultyFileSystem::setModificationTime(const std::string& path, const FileTime& time) {
    if (const int code = check(FileCall::SetTime)) {
        return code;
    }
    return m_base.setModificationTime(path, time);
}

int FaultyFileSystem::listDirectory(const std::string& path, std::vector<std::string>& names) {
    names.clear();
    if (const int code = check(FileCall::List)) {
        return code;
    }
    return m_base.listDirectory(path, names);
}

std::int64_t FaultyFileSystem::freeSpace(const std::string& path) {
    return m_freeSpace >= 0 ? m_freeSpace : m_base.freeSpace(path);
}

}  // namespace platform
