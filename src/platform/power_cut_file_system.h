// platform/power_cut_file_system.h
//
// A file layer for tests that plays a power cut. It passes every call to the
// layer below (usually the fault injector over the memory file system, so a
// scenario can fail calls as well) and remembers what has reached the disk.
// At a cut every write that was not made durable by a sync is dropped, and the
// machine is off: every call fails until restart().
//
// The model of the disk: a file's data is durable only up to its last sync;
// names (a file made, renamed or removed) are durable at once and in order, as
// a journaling file system keeps them. So after a cut a file holds what it held
// at its last sync, or nothing when it was made and never synced, also after a
// rename: a file written, not synced and renamed over an old one comes back
// empty. Modification times stay as they were at the cut (the data may be
// older than its time says), the worst case for code that trusts them.
//
// A scenario is run once to count its changes (changes()), then again with
// cutBefore(k) for k = 1 .. count + 1: change k and everything after it never
// happen. Changes are: open with Create, write, sync, rename, remove and
// setting a modification time.
//
// A disk may also have written some unsynced data before the cut (the system
// flushes on its own): keepUnsyncedOf(rule) makes the files the rule names keep
// what was written to them, while every other file loses it. Code that relies
// on the order in which two files reach the disk is caught that way.
//
// Handles that were open at a cut stay invalid for good; the layer below must
// therefore not give their numbers out again (MemoryFileSystem never does).

#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/forwarding_file_system.h"

namespace platform {

class PowerCutFileSystem final : public ForwardingFileSystem {
public:
    explicit PowerCutFileSystem(FileSystem& base) : ForwardingFileSystem(base) {}

    // The cut comes right before change k (1-based, counted from construction
    // or resetChanges()); 0: no planned cut.
    void cutBefore(int k) { m_cutAt = k; }
    // Cuts now: drops what was not synced and switches off.
    void powerCut();
    // Power is back: calls reach the layer below again. Handles from before the
    // cut stay invalid.
    void restart() { m_off = false; }
    [[nodiscard]] bool isOff() const { return m_off; }
    [[nodiscard]] int changes() const { return m_changes; }
    void resetChanges() { m_changes = 0; }
    // Files (by path) whose unsynced writes survive a cut; none when empty.
    void keepUnsyncedOf(std::function<bool(const std::string& path)> rule) {
        m_keep = std::move(rule);
    }

    // The calls that keep the model of the disk; the others only pass the gate.
    int open(const std::string& path, OpenMode mode, FileHandle& handle) override;
    int write(FileHandle handle, const void* data, std::size_t n) override;
    int sync(FileHandle handle) override;
    int close(FileHandle handle) override;
    int rename(const std::string& from, const std::string& to) override;
    int remove(const std::string& path) override;
    bool exists(const std::string& path) override;
    bool isDirectory(const std::string& path) override;
    std::int64_t freeSpace(const std::string& path) override;

private:
    // One file as the disk knows it; it follows its name through renames.
    struct Node {
        std::string path;
        bool linked = true;
        // Changed since its last sync; `durable` is then what the disk holds.
        bool dirty = false;
        std::string durable;
    };

    // What a call answers while the power is off or its handle died at a cut;
    // a change is counted here and may be the one the cut comes before.
    int gate(FileCall kind, FileHandle handle) override;
    // Counts a change; false when the power is off (or goes off right now).
    bool change();
    std::shared_ptr<Node> nodeAt(const std::string& path);
    // Before the first change after a sync: what the file holds is durable.
    void beforeChange(Node& node);
    std::string contentOf(const std::string& path);
    // Not closed by a cut, and the power is on.
    [[nodiscard]] bool live(FileHandle handle) const;

    std::map<std::string, std::shared_ptr<Node>> m_byPath;
    std::map<FileHandle, std::shared_ptr<Node>> m_handles;
    std::set<FileHandle> m_deadHandles;  // closed below by a cut
    int m_changes = 0;
    int m_cutAt = 0;
    bool m_off = false;
    std::function<bool(const std::string&)> m_keep;
};

}  // namespace platform
