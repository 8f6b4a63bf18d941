// The hall client's work as coroutines, so that one text of it runs in both places it has
// to: on a worker thread of its own on the desktops, where every request is waited for
// and nothing ever suspends; and on the page's one thread, where a request is answered
// later and the work suspends until then. A task starts at once and runs as far as it
// can; one that awaits another is resumed when that one ends.
#pragma once

#include <exception>
#include <optional>
#include <utility>

// Debian's emscripten has the coroutines of its libc++ only as the experimental ones.
#if __has_include(<coroutine>)
#include <coroutine>
namespace hall_co = std;
#else
#include <experimental/coroutine>
namespace hall_co = std::experimental;
#endif

template <typename T>
struct HallTaskResult {
    std::optional<T> value;
    void return_value(T v) { value = std::move(v); }
    T Take() { return std::move(*value); }
};
template <>
struct HallTaskResult<void> {
    void return_void() {}
    void Take() {}
};

template <typename T>
class [[nodiscard]] HallTask {
public:
    struct promise_type : HallTaskResult<T> {
        hall_co::coroutine_handle<> awaiting;  // the task to go on with at the end, if one waits

        HallTask get_return_object() { return HallTask(Handle::from_promise(*this)); }
        hall_co::suspend_never initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct Ended {
                bool await_ready() noexcept { return false; }
                // The task waiting may end this one's frame as it goes on: nothing here
                // touches it after. Not inlined: clang 14 makes a resume it sees right
                // before a suspension a tail call, which WebAssembly without its
                // tail-call feature (the page's) cannot make.
                [[gnu::noinline]] void await_suspend(Handle ended) noexcept {
                    if (hall_co::coroutine_handle<> next = ended.promise().awaiting) next.resume();
                }
                void await_resume() noexcept {}
            };
            return Ended{};
        }
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = hall_co::coroutine_handle<promise_type>;

    HallTask(HallTask&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    HallTask& operator=(HallTask other) noexcept {
        std::swap(m_handle, other.m_handle);
        return *this;
    }
    ~HallTask() {
        if (m_handle) m_handle.destroy();
    }

    bool Done() const { return m_handle.done(); }

    bool await_ready() const { return m_handle.done(); }
    void await_suspend(hall_co::coroutine_handle<> waiting) { m_handle.promise().awaiting = waiting; }
    T await_resume() { return m_handle.promise().Take(); }

private:
    explicit HallTask(Handle handle) : m_handle(handle) {}
    Handle m_handle;
};
