/*
 * Supplies the default answers every skObject falls back on. The field, element, iterator, source
 * and listing hooks all refuse or return nothing, and callMethod answers only the built-in
 * methods. The built-in names are one set of interned texts, built on first use, that callMethod
 * and isBuiltinMethod both compare against.
 */
#include "simscript/skObject.h"

#include "simscript/skCallContext.h"
#include "simscript/skEvaluator.h"
#include "simscript/skIterator.h"

namespace {

// The built-in method names, interned once so that matching a script's name
// is a pointer comparison.
struct BuiltinNames {
    skText toInt = skText("toInt").interned();
    skText toFloat = skText("toFloat").interned();
    skText toString = skText("toString").interned();
    skText toChar = skText("toChar").interned();
    skText toBool = skText("toBool").interned();
    skText isObject = skText("isObject").interned();
    skText length = skText("length").interned();
    skText charAt = skText("charAt").interned();
    skText trace = skText("trace").interned();
};

const BuiltinNames& builtins()
{
    // Built once, on the first call, then shared by every later lookup.
    static const BuiltinNames names;
    return names;
}

// The position's low 8 bits read as a signed value.
char characterAt(const skText& text, int position)
{
    // For example, position 257 keeps 1 and reads index 1, while 200 becomes -56 and gives '\0'
    // without touching the text.
    const auto wrapped = static_cast<signed char>(position & 0xff);
    return wrapped < 0 ? '\0' : text.at(wrapped);
}

// Handles the built-ins that take exactly one argument. On a matching name it stores the converted
// argument and returns true; otherwise it returns false and leaves result untouched.
bool callConversion(const skText& name, const skValue& argument, skValue& result)
{
    const BuiltinNames& names = builtins();
    if (name == names.toInt)
        result.setInt(argument.asInt());
    else if (name == names.toFloat)
        result.setFloat(argument.asFloat());
    else if (name == names.toString)
        result.setText(argument.asText());
    else if (name == names.toChar)
        result.setChar(argument.asChar());
    else if (name == names.toBool)
        result.setBool(argument.asBool());
    else if (name == names.isObject)
        result.setBool(argument.kind() == skValue::Kind::Object);
    else if (name == names.length)
        result.setInt(argument.asText().length());
    else
        return false;
    return true;
}

}  // namespace

// A plain object has no fields or elements, so each accessor refuses every name and index.
bool skObject::setField(const skText&, const skText&, const skValue&)
{
    return false;
}

bool skObject::setElement(const skValue&, const skText&, const skValue&)
{
    return false;
}

bool skObject::getField(const skText&, const skText&, skValue&)
{
    return false;
}

bool skObject::getElement(const skValue&, const skText&, skValue&)
{
    return false;
}

bool skObject::callMethod(const skText& name, const skValist& arguments, skValue& result, skCallContext& context)
{
    const BuiltinNames& names = builtins();
    // trace is matched before the argument count is checked, so it succeeds with any count; with
    // no arguments it writes nothing, and it never sets result.
    if (name == names.trace) {
        if (arguments.entries() > 0)
            context.evaluator().trace(arguments[0].asText() + "\n");
        return true;
    }
    // Any other name is taken only with one argument (a conversion) or two (charAt); every other
    // count returns false.
    if (arguments.entries() == 1)
        return callConversion(name, arguments[0], result);
    if (arguments.entries() == 2 && name == names.charAt) {
        result.setChar(characterAt(arguments[0].asText(), arguments[1].asInt()));
        return true;
    }
    return false;
}

bool skObject::isBuiltinMethod(const skText& name)
{
    const BuiltinNames& names = builtins();
    // Interning the argument first makes it comparable with the interned built-in names.
    const skText interned = name.interned();
    for (const skText* builtin : {&names.toInt, &names.toFloat, &names.toString, &names.toChar, &names.toBool,
                                  &names.isObject, &names.length, &names.charAt, &names.trace}) {
        if (interned == *builtin)
            return true;
    }
    return false;
}

// Neither form of iteration is supported by default.
std::unique_ptr<skIterator> skObject::makeIterator()
{
    return nullptr;
}

std::unique_ptr<skIterator> skObject::makeIterator(const skText&)
{
    return nullptr;
}

skText skObject::methodSource(const skText&) const
{
    return skText();
}

void skObject::listFields(skNameTable&) const {}

void skObject::listAttributes(skNameTable&) const {}
