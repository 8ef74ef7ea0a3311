#pragma once

#include <new>
#include <type_traits>

/// A small callable kept in place, for the tool rules: a lambda whose captures (pointers,
/// numbers, spans) fit in its buffer and copy as bytes. Lighter to build and to call than a
/// general function object; empty until one is given.
template <class Result>
class Callback {
public:
    Callback() = default;
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Callback>>>
    Callback(F f) {
        static_assert(sizeof(F) <= sizeof(store_), "the captures do not fit");
        static_assert(std::is_trivially_copyable_v<F> && std::is_trivially_destructible_v<F>);
        new (store_) F(f);
        call_ = [](const void* store) -> Result {
            return (*std::launder(static_cast<const F*>(store)))();
        };
    }

    explicit operator bool() const { return call_ != nullptr; }
    Result operator()() const { return call_(store_); }

private:
    alignas(void*) unsigned char store_[48] = {};
    Result (*call_)(const void*) = nullptr;
};
