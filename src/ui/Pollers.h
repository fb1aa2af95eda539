#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace tv::ui {

// What the frame loop polls every turn after input and before the timers: the lobby
// socket, downloads, the peer session. A subsystem adds its poll and keeps the returned
// registration; the poll stops when the registration goes.
class Pollers {
public:
    using Poll = std::function<void(std::uint32_t nowMs)>;
    using Guard = std::function<void(const std::function<void()>&)>;

    class Registration {
    public:
        Registration() = default;
        Registration(Registration&& o) noexcept : pollers_(o.pollers_), id_(o.id_) { o.pollers_ = nullptr; }
        Registration& operator=(Registration&& o) noexcept;
        ~Registration() { reset(); }
        // Stops the poll now.
        void reset();
        bool active() const { return pollers_ != nullptr; }

    private:
        friend class Pollers;
        Registration(Pollers* pollers, int id) : pollers_(pollers), id_(id) {}
        Pollers* pollers_ = nullptr;
        int id_ = 0;
    };

    Pollers() = default;
    Pollers(const Pollers&) = delete;
    Pollers& operator=(const Pollers&) = delete;

    [[nodiscard]] Registration add(std::string name, Poll poll);
    std::size_t size() const { return polls_.size(); }
    // Polls each in the order added; a poll removed by an earlier one does not run.
    void run(std::uint32_t nowMs, const Guard& guard = {});

private:
    struct Entry {
        std::string name;
        Poll poll;
    };
    std::map<int, Entry> polls_;
    int nextId_ = 1;
};

}  // namespace tv::ui
