// platform/faulty_file_system.h
//
// A file layer for tests that passes every call to another one and fails a chosen
// call: "the k-th call of this kind from now on (or of any kind) fails with this
// code", once or for good. Calls are counted by kind, so a fault loop can run a
// scenario once to count its calls and then fail call 1, 2, 3 ... in turn.
// A failed call does nothing on the file system below, except close, which still
// closes the handle (a close that fails leaves no handle to retry with).

#pragma once
#include <array>
#include <optional>

#include "platform/forwarding_file_system.h"

namespace platform {

class FaultyFileSystem final : public ForwardingFileSystem {
public:
    explicit FaultyFileSystem(FileSystem& base) : ForwardingFileSystem(base) {}

    // kind nullopt: count every call. k is 1-based and counted from this call on.
    void failCall(std::optional<FileCall> kind, int k, int code, bool persistent = false);
    // Besides the planned fault: from the k-th call of any kind from now on,
    // every call fails with `code`, as if the machine had stopped there (a
    // crash in the middle of what the planned fault set off).
    void cutOffAfter(int k, int code);
    [[nodiscard]] bool cutOffHit() const { return m_cutHit; }
    // Clears the planned fault and the cut-off.
    void clearFaults();
    // Calls since construction or resetCounts(), of one kind or of all kinds.
    [[nodiscard]] int callCount(std::optional<FileCall> kind = std::nullopt) const;
    void resetCounts();
    // True once the planned fault fired at least once.
    [[nodiscard]] bool faultHit() const { return m_hit; }

    std::int64_t freeSpace(const std::string& path) override;

    // Pretends the disk has this many free bytes (-1: ask the layer below).
    void setFreeSpace(std::int64_t bytes) { m_freeSpace = bytes; }

private:
    // Counts the call; returns the error code when it is to fail, else 0.
    int gate(FileCall kind, FileHandle handle) override;

    static constexpr std::size_t kKinds = 12;
    std::array<int, kKinds> m_counts{};
    int m_total = 0;
    std::optional<FileCall> m_faultKind;
    bool m_faultArmed = false;
    bool m_persistent = false;
    int m_faultAt = 0;  // the count (of the kind or of all) at which it fires
    int m_code = 0;
    bool m_hit = false;
    std::int64_t m_freeSpace = -1;
    int m_cutAt = 0;  // 0: no cut-off
    int m_cutCode = 0;
    bool m_cutHit = false;
};

}  // namespace platform
