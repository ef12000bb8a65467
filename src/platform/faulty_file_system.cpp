/*
 * Every gated call is counted in gate() before it is judged, failed calls included; the setters
 * turn a relative k into the absolute count that gate() compares with.
 */
#include "platform/faulty_file_system.h"

namespace platform {

void FaultyFileSystem::failCall(std::optional<FileCall> kind, int k, int code, bool persistent) {
    m_faultKind = kind;
    m_faultArmed = k > 0;
    m_persistent = persistent;
    // With 5 writes already counted, kind Write and k = 2 give 7, the second write from now.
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

// Armed targets stay absolute, so reset before arming, not after.
void FaultyFileSystem::resetCounts() {
    m_counts.fill(0);
    m_total = 0;
}

int FaultyFileSystem::gate(FileCall kind, FileHandle /*handle*/) {
    const int count = ++m_counts[static_cast<std::size_t>(kind)];
    ++m_total;
    // Tested first, so a cut-off hides the planned fault and leaves m_hit unchanged.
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
    // Without m_persistent only the exact count fails; later calls pass.
    if (at == m_faultAt || (m_persistent && at > m_faultAt)) {
        m_hit = true;
        return m_code;
    }
    return kOk;
}

std::int64_t FaultyFileSystem::freeSpace(const std::string& path) {
    return m_freeSpace >= 0 ? m_freeSpace : base().freeSpace(path);
}

}  // namespace platform
