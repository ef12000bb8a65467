// kdwpack ARCHIVE FILE...: writes the LZH archive of the installation medium.
// Each file becomes a member under its own name (the directory is left out),
// with its Unix mode and modification time. Exit code 0, or 1 with a message on
// standard error.

#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/posix_file_system.h"
#include "setup/lzh_archive.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: kdwpack ARCHIVE FILE...\n");
        return 1;
    }
    platform::PosixFileSystem files;
    std::vector<setup::ArchiveMember> members;
    for (int i = 2; i < argc; ++i) {
        const std::string path = argv[i];
        struct stat info {};
        setup::ArchiveMember member;
        if (::stat(path.c_str(), &info) != 0 ||
            platform::readWholeFile(files, path, member.bytes, std::size_t{1} << 31) != 0) {
            std::fprintf(stderr, "kdwpack: cannot read %s\n", path.c_str());
            return 1;
        }
        member.name = path.substr(path.rfind('/') + 1);
        member.mode = static_cast<std::uint16_t>(info.st_mode & 07777);
        member.modificationTime = static_cast<std::uint32_t>(info.st_mtime);
        members.push_back(std::move(member));
    }
    std::string archive;
    if (!setup::encodeLzhArchive(members, archive)) {
        std::fprintf(stderr, "kdwpack: a file name or size cannot be stored\n");
        return 1;
    }
    if (platform::writeFileAtomically(files, argv[1], archive.data(), archive.size()) != 0) {
        std::fprintf(stderr, "kdwpack: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
