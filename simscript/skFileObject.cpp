#include "simscript/skFileObject.h"

#include "simscript/skNodeReader.h"

#include <typeinfo>

skFileObject::skFileObject(const skText& path, skCallContext&)
    : skNodeObject(path, skNodeReader::readFile(path).release(), true)
{
}

// A host class derived from this one takes names in getField and callMethod
// first.
const skNode* skFileObject::viewedField(const skText& name) const
{
    return typeid(*this) == typeid(skFileObject) ? childField(name) : nullptr;
}

const skKnownMethod* skFileObject::knownMethod(const skText& name) const
{
    return typeid(*this) == typeid(skFileObject) ? ownMethod(name) : nullptr;
}
