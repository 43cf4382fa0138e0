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
// The body is JavaScript.
// clang-format off
EM_ASYNC_JS(int, sleep_until_page_event, (int timeout_ms), {
    return await new Promise((resolve) => {
        const kinds = [ "mousedown", "mouseup", "mousemove", "mouseover", "mouseout", "wheel", "keydown", "keyup",
                        "touchstart", "touchmove", "touchend", "touchcancel", "focus", "blur", "resize" ];
        let timer = 0;
        const finish = (got) => {
            for (const kind of kinds) window.removeEventListener(kind, woken, true);
            document.removeEventListener("visibilitychange", woken, true);
            clearTimeout(timer);
            resolve(got);
        };
        const woken = () => { setTimeout(finish, 0, 1); };
        for (const kind of kinds) window.addEventListener(kind, woken, true);
        document.addEventListener("visibilitychange", woken, true);
        if (timeout_ms >= 0 && !document.hidden) timer = setTimeout(finish, timeout_ms, 0);
    });
});
// clang-format on

}  // namespace

bool wait_for_events(int timeout_ms) {
    return sleep_until_page_event(timeout_ms) != 0;
}

}  // namespace platform::system
