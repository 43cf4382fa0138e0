#include "platform/System.h"

#include <emscripten/emscripten.h>

namespace platform::system {

namespace {

// Suspends the program (Asyncify) until the page has an event for SDL or the
// time runs out: nothing of the program runs meanwhile. The wake-up is queued
// behind the event's dispatch, so that SDL's own handlers, which fill its
// queue, have run when the program resumes. A hidden page sleeps until it
// shows again or gets input: its timers' ticks are dropped as on a desktop
// that stalls. 1 when an event came, 0 when the time ran out. Pointer events
// are left out: SDL reads the mouse and touch events that come with them.
// The listeners stay for the page's life and a wait only says whom to wake:
// set and taken away at each of the 64 waits a second of a run, they would
// cost the page more than the game's frames.
// The body is JavaScript.
// clang-format off
EM_ASYNC_JS(int, sleep_until_page_event, (int timeout_ms), {
    let wait = Module["pageEventWait"];
    if (!wait) {
        wait = Module["pageEventWait"] = { resolve: null, timer: 0 };
        const wake = (resolve, got) => {
            if (wait.resolve !== resolve) return;
            wait.resolve = null;
            clearTimeout(wait.timer);
            resolve(got);
        };
        wait.wake = wake;
        const woken = () => {
            if (wait.resolve) setTimeout(wake, 0, wait.resolve, 1);
        };
        const kinds = [ "mousedown", "mouseup", "mousemove", "mouseover", "mouseout", "wheel", "keydown", "keyup",
                        "touchstart", "touchmove", "touchend", "touchcancel", "focus", "blur", "resize" ];
        for (const kind of kinds) window.addEventListener(kind, woken, true);
        document.addEventListener("visibilitychange", woken, true);
    }
    return await new Promise((resolve) => {
        wait.resolve = resolve;
        wait.timer = timeout_ms >= 0 && !document.hidden ? setTimeout(wait.wake, timeout_ms, resolve, 0) : 0;
    });
});

// Suspends the program until the page has run what was queued meanwhile: a
// message is a task of its own, behind the page's input and its painting,
// taken at once, and not slowed in a hidden tab, as a timer would be.
EM_ASYNC_JS(void, let_page_run, (), {
    await new Promise((resolve) => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => {
            channel.port1.close();
            resolve();
        };
        channel.port2.postMessage(0);
    });
});
// clang-format on

}  // namespace

bool wait_for_events(SDL_Window*, int timeout_ms) {
    return sleep_until_page_event(timeout_ms) != 0;
}

void let_system_run() {
    let_page_run();
}

}  // namespace platform::system
