#pragma once

#include <memory>
#include <string>

// What the settings file needs of any parameter: its name, whether it is stored, and its value
// as text. Copies of a parameter made by newReference share one value with the original.
class ofAbstractParameter {
public:
    virtual ~ofAbstractParameter() = default;

    virtual std::string getName() const = 0;
    virtual void setName(const std::string& name) = 0;
    // The name as an XML element name: each of  <>{}[],()/\.# and space becomes "_".
    std::string getEscapedName() const { return escape(getName()); }
    static std::string escape(const std::string& name);

    virtual bool isSerializable() const = 0;
    virtual std::string toString() const = 0;
    // Reads the text by the value type's rule and assigns the result, notifying listeners.
    virtual void fromString(const std::string& text) = 0;

    virtual std::shared_ptr<ofAbstractParameter> newReference() const = 0;
};
