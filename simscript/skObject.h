#pragma once

#include "simscript/skNameTable.h"
#include "simscript/skText.h"
#include "simscript/skValist.h"
#include "simscript/skValue.h"

#include <memory>

class skCallContext;
class skIterator;
class skNode;
struct skKnownMethod;

// Everything a script can reach (another script, the interpreter, an
// enumerator, an engine object) is an skObject. Each operation has a default, so
// a plain skObject is a usable null object that still answers the built-in
// methods (toInt, length, trace, ...).
//
// The handled results: false means the object has no such field, element or
// method, and the interpreter reports its own error or tries the next place.
//
// Names that come from script code are interned texts (skText::interned), so an
// object may compare them by identity(), and key its own tables by identity()
// as long as the table keeps a copy of each key.
class skObject {
public:
    virtual ~skObject() = default;

    virtual int objectKind() const { return 0; }
    virtual int asInt() const { return 0; }
    virtual bool asBool() const { return false; }
    virtual char asChar() const { return ' '; }
    virtual skText asText() const { return skText(); }
    virtual float asFloat() const { return 0.0f; }

    virtual bool setField(const skText& name, const skText& attribute, const skValue& value);
    // For the interpreter's assignment sites: the node whose children decide
    // which names setField refuses, when nothing else does (a name refused once
    // is then refused again until some node's children change), else null; the
    // same node for the object's whole life. A class that takes more names than
    // its node has must take them always.
    virtual const skNode* fieldNode() const { return nullptr; }
    // For the interpreter's arithmetic, which needs only a field's number: the
    // node that getField(name) would hand out a plain node view of, so the
    // number is read without making the view; else null. A class that answers
    // any name in getField itself must answer null, so node classes answer only
    // for exactly their own type.
    virtual const skNode* viewedField(const skText& /*name*/) const { return nullptr; }
    virtual bool setElement(const skValue& index, const skText& attribute, const skValue& value);
    virtual bool getField(const skText& name, const skText& attribute, skValue& value);
    virtual bool getElement(const skValue& index, const skText& attribute, skValue& value);
    // The built-in methods; the result is left alone by those that return nothing.
    virtual bool callMethod(const skText& name, const skValist& arguments, skValue& result, skCallContext& context);
    // For the interpreter's call sites: the method callMethod(name) would run
    // from the object's own cache, when nothing would take the name before it;
    // else null. A method once answered must stay the answer while the object
    // lives (see skNodeObject::knownMethodEpoch), so a class that takes any
    // name in callMethod itself must answer null.
    virtual const skKnownMethod* knownMethod(const skText& /*name*/) const { return nullptr; }
    // Whether every object answers `name` with a built-in method, so tools that check scripts offline
    // accept the same names the interpreter does.
    static bool isBuiltinMethod(const skText& name);

    // Identity unless a kind of object knows better; other may be null.
    virtual bool sameAs(const skObject* other) const { return this == other; }

    // Iterators for foreach: over everything, or over what carries the qualifier.
    // Null when the object cannot be iterated.
    virtual std::unique_ptr<skIterator> makeIterator();
    virtual std::unique_ptr<skIterator> makeIterator(const skText& qualifier);

    // The source text of the method named by the part of location after its last ":".
    virtual skText methodSource(const skText& location) const;
    // Adds one entry per field (for debuggers and inspection).
    virtual void listFields(skNameTable& fields) const;
    virtual void listAttributes(skNameTable& attributes) const;
};
