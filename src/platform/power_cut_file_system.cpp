/*
 * Calls that pass go on to the layer below, and a node per file keeps only what is needed to undo
 * them: a copy of the bytes at its last sync, taken before the first change after it. m_byPath
 * finds a node by name for rename, remove and the cut; m_handles finds the same node for write and
 * sync. change() numbers the changes and may trigger powerCut(), which writes the kept copies back
 * and empties both maps. Lookups in the maps therefore come after the gate.
 */
#include "platform/power_cut_file_system.h"

#include <vector>

namespace platform {

bool PowerCutFileSystem::change() {
    if (m_off) {
        return false;
    }
    ++m_changes;
    // Counted before the comparison: with cutBefore(3) two changes happen and the third fails.
    if (m_changes == m_cutAt) {
        powerCut();
        return false;
    }
    return true;
}

std::shared_ptr<PowerCutFileSystem::Node> PowerCutFileSystem::nodeAt(const std::string& path) {
    auto& node = m_byPath[path];
    if (!node) {
        node = std::make_shared<Node>();
        node->path = path;
    }
    return node;
}

// Reads through base(), so it neither passes the gate nor counts as a change. A file that cannot
// be opened gives an empty string.
std::string PowerCutFileSystem::contentOf(const std::string& path) {
    std::string bytes;
    FileHandle h = kNoFile;
    if (base().open(path, OpenMode::Read, h) != kOk) {
        return bytes;
    }
    char buffer[65536];
    for (;;) {
        std::size_t got = 0;
        if (base().read(h, buffer, sizeof buffer, got) != kOk || got == 0) {
            break;
        }
        bytes.append(buffer, got);
    }
    base().close(h);
    return bytes;
}

void PowerCutFileSystem::beforeChange(Node& node) {
    // Only the first change copies: synced as "ab", then written to "abc" and "abcd", the file
    // still has "ab" as durable.
    if (!node.dirty) {
        node.durable = node.linked ? contentOf(node.path) : std::string();
        node.dirty = true;
    }
}

void PowerCutFileSystem::powerCut() {
    m_off = true;
    // The numbers are remembered so that close() can answer for a handle already closed here.
    for (const auto& [handle, node] : m_handles) {
        base().close(handle);
        m_deadHandles.insert(handle);
    }
    m_handles.clear();
    for (const auto& [path, node] : m_byPath) {
        if (!node->dirty || !node->linked || (m_keep && m_keep(path))) {
            continue;
        }
        // Read before the rewrite, which could otherwise give the file a new time.
        FileTime time;
        const bool timeKnown = base().modificationTime(path, time) == kOk;
        FileHandle h = kNoFile;
        if (base().open(path, OpenMode::Create, h) == kOk) {
            base().write(h, node->durable.data(), node->durable.size());
            base().close(h);
        }
        if (timeKnown) {
            base().setModificationTime(path, time);
        }
    }
    m_byPath.clear();
}

int PowerCutFileSystem::open(const std::string& path, OpenMode mode, FileHandle& handle) {
    handle = kNoFile;
    if (m_off) {
        return kErrPathNotFound;
    }
    std::shared_ptr<Node> node;
    if (mode == OpenMode::Create) {
        if (!change()) {
            return kErrAccessDenied;
        }
        // The old content has to be read before the base call below opens the file for Create.
        node = nodeAt(path);
        if (!node->dirty) {
            // A file made now is durable by its name, with nothing in it.
            node->durable = base().exists(path) ? contentOf(path) : std::string();
            node->dirty = true;
        }
    }
    const int rc = base().open(path, mode, handle);
    if (rc == kOk) {
        m_deadHandles.erase(handle);
        m_handles[handle] = node ? node : nodeAt(path);
    }
    return rc;
}

bool PowerCutFileSystem::live(FileHandle handle) const {
    return !m_off && m_deadHandles.count(handle) == 0;
}

int PowerCutFileSystem::gate(FileCall kind, FileHandle handle) {
    switch (kind) {
        case FileCall::Read:
        case FileCall::Seek:
        case FileCall::Size:
            return live(handle) ? kOk : kErrRead;
        case FileCall::Write:
        case FileCall::Sync:
            // A dead handle stops before change(), so such a call is not counted.
            return live(handle) && change() ? kOk : kErrWrite;
        case FileCall::Rename:
        case FileCall::Remove:
        case FileCall::SetTime:
            return change() ? kOk : kErrAccessDenied;
        case FileCall::Stat:
            return m_off ? kErrAccessDenied : kOk;
        case FileCall::List:
            return m_off ? kErrPathNotFound : kOk;
        case FileCall::Open:  // open and close are this layer's own
        case FileCall::Close:
            break;
    }
    return kOk;
}

int PowerCutFileSystem::write(FileHandle handle, const void* data, std::size_t n) {
    if (const int code = gate(FileCall::Write, handle)) {
        return code;
    }
    const auto it = m_handles.find(handle);
    if (it != m_handles.end()) {
        beforeChange(*it->second);
    }
    return base().write(handle, data, n);
}

int PowerCutFileSystem::sync(FileHandle handle) {
    const int rc = ForwardingFileSystem::sync(handle);
    // A failed sync leaves the node dirty, and its old copy still counts.
    const auto it = m_handles.find(handle);
    if (rc == kOk && it != m_handles.end()) {
        it->second->dirty = false;
        it->second->durable.clear();
    }
    return rc;
}

int PowerCutFileSystem::close(FileHandle handle) {
    if (m_deadHandles.erase(handle) != 0) {
        return kErrInvalidHandle;  // closed by the cut
    }
    // The node stays in m_byPath: closing is no sync, so a cut still drops the unsynced data.
    m_handles.erase(handle);
    return m_off ? kErrInvalidHandle : base().close(handle);
}

int PowerCutFileSystem::rename(const std::string& from, const std::string& to) {
    const int rc = ForwardingFileSystem::rename(from, to);
    // Going on with equal names would unlink the node of a file that is still there.
    if (rc != kOk || from == to) {
        return rc;
    }
    if (const auto replaced = m_byPath.find(to); replaced != m_byPath.end()) {
        // Handles still open on the replaced file keep its node alive, but it leaves m_byPath, so
        // a cut does not write its copy over the new file.
        replaced->second->linked = false;
        m_byPath.erase(replaced);
    }
    if (const auto moved = m_byPath.find(from); moved != m_byPath.end()) {
        std::shared_ptr<Node> node = moved->second;
        m_byPath.erase(moved);
        node->path = to;
        m_byPath[to] = std::move(node);
    }
    return rc;
}

int PowerCutFileSystem::remove(const std::string& path) {
    const int rc = ForwardingFileSystem::remove(path);
    if (rc == kOk) {
        if (const auto it = m_byPath.find(path); it != m_byPath.end()) {
            it->second->linked = false;
            m_byPath.erase(it);
        }
    }
    return rc;
}

bool PowerCutFileSystem::exists(const std::string& path) {
    return !m_off && base().exists(path);
}

bool PowerCutFileSystem::isDirectory(const std::string& path) {
    return !m_off && base().isDirectory(path);
}

std::int64_t PowerCutFileSystem::freeSpace(const std::string& path) {
    return m_off ? -1 : base().freeSpace(path);
}

}  // namespace platform
