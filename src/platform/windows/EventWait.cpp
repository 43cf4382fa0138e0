#include "platform/System.h"

#include <windows.h>

namespace platform::system {

// SDL's windows get their events as the thread's window messages: the program
// sleeps until one is queued. SDL's own wait would wake every few
// milliseconds. Messages that the last pump left in the queue wake it at once.
bool wait_for_events(SDL_Window*, int timeout_ms) {
    const DWORD timeout = timeout_ms < 0 ? INFINITE : static_cast<DWORD>(timeout_ms);
    return MsgWaitForMultipleObjectsEx(0, nullptr, timeout, QS_ALLINPUT, MWMO_INPUTAVAILABLE) != WAIT_TIMEOUT;
}

void let_system_run() {}

}  // namespace platform::system
