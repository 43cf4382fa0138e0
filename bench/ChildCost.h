#pragma once
#include <functional>
#include <string>

// What one action costs, measured in a child process of its own so that
// nothing the benchmark did before counts: wall and CPU time and the memory
// that the action itself took.
namespace child_cost {

// Runs `action` in a child (stopped after `allowed_seconds` of CPU) and prints
// one line: `name`, `bytes` (the input's size), the costs and what `action`
// returned as its outcome.
void measure(const char* name, std::size_t bytes, const std::function<std::string()>& action, int allowed_seconds);

// The header of the lines that measure prints.
void print_header(const char* what);

}  // namespace child_cost
