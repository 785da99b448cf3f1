#pragma once

#include <cstdint>

class skObject;

// The holder shared by every copy of an owned Object value: the last copy to let
// go deletes the object. Values that do not own their object need no holder.
// The count is 32 bits wide so that many copies of one value cannot wrap it and
// delete a live object.
struct skObjectRef {
    skObject* object;
    std::uint32_t references;
};
