#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ofAbstractParameter.h"

// An ordered, named list of parameters: the unit a panel saves to and loads from its settings
// file. The group holds references that share their values with the parameters added.
class ofParameterGroup : public ofAbstractParameter {
public:
    ofParameterGroup() : shared(std::make_shared<Shared>()) {}
    ofParameterGroup(const ofParameterGroup&) = default;
    ofParameterGroup& operator=(const ofParameterGroup&) = delete;

    void add(const ofAbstractParameter& parameter) {
        shared->parameters.push_back(parameter.newReference());
    }
    std::size_t size() const { return shared->parameters.size(); }
    ofAbstractParameter& get(std::size_t index) const { return *shared->parameters[index]; }

    std::string getName() const override { return shared->name; }
    void setName(const std::string& name) override { shared->name = name; }
    bool isSerializable() const override { return true; }
    std::string toString() const override { return std::string(); }
    void fromString(const std::string&) override {}
    std::shared_ptr<ofAbstractParameter> newReference() const override {
        return std::make_shared<ofParameterGroup>(*this);
    }

private:
    struct Shared {
        std::string name;
        std::vector<std::shared_ptr<ofAbstractParameter>> parameters;
    };
    std::shared_ptr<Shared> shared;
};
