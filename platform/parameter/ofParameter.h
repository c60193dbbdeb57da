#pragma once

#include <memory>
#include <string>

#include "ofAbstractParameter.h"
#include "ofEvent.h"
#include "ofParameterText.h"

// A named value with a range and listeners (T is int, float or bool). Copies share one value,
// name, range and listener list, so a control made from a parameter stays bound to it.
// Assigning always notifies every listener, also when the value does not change; the range is
// only a hint for controls and is never enforced.
template <typename T>
class ofParameter : public ofAbstractParameter {
public:
    ofParameter() : shared(std::make_shared<Shared>()) {}
    ofParameter(const ofParameter&) = default;
    ofParameter& operator=(const ofParameter&) = delete;

    // From now on shares the other's value, name, range and listeners.
    void makeReferenceTo(const ofParameter& other) { shared = other.shared; }

    // Name, then value (notifying), then minimum and maximum.
    ofParameter& set(const std::string& name, const T& value, const T& min, const T& max) {
        setName(name);
        set(value);
        setMin(min);
        setMax(max);
        return *this;
    }
    ofParameter& set(const std::string& name, const T& value) {
        setName(name);
        set(value);
        return *this;
    }
    void set(const T& value) {
        shared->value = value;
        T notified = value;
        shared->changed.notify(notified);
    }
    ofParameter& operator=(const T& value) {
        set(value);
        return *this;
    }

    const T& get() const { return shared->value; }
    operator const T&() const { return shared->value; }

    void setMin(const T& min) { shared->min = min; }
    void setMax(const T& max) { shared->max = max; }
    const T& getMin() const { return shared->min; }
    const T& getMax() const { return shared->max; }

    // The listener's method takes the new value (T&, const T& or T).
    template <class Listener, class Arg>
    void addListener(Listener* listener, void (Listener::*method)(Arg)) {
        shared->changed.add(listener, method);
    }

    std::string getName() const override { return shared->name; }
    void setName(const std::string& name) override { shared->name = name; }
    bool isSerializable() const override { return true; }
    std::string toString() const override { return ofParameterToText(shared->value); }
    void fromString(const std::string& text) override { set(ofParameterFromText<T>(text)); }
    std::shared_ptr<ofAbstractParameter> newReference() const override {
        return std::make_shared<ofParameter>(*this);
    }

private:
    struct Shared {
        std::string name;
        T value{};
        T min{};
        T max{};
        ofEvent<T> changed;
    };
    std::shared_ptr<Shared> shared;
};

// A parameter without a value: a button's trigger. It is not stored in settings files.
template <>
class ofParameter<void> : public ofAbstractParameter {
public:
    ofParameter() : shared(std::make_shared<Shared>()) {}
    ofParameter(const ofParameter&) = default;
    ofParameter& operator=(const ofParameter&) = delete;

    void trigger() { shared->fired.notify(); }

    template <class Listener>
    void addListener(Listener* listener, void (Listener::*method)()) {
        shared->fired.add(listener, method);
    }

    std::string getName() const override { return shared->name; }
    void setName(const std::string& name) override { shared->name = name; }
    bool isSerializable() const override { return false; }
    std::string toString() const override { return std::string(); }
    void fromString(const std::string&) override {}
    std::shared_ptr<ofAbstractParameter> newReference() const override {
        return std::make_shared<ofParameter>(*this);
    }

private:
    struct Shared {
        std::string name;
        ofEvent<void> fired;
    };
    std::shared_ptr<Shared> shared;
};
