#pragma once
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// A fresh folder for each test, with the name of a records file in it; the
// working folder is restored after the test.
class TempFolderTest : public testing::Test {
protected:
    void SetUp() override {
        temp_ = std::make_unique<support::TempFolder>("zavolant-files");
        folder_ = temp_->path();
        start_dir_ = std::filesystem::current_path();
    }
    void TearDown() override {
        std::filesystem::current_path(start_dir_);
        temp_.reset();
    }

    std::string file() const { return (folder_ / "records.txt").string(); }
    static void write_plain(const std::string& path, const std::string& text) { support::write_text(path, text); }
    // Names in `folder` (the test's folder by default), sorted.
    std::vector<std::string> entries(const std::filesystem::path& folder = {}) const {
        return support::entries(folder.empty() ? folder_ : folder);
    }

    std::unique_ptr<support::TempFolder> temp_;
    std::filesystem::path folder_;
    std::filesystem::path start_dir_;
};

using support::bytes_of;
