#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// A fresh folder for each test, removed with everything in it afterwards.
class TempFolder : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string file() const { return (folder_ / "records.txt").string(); }
    static void write_plain(const std::string& path, const std::string& text);
    // Names in `folder` (the test's folder by default), sorted.
    std::vector<std::string> entries(const std::filesystem::path& folder = {}) const;

    std::filesystem::path folder_;
    std::filesystem::path start_dir_;
};

std::vector<std::uint8_t> bytes_of(const std::string& text);
