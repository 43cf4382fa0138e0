/*
 * Runs platform::prepare_player_folder against a temporary tree that holds both the installed
 * files and the player's home. The fixture writes two shipped sounds before each test. The tests
 * then look at a first start, at a start over files that already exist, and at a start where a
 * folder cannot be made.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "base/Errors.h"
#include "platform/PlayerFolder.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

using support::read_text;
using support::write_text;

class PlayerFolder : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(shipped());
        write_text(shipped() / "se_pan.wav", "pan");
        write_text(shipped() / "se_jet.wav", "jet");
    }
    fs::path shipped() const { return root_ / "usr/share/games/zavolant/files"; }
    fs::path folder() const { return root_ / "home/.local/share/zavolant"; }

    support::TempFolder root_{"zavolant-player"};
};

TEST_F(PlayerFolder, FirstStartCreatesTheFolderAndCopiesTheSounds) {
    platform::prepare_player_folder(folder(), shipped());
    EXPECT_EQ(read_text(folder() / "files/se_pan.wav"), "pan");
    EXPECT_EQ(read_text(folder() / "files/se_jet.wav"), "jet");
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder() / "files")) ++entries;
    EXPECT_EQ(entries, 2) << "only the shipped files, no temporary file left behind";
}

TEST_F(PlayerFolder, FilesAlreadyThereAreNeverReplaced) {
    fs::create_directories(folder() / "files");
    write_text(folder() / "files/se_pan.wav", "the player's own pan");
    write_text(folder() / "files/record", "4711\r\n305\r\n");
    // This call has to add se_jet.wav beside the two files already there. The shipped jet then
    // changes, so the second call shows that even a file copied earlier is left alone.
    platform::prepare_player_folder(folder(), shipped());
    write_text(shipped() / "se_jet.wav", "a newer jet");
    platform::prepare_player_folder(folder(), shipped());
    EXPECT_EQ(read_text(folder() / "files/se_pan.wav"), "the player's own pan");
    EXPECT_EQ(read_text(folder() / "files/se_jet.wav"), "jet");
    EXPECT_EQ(read_text(folder() / "files/record"), "4711\r\n305\r\n");
}

TEST_F(PlayerFolder, AFolderThatCannotBeCreatedIsReportedByName) {
    // A file where a folder should be stops even root.
    for (const fs::path& blocker : {root_ / "home", folder() / "files"}) {
        // Clears the blocker of the pass before: a plain file named home would make
        // create_directories fail for the second path.
        fs::remove_all(root_ / "home");
        fs::create_directories(blocker.parent_path());
        write_text(blocker, "");
        try {
            platform::prepare_player_folder(folder(), shipped());
            ADD_FAILURE() << "no failure with a file at " << blocker;
        } catch (const base::PlatformError& failure) {
            // rfind from position 0 matches only at the very start, so a reason may follow the
            // sentence. The files folder is named even when home is what stands in the way.
            EXPECT_EQ(std::string(failure.what())
                          .rfind("フォルダ \"" + (folder() / "files").string() + "\" を作成できません。", 0),
                      0u)
                << failure.what();
        }
    }
}

}  // namespace
