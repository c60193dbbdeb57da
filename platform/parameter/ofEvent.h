#pragma once

#include <functional>
#include <vector>

// Listeners of one event, called in the order they were added (all at one priority). A listener
// is an object with a member function; the object must outlive the event's notifications.
template <typename T>
class ofEvent {
public:
    template <class Listener, class Arg>
    void add(Listener* listener, void (Listener::*method)(Arg)) {
        listeners.push_back([listener, method](T& value) { (listener->*method)(value); });
    }

    void notify(T& value) {
        // A listener may add listeners while being notified; they hear the next notification.
        const auto current = listeners;
        for (const auto& listener : current) {
            listener(value);
        }
    }

private:
    std::vector<std::function<void(T&)>> listeners;
};

template <>
class ofEvent<void> {
public:
    template <class Listener>
    void add(Listener* listener, void (Listener::*method)()) {
        listeners.push_back([listener, method]() { (listener->*method)(); });
    }

    void notify() {
        const auto current = listeners;
        for (const auto& listener : current) {
            listener();
        }
    }

private:
    std::vector<std::function<void()>> listeners;
};
