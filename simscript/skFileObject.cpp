#include "simscript/skFileObject.h"

#include "simscript/skNodeReader.h"

skFileObject::skFileObject(const skText& path, skCallContext&)
    : skNodeObject(path, skNodeReader::readFile(path).release(), true)
{
}
