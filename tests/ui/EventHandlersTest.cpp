/*
 * Follows calls through a ui::Handler, its copy and the rebound original into two counters, whose
 * totals show which callable each one held.
 */
#include "ui/EventHandlers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Counter {
    void add(int n) { total += n; }
    int total = 0;
};

// A handler holds its callable and what it captured; copies hold their own,
// and an empty one says so.
TEST(Handler, CallsWhatItHoldsAndCopiesKeepIt) {
    ui::Handler<int> empty;
    EXPECT_FALSE(empty);

    Counter first, second;
    void (Counter::*method)(int) = &Counter::add;
    ui::Handler<int> bound = [target = &first, method](int n) { (target->*method)(n); };
    ASSERT_TRUE(bound);
    bound(3);
    ui::Handler<int> copy = bound;
    // Rebinding the original must not reach the copy, which still adds to first.
    bound = [target = &second](int n) { target->add(10 * n); };
    copy(4);
    bound(5);
    const ui::Handler<int>& same = copy;
    copy = same;
    copy(1);
    // The first counter gets 3 from bound, then 4 and 1 from the copy; the second gets 10 * 5.
    EXPECT_EQ(first.total, 8);
    EXPECT_EQ(second.total, 50);

    std::vector<std::string> log;
    ui::Handler<const std::string&, int> two = [&log](const std::string& text, int n) {
        log.push_back(text + std::to_string(n));
    };
    two("a", 1);
    empty = ui::Handler<int>{};
    EXPECT_FALSE(empty);
    EXPECT_EQ(log, std::vector<std::string>{"a1"});
}

}  // namespace
