#pragma once

#include "simscript/skText.h"

// What a script value needs from the object it refers to. Script objects extend
// this interface with their fields, elements, methods and iterators; every
// operation has a default so a plain skObject is a usable (null) object.
class skObject {
public:
    virtual ~skObject() = default;

    virtual int objectKind() const { return 0; }
    virtual int asInt() const { return 0; }
    virtual bool asBool() const { return false; }
    virtual char asChar() const { return ' '; }
    virtual skText asText() const { return skText(); }
    virtual float asFloat() const { return 0.0f; }

    // Identity unless a kind of object knows better; other may be null.
    virtual bool sameAs(const skObject* other) const { return this == other; }
};
