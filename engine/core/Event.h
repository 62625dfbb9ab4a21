#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace engine {

// A multicast notification. Handlers added while it is being raised wait for the next raise;
// handlers removed while it is being raised are skipped. Raising an empty event does nothing.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = uint64_t;

    Token Subscribe(Handler handler) {
        Token token = nextToken_++;
        entries_.push_back({token, nullptr, {}, std::move(handler), false});
        return token;
    }

    // Subscribes a member function; the same owner and function unsubscribe it again.
    template <typename T>
    Token Subscribe(T* owner, void (T::*method)(Args...)) {
        Token token = nextToken_++;
        entries_.push_back({token, owner, KeyOf(method),
                            [owner, method](Args... args) { (owner->*method)(args...); }, false});
        return token;
    }

    void Unsubscribe(Token token) {
        for (Entry& e : entries_) {
            if (e.token == token) {
                e.removed = true;
            }
        }
        Compact();
    }

    // Removes one subscription of that owner and function (the latest), like `-=`.
    template <typename T>
    void Unsubscribe(T* owner, void (T::*method)(Args...)) {
        MethodKey key = KeyOf(method);
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            if (!it->removed && it->owner == owner && it->method == key) {
                it->removed = true;
                break;
            }
        }
        Compact();
    }

    void UnsubscribeAll(const void* owner) {
        for (Entry& e : entries_) {
            if (e.owner == owner) {
                e.removed = true;
            }
        }
        Compact();
    }

    void Clear() {
        for (Entry& e : entries_) {
            e.removed = true;
        }
        Compact();
    }

    void Raise(Args... args) {
        ++raising_;
        size_t count = entries_.size();
        for (size_t i = 0; i < count; ++i) {
            if (!entries_[i].removed) {
                // Copy: the handler may unsubscribe itself and the vector may move.
                Handler handler = entries_[i].handler;
                handler(args...);
            }
        }
        --raising_;
        Compact();
    }
    void operator()(Args... args) { Raise(args...); }

    size_t count() const {
        size_t n = 0;
        for (const Entry& e : entries_) {
            n += e.removed ? 0 : 1;
        }
        return n;
    }
    bool empty() const { return count() == 0; }

private:
    using MethodKey = std::array<unsigned char, 2 * sizeof(void*)>;
    struct Entry {
        Token token;
        const void* owner;
        MethodKey method;
        Handler handler;
        bool removed;
    };

    template <typename M>
    static MethodKey KeyOf(M method) {
        static_assert(sizeof(M) <= sizeof(MethodKey));
        MethodKey key{};
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }

    void Compact() {
        if (raising_ == 0) {
            std::erase_if(entries_, [](const Entry& e) { return e.removed; });
        }
    }

    std::vector<Entry> entries_;
    Token nextToken_ = 1;
    int raising_ = 0;
};

}  // namespace engine
