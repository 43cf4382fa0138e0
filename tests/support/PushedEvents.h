#pragma once
#include <cstdint>

// Events put on SDL's queue as the system would deliver them to a window,
// for the message loop to take in its next round.
void push_button(std::uint32_t window, std::uint32_t type, std::uint8_t button, int x, int y);
// A press and a release of the left button.
void push_click(std::uint32_t window, int x, int y);
void push_move(std::uint32_t window, int x, int y);
void push_window_event(std::uint32_t window, std::uint8_t what, int data1 = 0, int data2 = 0);
void push_key(std::uint32_t window, std::int32_t key);
void push_quit();
