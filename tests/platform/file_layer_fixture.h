// platform/file_layer_fixture.h
//
// A fresh temporary directory and the real file layer, for the tests of the
// file layer's parts (the POSIX layer, fault injection, settings files, the
// single-instance lock).

#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/posix_file_system.h"
#include "support/temp_dir.h"

namespace fixture {

class FileLayer : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return m_dir.file(name); }
    std::string content(const std::string& name) {
        std::string bytes;
        EXPECT_EQ(platform::readWholeFile(m_posix, path(name), bytes), platform::kOk);
        return bytes;
    }
    void put(const std::string& name, const std::string& bytes) {
        ASSERT_EQ(platform::writeFileAtomically(m_posix, path(name), bytes.data(), bytes.size()),
                  platform::kOk);
    }

    support::TempDir m_dir;
    platform::PosixFileSystem m_posix;
};

}  // namespace fixture
