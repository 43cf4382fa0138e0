#pragma once
#include <cstring>
#include <new>
#include <type_traits>

// The elements' event properties (OnClick, OnMouseDown ...) and what their
// handlers are handed; what the window system tells the loop is
// WindowEvent.h.
namespace ui {

class Component;
class Element;

enum class MouseButton { left, right, middle };

// Modifier keys and buttons held during a mouse event.
struct ShiftState {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool left = false;
    bool right = false;
    bool middle = false;
    bool double_click = false;
};

// A callable that a handler of these arguments takes: anything but a handler.
template <typename Callable, typename Held, typename... Args>
concept holdable =
    !std::is_same_v<std::remove_cvref_t<Callable>, Held> && std::is_invocable_v<const Callable&, Args...>;

// What an event property holds: a handler and what it is bound to, as the
// platform's event properties hold a method and its object. It keeps a small
// callable (a lambda that captures a pointer or two, or an object and one of
// its methods) in place, so that the elements' headers need none of
// <functional>: it would make each file of the game several times larger.
template <typename... Args>
class Handler {
public:
    Handler() = default;

    template <holdable<Handler, Args...> Callable>
    Handler(Callable callable) : call_(&call<Callable>) {
        static_assert(std::is_trivially_copyable_v<Callable> && sizeof(Callable) <= sizeof(storage_) &&
                          alignof(Callable) <= alignof(Handler),
                      "a handler captures at most a few pointers, by value");
        ::new (static_cast<void*>(storage_)) Callable(callable);
    }

    Handler(const Handler& other) { *this = other; }
    Handler& operator=(const Handler& other) {
        if (this == &other) return *this;
        // The callable is trivially copyable: its bytes are the callable.
        std::memcpy(storage_, other.storage_, sizeof storage_);
        call_ = other.call_;
        return *this;
    }

    explicit operator bool() const { return call_ != nullptr; }
    void operator()(Args... args) const { call_(storage_, args...); }

private:
    template <typename Callable>
    static void call(const void* storage, Args... args) {
        (*std::launder(static_cast<const Callable*>(storage)))(args...);
    }

    alignas(void*) unsigned char storage_[4 * sizeof(void*)] = {};
    void (*call_)(const void*, Args...) = nullptr;
};

using NotifyEvent = Handler<Component&>;
using MouseEvent = Handler<Element&, MouseButton, ShiftState, int, int>;
using MouseMoveEvent = Handler<Element&, ShiftState, int, int>;

}  // namespace ui
