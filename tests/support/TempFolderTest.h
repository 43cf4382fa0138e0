#pragma once
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A fresh folder for each test, with the name of a records file in it.
class TempFolderTest : public testing::Test {
protected:
    void SetUp() override {
        temp_ = std::make_unique<support::TempFolder>("zavolant-files");
        folder_ = temp_->path();
    }
    void TearDown() override {
        working_.reset();
        temp_.reset();
    }

    // The process works in the test's folder until the test ends.
    void work_in_folder() { working_.emplace(folder_); }

    std::string file() const { return (folder_ / "records.txt").string(); }
    static void write_plain(const std::string& path, const std::string& text) { support::write_text(path, text); }
    // Names in `folder` (the test's folder by default), sorted.
    std::vector<std::string> entries(const std::filesystem::path& folder = {}) const {
        return support::entries(folder.empty() ? folder_ : folder);
    }

    std::unique_ptr<support::TempFolder> temp_;
    std::filesystem::path folder_;
    std::optional<support::WorkingFolder> working_;
};

using support::bytes_of;
