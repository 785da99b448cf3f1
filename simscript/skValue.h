#pragma once

#include "simscript/skObjectRef.h"
#include "simscript/skText.h"

#include <cstdint>
#include <cstring>
#include <new>

class skObject;

// What every script expression evaluates to: a small tagged value. Numbers,
// characters and truth values live inside the value; a text shares its body;
// an owned object shares a counted holder, and an object owned elsewhere is
// held by plain pointer (nothing to count, nothing to delete).
class skValue {
public:
    enum class Kind : std::uint8_t { Object = 0, String = 1, Int = 2, Float = 3, Char = 4, Bool = 5 };

    // The empty text.
    skValue() noexcept : kind_(Kind::String) { new (&payload_.text) skText(); }
    skValue(skObject* object, bool owned) : kind_(Kind::Object), counted_(owned)
    {
        if (owned)
            holdOwned(object);
        else
            payload_.object = object;
    }
    skValue(const skText& text) noexcept : kind_(Kind::String), counted_(!text.empty())
    {
        new (&payload_.text) skText(text);
    }
    skValue(skText&& text) noexcept : kind_(Kind::String), counted_(!text.empty())
    {
        new (&payload_.text) skText(static_cast<skText&&>(text));
    }
    skValue(const char* text) : skValue(skText(text)) {}
    skValue(int value) noexcept : kind_(Kind::Int) { storeWord(value); }
    skValue(float value) noexcept : kind_(Kind::Float) { storeWord(value); }
    skValue(char value) noexcept : kind_(Kind::Char) { storeWord(value); }
    skValue(bool value) noexcept : kind_(Kind::Bool) { storeWord(value); }

    // Numbers, characters, truth values and unowned objects copy as plain bits.
    skValue(const skValue& other) noexcept
    {
        if (other.holdsResource())
            copyFrom(other);
        else
            copyBits(other);
    }
    skValue(skValue&& other) noexcept
    {
        if (other.holdsResource())
            moveFrom(other);
        else
            copyBits(other);
    }
    ~skValue()
    {
        if (holdsResource())
            release();
    }
    skValue& operator=(const skValue& other) noexcept
    {
        if (!holdsResource() && !other.holdsResource()) {
            copyBits(other);
            return *this;
        }
        return assign(other);
    }
    skValue& operator=(skValue&& other) noexcept
    {
        if (!holdsResource() && !other.holdsResource()) {
            copyBits(other);
            return *this;
        }
        return assignMoved(other);
    }

    void setInt(int value) noexcept
    {
        if (holdsResource())
            release();
        kind_ = Kind::Int;
        counted_ = false;
        storeWord(value);
    }
    void setFloat(float value) noexcept
    {
        if (holdsResource())
            release();
        kind_ = Kind::Float;
        counted_ = false;
        storeWord(value);
    }
    void setChar(char value) noexcept;
    void setBool(bool value) noexcept;
    void setText(const skText& text) noexcept;
    void setObject(skObject* object, bool owned);

    Kind kind() const noexcept { return kind_; }
    // Null for every kind but Object.
    skObject* object() const noexcept;
    bool ownsObject() const noexcept { return kind_ == Kind::Object && counted_; }

    // The payload itself, valid only for the matching kind: fast paths for the interpreter.
    int intValue() const noexcept { return payload_.intValue; }
    float floatValue() const noexcept { return payload_.floatValue; }
    char charValue() const noexcept { return payload_.charValue; }
    bool boolValue() const noexcept { return payload_.boolValue; }
    const skText& textValue() const noexcept { return payload_.text; }

    int asInt() const;
    float asFloat() const;
    bool asBool() const;
    char asChar() const;
    skText asText() const;

    // Script equality: the kind of the left operand decides how the right one is read.
    bool operator==(const skValue& right) const;

private:
    union Payload {
        Payload() noexcept {}
        ~Payload() {}
        skText text;
        skObject* object;
        skObjectRef* ref;
        std::int32_t intValue;
        float floatValue;
        char charValue;
        bool boolValue;
    };

    // The object conversions go to; a null pointer answers as a plain object.
    const skObject& target() const noexcept;
    // The empty text holds nothing, so default values cost nothing to drop.
    bool holdsResource() const noexcept { return counted_; }
    // A number is stored as the whole payload word in one write: copyBits
    // reads the word back at once, and a load that spans a narrower store
    // waits for that store to retire instead of taking its value on the way.
    template <class Number> void storeWord(Number value) noexcept
    {
        std::uint64_t word = 0;
        static_assert(sizeof word == sizeof(Payload) && sizeof value <= sizeof word);
        std::memcpy(&word, &value, sizeof value);
        std::memcpy(static_cast<void*>(&payload_), &word, sizeof word);
    }
    void copyBits(const skValue& other) noexcept
    {
        std::memcpy(static_cast<void*>(&payload_), static_cast<const void*>(&other.payload_), sizeof payload_);
        kind_ = other.kind_;
        counted_ = other.counted_;
    }
    void holdOwned(skObject* object);
    skValue& assign(const skValue& other) noexcept;
    skValue& assignMoved(skValue& other) noexcept;
    void copyFrom(const skValue& other) noexcept;
    void moveFrom(skValue& other) noexcept;
    void release() noexcept;

    Payload payload_;
    Kind kind_;
    // The payload holds a counted reference: an owned object's holder, or a
    // non-empty text's body. Everything else copies and drops as plain bits.
    bool counted_ = false;
};

// Float to int truncated toward zero; NaN and values beyond the int range give
// INT_MIN, as the processor's own truncation does.
int skTruncate(float value) noexcept;
