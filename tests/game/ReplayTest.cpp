// A recorded run replays headless to a text trace that must match the
// committed one. The file holds what fixes the run: the clock's reading when
// the window is created (every draw of the game reseeds from the clock, and
// tick t comes one fast period after tick t - 1, the first one period after
// the start), the number of ticks, and the mouse events, each before its tick.
// Set ZAVOLANT_RECORD_REPLAY=1 to record the runs anew with the
// loaf-catching bot and rewrite their traces.
#include "game/GameFixture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

struct Event {
    int tick;
    std::string kind;  // press, release
    int x, y;
};

struct Replay {
    std::int64_t clock_ns = 0;
    int length = 0;
    std::vector<Event> events;
};

std::string replay_path(const std::string& name) {
    return std::string(ZAVOLANT_SOURCE_DIR) + "/tests/game/replays/" + name;
}

Replay read_replay(const std::string& path) {
    Replay replay;
    std::ifstream file(path);
    std::string word;
    while (file >> word) {
        if (word == "clock") {
            file >> replay.clock_ns;
        } else if (word == "length") {
            file >> replay.length;
        } else {
            Event event;
            event.tick = std::stoi(word);
            file >> event.kind >> event.x >> event.y;
            EXPECT_TRUE(event.kind == "press" || event.kind == "release") << "not an event: " << event.kind;
            replay.events.push_back(event);
        }
    }
    EXPECT_TRUE(file.eof()) << path << " ends in something that is no replay line";
    return replay;
}

void write_replay(const std::string& path, const Replay& replay) {
    std::ofstream file(path);
    file << "clock " << replay.clock_ns << "\nlength " << replay.length << "\n";
    for (const Event& e : replay.events) file << e.tick << ' ' << e.kind << ' ' << e.x << ' ' << e.y << "\n";
}

std::string read_trace(const std::string& path) {
    std::ifstream file(path);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}

}  // namespace

class Replays : public GameFixture {
protected:
    std::string state_line(int tick) {
        auto s = state();
        std::ostringstream line;
        line << tick << ' ' << s.mode << " time " << s.time_left << " speed " << s.speed << " catches " << s.catch_count
             << " km " << s.distance_km << " mm " << s.distance_mm << " stage " << s.stage << " robot "
             << element("fmr").Left() << ',' << element("fmr").Top() << " ready " << s.result_ready;
        return line.str();
    }

    // Plays the replay (or, recording, lets the bot play and notes its events)
    // and returns the trace.
    std::string play(Replay& replay, bool recording) {
        clock.set(replay.clock_ns);
        start();
        std::ostringstream trace;
        std::string last;
        std::size_t next = 0, sounds = 0;
        for (int t = 0; t < replay.length; ++t) {
            if (recording) record_moves(replay, t);
            for (; next < replay.events.size() && replay.events[next].tick == t; ++next) {
                const Event& e = replay.events[next];
                if (e.kind == "press") press(e.x, e.y);
                if (e.kind == "release") release(e.x, e.y);
                trace << t << ' ' << e.kind << ' ' << e.x << ',' << e.y << '\n';
            }
            tick();
            std::string line = state_line(t);
            std::string key = line.substr(line.find(' '));
            // Only the changes of the slow quantities, to keep the trace short.
            std::string coarse = key.substr(0, key.find(" km ")) + key.substr(key.find(" stage "));
            coarse = coarse.substr(0, coarse.find(" robot ")) + coarse.substr(coarse.find(" ready "));
            if (coarse != last) trace << line << '\n';
            last = coarse;
            for (; sounds < sound.played.size(); ++sounds) trace << t << " sound " << sound.played[sounds] << '\n';
        }
        trace << "record " << (std::filesystem::exists("files/record") ? read_text("files/record") : "none") << '\n';
        for (const ui::Element* element : form().stacking())
            if (element->Visible())
                trace << "visible " << element->Name() << ' ' << element->Left() << ',' << element->Top() << '\n';
        return trace.str();
    }

    // The bot: catches every loaf it can reach, then clicks through the
    // result back to the title.
    void record_moves(Replay& replay, int t) {
        auto add = [&](int x, int y) {
            replay.events.push_back({t, "press", x, y});
            replay.events.push_back({t, "release", x, y});
        };
        auto s = state();
        if (t == 0) add(150, 300);
        // About three presses a second, like a quick player.
        if (s.mode == "fly" && t % 20 == 0) {
            for (const char* name : {"seven", "pan1", "pan2", "pan3", "pan4", "pan5"}) {
                const auto& item = element(name);
                if (!item.Visible() || item.Left() < 0) continue;
                add(item.Left() + item.Width() / 2, item.Top() + item.Height() / 2);
                break;
            }
        }
        if ((s.mode == "end" && s.result_ready) || s.mode == "result") {
            if (clicks_left_ > 0 && t % 40 == 0) {
                add(200, 420);
                --clicks_left_;
            }
        }
    }

    int clicks_left_ = 2;
};

TEST_F(Replays, RecordedRunsReplayToTheirTraces) {
    const bool recording = std::getenv("ZAVOLANT_RECORD_REPLAY") != nullptr;
    for (const char* name : {"catcher"}) {
        SCOPED_TRACE(name);
        Replay replay;
        if (recording) {
            replay.clock_ns = clock.now_ns();
            replay.length = 2600;
        } else {
            replay = read_replay(replay_path(std::string(name) + ".replay"));
            ASSERT_GT(replay.length, 0);
        }
        std::string trace = play(replay, recording);
        const std::string expected_path = replay_path(std::string(name) + ".trace");
        if (recording) {
            write_replay(replay_path(std::string(name) + ".replay"), replay);
            std::ofstream(expected_path) << trace;
            continue;
        }
        if (trace != read_trace(expected_path)) {
            std::ofstream(expected_path + ".actual") << trace;
            ADD_FAILURE() << "trace differs from " << expected_path << "; the actual trace is beside it (.actual)";
        }
    }
}

// The start time is what makes a run: started a moment later, the same
// presses play a different game.
TEST_F(Replays, TheClockAtTheStartFixesTheRun) {
    Replay replay = read_replay(replay_path("catcher.replay"));
    replay.clock_ns += 1'234'567;
    EXPECT_NE(play(replay, false), read_trace(replay_path("catcher.trace")));
}

// The values of the 32-bit generator x' = x * 0x08088405 + 1, draw = x' * n >> 32.
TEST(Generator, DrawsPinnedValues) {
    base::ManualClock clock;
    base::Generator generator(clock);
    generator.set_seed(0);
    std::vector<int> draws;
    for (int i = 0; i < 6; ++i) draws.push_back(generator.Random(100));
    EXPECT_EQ(draws, (std::vector<int>{0, 3, 86, 20, 27, 67}));
    clock.set(0x1'2345'6789);
    generator.Randomize();
    EXPECT_EQ(generator.seed(), 0x2345'6789u);
}
