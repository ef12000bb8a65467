// platform/forwarding_file_system.h
//
// The base of the file layers that sit on another one (fault injection, the
// power cut): every call goes to the layer below, and a decorator overrides
// only the calls it changes. Before each call that answers with an error code
// the layer asks gate(); a code other than 0 is answered instead and the call
// does not reach the layer below, its results cleared (no handle, nothing
// read, size 0, no names). close is the exception: it closes below whatever
// the gate says, since a handle is invalid after close also when an error is
// reported. exists, isDirectory and freeSpace pass no gate.

#pragma once
#include "platform/file_system.h"

namespace platform {

class ForwardingFileSystem : public FileSystem {
public:
    explicit ForwardingFileSystem(FileSystem& base) : m_base(base) {}

    int open(const std::string& path, OpenMode mode, FileHandle& handle) override {
        handle = kNoFile;
        return gated(FileCall::Open, kNoFile, [&] { return m_base.open(path, mode, handle); });
    }
    int read(FileHandle handle, void* buffer, std::size_t n, std::size_t& got) override {
        got = 0;
        return gated(FileCall::Read, handle, [&] { return m_base.read(handle, buffer, n, got); });
    }
    int write(FileHandle handle, const void* data, std::size_t n) override {
        return gated(FileCall::Write, handle, [&] { return m_base.write(handle, data, n); });
    }
    int seek(FileHandle handle, std::int64_t position) override {
        return gated(FileCall::Seek, handle, [&] { return m_base.seek(handle, position); });
    }
    int size(FileHandle handle, std::int64_t& bytes) override {
        bytes = 0;
        return gated(FileCall::Size, handle, [&] { return m_base.size(handle, bytes); });
    }
    int sync(FileHandle handle) override {
        return gated(FileCall::Sync, handle, [&] { return m_base.sync(handle); });
    }
    int close(FileHandle handle) override {
        const int code = gate(FileCall::Close, handle);
        const int real = m_base.close(handle);
        return code != kOk ? code : real;
    }
    int rename(const std::string& from, const std::string& to) override {
        return gated(FileCall::Rename, kNoFile, [&] { return m_base.rename(from, to); });
    }
    int remove(const std::string& path) override {
        return gated(FileCall::Remove, kNoFile, [&] { return m_base.remove(path); });
    }
    bool exists(const std::string& path) override { return m_base.exists(path); }
    bool isDirectory(const std::string& path) override { return m_base.isDirectory(path); }
    int modificationTime(const std::string& path, FileTime& time) override {
        return gated(FileCall::Stat, kNoFile, [&] { return m_base.modificationTime(path, time); });
    }
    int setModificationTime(const std::string& path, const FileTime& time) override {
        return gated(FileCall::SetTime, kNoFile,
                     [&] { return m_base.setModificationTime(path, time); });
    }
    int listDirectory(const std::string& path, std::vector<std::string>& names) override {
        names.clear();
        return gated(FileCall::List, kNoFile, [&] { return m_base.listDirectory(path, names); });
    }
    std::int64_t freeSpace(const std::string& path) override { return m_base.freeSpace(path); }

protected:
    // 0 lets the call through; `handle` is kNoFile for the calls on a path.
    virtual int gate(FileCall /*kind*/, FileHandle /*handle*/) { return kOk; }

    [[nodiscard]] FileSystem& base() { return m_base; }

private:
    template <class Call>
    int gated(FileCall kind, FileHandle handle, const Call& call) {
        const int code = gate(kind, handle);
        return code != kOk ? code : call();
    }

    FileSystem& m_base;
};

}  // namespace platform
