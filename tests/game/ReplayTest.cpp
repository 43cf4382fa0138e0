// Recorded runs replay headless to a trace that must match the committed one.
// A replay file holds what fixes the run: the clock's reading when the window
// is created (every draw of the game reseeds from the clock, and tick t comes
// one fast period after tick t - 1, the first one period after the start), the
// number of ticks, the files put in files/ before the start, and the input,
// each before its tick: presses and releases on the game window, keys on the
// error box. While the box is open its own loop runs, with the ticks that the
// timers' periods give, and the input of the ticks that pass is given there.
// The trace is a table with one field to a column, named by its first line.
// Set ZAVOLANT_RECORD_REPLAY=1 to record the runs anew with their bots and
// rewrite their traces; a trace that differs is written under the build folder.
#include "app/ErrorBox.h"
#include "game/GameFixture.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <tuple>

namespace {

namespace fs = std::filesystem;

struct Input {
    int tick = 0;
    std::string kind;  // press, release, key
    int x = 0, y = 0;
    std::string key;  // return
};

struct Replay {
    std::int64_t clock_ns = 0;
    int length = 0;
    std::vector<std::pair<std::string, std::string>> files;  // name, content
    std::vector<Input> inputs;
};

// What a recording starts from: the clock, the length and the files.
Replay setup(std::int64_t clock_ns, int length, std::vector<std::pair<std::string, std::string>> files) {
    Replay replay;
    replay.clock_ns = clock_ns;
    replay.length = length;
    replay.files = std::move(files);
    return replay;
}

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
        } else if (word == "file") {
            std::string name, content;
            file >> name;
            std::getline(file >> std::ws, content);
            replay.files.emplace_back(name, content);
        } else {
            Input input;
            input.tick = std::stoi(word);
            file >> input.kind;
            if (input.kind == "key")
                file >> input.key;
            else
                file >> input.x >> input.y;
            EXPECT_TRUE(input.kind == "press" || input.kind == "release" || input.kind == "key")
                << "not an input: " << input.kind;
            replay.inputs.push_back(input);
        }
    }
    EXPECT_TRUE(file.eof()) << path << " ends in something that is no replay line";
    return replay;
}

void write_replay(const std::string& path, const Replay& replay) {
    std::ofstream file(path);
    file << "clock " << replay.clock_ns << "\nlength " << replay.length << "\n";
    for (const auto& [name, content] : replay.files) file << "file " << name << ' ' << content << "\n";
    for (const Input& input : replay.inputs) {
        file << input.tick << ' ' << input.kind;
        if (input.kind == "key")
            file << ' ' << input.key << "\n";
        else
            file << ' ' << input.x << ' ' << input.y << "\n";
    }
}

std::string file_text(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}

// Line ends and tabs written out, so that a text stays one cell.
std::string cell(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        if (c == '\r')
            escaped += "\\r";
        else if (c == '\n')
            escaped += "\\n";
        else if (c == '\t')
            escaped += "\\t";
        else
            escaped += c;
    }
    return escaped.empty() ? "-" : escaped;
}

// The trace's table: a row of the game's state, an input, a sound, an error
// and the box it opens, and at the end the records file and the visible
// elements. A cell that a row does not use holds "-".
struct Row {
    int tick = -1;
    std::string what;
    std::string mode = "-";
    std::string time = "-", speed = "-", catches = "-", km = "-", mm = "-", stage = "-";
    std::string robot_left = "-", robot_top = "-", ready = "-";
    std::string x = "-", y = "-";
    std::string detail = "-";
};

const char* const columns =
    "tick\twhat\tmode\ttime\tspeed\tcatches\tkm\tmm\tstage\trobot_left\trobot_top\tready\tx\ty\tdetail";

std::ostream& operator<<(std::ostream& out, const Row& r) {
    return out << (r.tick < 0 ? "-" : std::to_string(r.tick)) << '\t' << r.what << '\t' << r.mode << '\t' << r.time
               << '\t' << r.speed << '\t' << r.catches << '\t' << r.km << '\t' << r.mm << '\t' << r.stage << '\t'
               << r.robot_left << '\t' << r.robot_top << '\t' << r.ready << '\t' << r.x << '\t' << r.y << '\t'
               << r.detail << '\n';
}

// What the trace notes of the game's state on a tick.
struct Snapshot {
    std::string mode;
    int time, speed, catches, km, mm, stage, robot_left, robot_top;
    bool ready;

    // Only the changes of the slow quantities make a row, to keep the trace short.
    auto slow() const { return std::tie(mode, time, speed, catches, stage, ready); }

    Row row(int tick) const {
        return {.tick = tick,
                .what = "state",
                .mode = mode,
                .time = std::to_string(time),
                .speed = std::to_string(speed),
                .catches = std::to_string(catches),
                .km = std::to_string(km),
                .mm = std::to_string(mm),
                .stage = std::to_string(stage),
                .robot_left = std::to_string(robot_left),
                .robot_top = std::to_string(robot_top),
                .ready = ready ? "1" : "0"};
    }
};

}  // namespace

class Replays : public GameFixture {
public:
    using Bot = void (Replays::*)(Replay&, int);

protected:
    // Plays the replay (or, recording, lets `bot` play and notes its input)
    // and returns the trace.
    std::string play(Replay& replay, bool recording, Bot bot) {
        for (const auto& [name, content] : replay.files) write_text("files/" + name, content);
        clock.set(replay.clock_ns);
        start_ns_ = replay.clock_ns;
        start();
        // Failures open the program's own error box, whose loop runs inside
        // the handler that failed.
        form().report_error = [this](const std::string& message) {
            trace_ << Row{.tick = now_tick(), .what = "error", .detail = cell(message)};
            loop().report("Zavolant", message);
            trace_ << Row{.tick = now_tick(), .what = "box_closed"};
        };
        wait.on_wait = [&, this] {
            if (!loop().box()) return;
            const int t = now_tick();
            note(t);
            if (recording) (this->*bot)(replay, t);
            give_input(replay, t);
        };
        trace_ << columns << '\n';
        testing::internal::CaptureStderr();
        for (int t = now_tick(); t < replay.length; t = now_tick()) {
            if (recording) (this->*bot)(replay, t);
            give_input(replay, t);
            tick();
            note(t);
        }
        wait.on_wait = nullptr;
        std::istringstream written(testing::internal::GetCapturedStderr());
        for (std::string line; std::getline(written, line);) trace_ << Row{.what = "stderr", .detail = cell(line)};
        trace_ << Row{.what = "record",
                      .detail = fs::exists("files/record") ? cell(file_text("files/record")) : "none"};
        for (const ui::Element* element : form().stacking())
            if (element->Visible())
                trace_ << Row{.what = "visible",
                              .x = std::to_string(element->Left()),
                              .y = std::to_string(element->Top()),
                              .detail = element->Name()};
        return trace_.str();
    }

public:
    // The bot of "catcher": catches every loaf it can reach, then clicks
    // through the result back to the title.
    void catch_all(Replay& replay, int t) {
        auto s = state();
        if (t == 0) click_at(replay, t, 150, 300);
        // About three presses a second, like a quick player.
        if (s.mode == "fly" && t % 20 == 0) {
            for (const char* name : {"seven", "pan1", "pan2", "pan3", "pan4", "pan5"}) {
                const auto& item = element(name);
                if (!item.Visible() || item.Left() < 0) continue;
                click_at(replay, t, item.Left() + item.Width() / 2, item.Top() + item.Height() / 2);
                break;
            }
        }
        if ((s.mode == "end" && s.result_ready) || s.mode == "result") {
            if (clicks_left_ > 0 && t % 40 == 0) {
                click_at(replay, t, 200, 420);
                --clicks_left_;
            }
        }
    }

    // The bot of "no_catch": the story first, then a run without a catch,
    // whose rice sack it presses once it is whole in the window (its pressed
    // picture cannot be read: the error box), a click on the game while the box
    // is open, Return on the box a second later, and the result.
    void no_catch(Replay& replay, int t) {
        auto s = state();
        if (t % 40 != 0) return;
        if (loop().box()) {
            if (!box_clicked_) {
                click_at(replay, t, 200, 200);
                box_clicked_ = true;
            } else if (t >= box_seen_ + 64 && !box_closed_) {
                Input input;
                input.tick = t, input.kind = "key", input.key = "return";
                replay.inputs.push_back(input);
                box_closed_ = true;
            }
            return;
        }
        if (t == 0) click_at(replay, t, 150, 340);
        if (s.mode == "story") click_at(replay, t, 200, 200);
        if (s.mode == "title" && t > 0 && !flown_) {
            click_at(replay, t, 150, 300);
            flown_ = true;
        }
        const auto& sack = element("seven");
        if (s.mode == "end" && sack.Visible() && sack.Left() >= 0 && !sack_pressed_) {
            click_at(replay, t, sack.Left() + sack.Width() / 2, sack.Top() + sack.Height() / 2);
            sack_pressed_ = true;
            box_seen_ = t;
        }
        if (box_closed_ && ((s.mode == "end" && s.result_ready) || s.mode == "result") && clicks_left_ > 0) {
            click_at(replay, t, 200, 420);
            --clicks_left_;
        }
    }

protected:
    // Keeps the trace of a run, or records it anew with its bot.
    void check_replay(const std::string& name, Bot bot, const Replay& recorded_setup) {
        SCOPED_TRACE(name);
        const bool recording = std::getenv("ZAVOLANT_RECORD_REPLAY") != nullptr;
        Replay replay = recording ? recorded_setup : read_replay(replay_path(name + ".replay"));
        ASSERT_GT(replay.length, 0);
        const std::string trace = play(replay, recording, bot);
        const std::string expected_path = replay_path(name + ".trace");
        if (recording) {
            write_replay(replay_path(name + ".replay"), replay);
            std::ofstream(expected_path) << trace;
            return;
        }
        if (trace != file_text(expected_path)) {
            const fs::path actual = fs::path(ZAVOLANT_TEST_OUTPUT_DIR) / "replays" / (name + ".trace");
            fs::create_directories(actual.parent_path());
            std::ofstream(actual) << trace;
            ADD_FAILURE() << "trace differs from " << expected_path << "; the actual trace is " << actual;
        }
    }

    // Input given at tick t: on the game window through its own round each,
    // or, inside the box's loop, left for that loop to take.
    void give_input(const Replay& replay, int t) {
        // Taken before it is given: a box that the input opens gives the
        // input after it from its own loop, and the bot may add to the list.
        while (next_ < replay.inputs.size() && replay.inputs[next_].tick <= t) {
            const Input input = replay.inputs[next_++];
            if (input.kind == "key") {
                trace_ << Row{.tick = t, .what = "key", .detail = input.key};
                if (loop().box()) wait.key(loop().box()->id(), ui::Key::enter);
                continue;
            }
            trace_ << Row{.tick = t, .what = input.kind, .x = std::to_string(input.x), .y = std::to_string(input.y)};
            const bool down = input.kind == "press";
            if (loop().box()) {
                wait.push({.kind = down ? ui::WindowEvent::Kind::press : ui::WindowEvent::Kind::release,
                           .window = HeadlessWindow::window_id,
                           .x = input.x,
                           .y = input.y,
                           .button = ui::MouseButton::left});
            } else if (down) {
                press(input.x, input.y);
            } else {
                release(input.x, input.y);
            }
        }
    }

    // A state row when a slow quantity changed, and the sounds played since.
    void note(int t) {
        auto s = state();
        const Snapshot now{s.mode,        s.time_left,           s.speed,
                           s.catch_count, s.distance_km,         s.distance_mm,
                           s.stage,       element("fmr").Left(), element("fmr").Top(),
                           s.result_ready};
        if (!last_ || now.slow() != last_->slow()) trace_ << now.row(t);
        last_ = now;
        for (; sounds_ < sound.played.size(); ++sounds_)
            trace_ << Row{.tick = t, .what = "sound", .detail = sound.played[sounds_]};
    }

    int now_tick() const { return static_cast<int>((clock.now_ns() - start_ns_) / game::fast_timer_period_ns); }

    static void click_at(Replay& replay, int t, int x, int y) {
        for (const char* kind : {"press", "release"}) {
            Input input;
            input.tick = t, input.kind = kind, input.x = x, input.y = y;
            replay.inputs.push_back(input);
        }
    }

    std::int64_t start_ns_ = 0;
    std::ostringstream trace_;
    std::optional<Snapshot> last_;
    std::size_t next_ = 0, sounds_ = 0;
    int clicks_left_ = 2;
    bool flown_ = false, sack_pressed_ = false, box_clicked_ = false, box_closed_ = false;
    int box_seen_ = 0;
};

TEST_F(Replays, ARunThatCatchesEveryLoafItCan) {
    check_replay("catcher", &Replays::catch_all, setup(clock.now_ns(), 2600, {}));
}

// The story, a run without a catch, and an error box from the pressed rice
// sack's picture while the game goes on behind it.
TEST_F(Replays, TheStoryARunWithoutACatchAndAnErrorBox) {
    check_replay("no_catch", &Replays::no_catch, setup(2'000'000'000, 2600, {{"okome_y.bmp", "not a picture"}}));
}

// The start time is what makes a run: started a moment later, the same
// presses play a different game.
TEST_F(Replays, TheClockAtTheStartFixesTheRun) {
    Replay replay = read_replay(replay_path("catcher.replay"));
    replay.clock_ns += 1'234'567;
    EXPECT_NE(play(replay, false, &Replays::catch_all), file_text(replay_path("catcher.trace")));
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
