/*
 * Holds the out-of-line half of skValue: copying, moving and dropping counted payloads, the
 * setters that change kind, conversions between kinds, and script equality. A value with counted_
 * set holds either a text body or an skObjectRef holder. copyFrom adds one reference to either,
 * and release drops one, deleting the object and handing the holder back to the recycler at zero.
 * Assignment first copies or takes the source into a local value, then releases the old payload
 * and moves the local's bits in. Every conversion of an Object goes through target(), so a null
 * pointer answers like a default skObject.
 */
#include "simscript/skValue.h"

#include "simscript/skObject.h"
#include "simscript/skRecycler.h"

#include <climits>
#include <new>

namespace {

const skObject& plainObject()
{
    // Built on first use and shared by every null object pointer; only its const conversions are
    // called.
    static const skObject plain;
    return plain;
}

const skText& trueText()
{
    // Interned once, so every true Bool read as text shares this one body and matches other
    // interned names by pointer.
    static const skText text = skText::fromStatic("true").interned();
    return text;
}

const skText& falseText()
{
    static const skText text = skText::fromStatic("false").interned();
    return text;
}

}  // namespace

int skTruncate(float value) noexcept
{
    // Written as a negated range test so that NaN fails too, since every comparison with NaN is
    // false. 3e9f gives INT_MIN, and so does 2147483648.0f, which is one past INT_MAX;
    // -2147483648.0f passes and converts exactly.
    if (!(value >= -2147483648.0f && value < 2147483648.0f))
        return INT_MIN;
    return int(value);
}

void skValue::holdOwned(skObject* object)
{
    // The holder is placed in a recycled block of its own size and starts with one reference, held
    // by this value.
    payload_.ref = new (skRecycler<sizeof(skObjectRef)>::allocate()) skObjectRef{object, 1};
}

void skValue::copyFrom(const skValue& other) noexcept
{
    kind_ = other.kind_;
    counted_ = other.counted_;
    switch (kind_) {
    case Kind::String:
        // Built in place because this payload holds no live text yet; the skText copy adds one to
        // the body's count.
        new (&payload_.text) skText(other.payload_.text);
        break;
    case Kind::Object:
        if (counted_) {
            payload_.ref = other.payload_.ref;
            // An owned object is shared through its holder, so copies of the value all point at
            // one holder and one count.
            ++payload_.ref->references;
        } else {
            payload_.object = other.payload_.object;
        }
        break;
    case Kind::Int:
        payload_.intValue = other.payload_.intValue;
        break;
    case Kind::Float:
        payload_.floatValue = other.payload_.floatValue;
        break;
    case Kind::Char:
        payload_.charValue = other.payload_.charValue;
        break;
    case Kind::Bool:
        payload_.boolValue = other.payload_.boolValue;
        break;
    }
}

// Takes over the other's payload and leaves it as the empty text. Every
// payload is a plain pointer or number, so the bits move and no count changes.
void skValue::moveFrom(skValue& other) noexcept
{
    copyBits(other);
    // copyBits leaves the moved body's pointer bits in other. Building an empty text over them
    // drops those bits without releasing a body that this value now owns.
    other.kind_ = Kind::String;
    other.counted_ = false;
    new (&other.payload_.text) skText();
}

void skValue::release() noexcept
{
    if (kind_ == Kind::String) {
        payload_.text.~skText();
    } else if (counted_) {
        skObjectRef* ref = payload_.ref;
        if (--ref->references == 0) {
            // The object is deleted before the holder goes back, while ref->object is still
            // readable.
            delete ref->object;
            skRecycler<sizeof(skObjectRef)>::release(ref);
        }
    }
    // Only counted_ is cleared; kind_ and the payload bits are left for the caller to overwrite.
    counted_ = false;
}

skValue& skValue::assign(const skValue& other) noexcept
{
    if (this == &other)
        return *this;
    // Copy first: the other value may live inside the object this one releases.
    skValue copy(other);
    // The copy's destructor does nothing after moveFrom, because moveFrom leaves it as the empty
    // text.
    release();
    moveFrom(copy);
    return *this;
}

skValue& skValue::assignMoved(skValue& other) noexcept
{
    if (this == &other)
        return *this;
    // The other value is taken before release for the same reason as in assign: it may live inside
    // the object being dropped.
    skValue taken(static_cast<skValue&&>(other));
    release();
    moveFrom(taken);
    return *this;
}

void skValue::setChar(char value) noexcept
{
    // This release runs whether or not anything is counted. On an empty text it only ends the
    // empty skText, and on an unowned object it only clears counted_.
    release();
    kind_ = Kind::Char;
    storeWord(value);
}

void skValue::setBool(bool value) noexcept
{
    release();
    kind_ = Kind::Bool;
    storeWord(value);
}

void skValue::setText(const skText& text) noexcept
{
    if (kind_ == Kind::String) {
        // skText assignment retains before it releases, so a text that is this payload itself
        // stays alive.
        payload_.text = text;
        counted_ = !text.empty();
        return;
    }
    // Kept before release, because the text may belong to the object this value drops.
    skText keep(text);
    release();
    kind_ = Kind::String;
    counted_ = !keep.empty();
    new (&payload_.text) skText(static_cast<skText&&>(keep));
}

void skValue::setObject(skObject* object, bool owned)
{
    *this = skValue(object, owned);
}

skObject* skValue::object() const noexcept
{
    if (kind_ != Kind::Object)
        return nullptr;
    return counted_ ? payload_.ref->object : payload_.object;
}

const skObject& skValue::target() const noexcept
{
    const skObject* held = object();
    return held ? *held : plainObject();
}

int skValue::asInt() const
{
    switch (kind_) {
    case Kind::Object:
        return target().asInt();
    case Kind::String:
        return payload_.text.toInt();
    case Kind::Int:
        return payload_.intValue;
    case Kind::Float:
        // Truncated toward zero: 3.9f gives 3, -3.9f gives -3, NaN gives INT_MIN.
        return skTruncate(payload_.floatValue);
    case Kind::Char:
        return payload_.charValue;
    case Kind::Bool:
        return payload_.boolValue ? 1 : 0;
    }
    return 0;
}

float skValue::asFloat() const
{
    switch (kind_) {
    case Kind::Object:
        return target().asFloat();
    case Kind::String:
        return payload_.text.toFloat();
    case Kind::Int:
        return float(payload_.intValue);
    case Kind::Float:
        return payload_.floatValue;
    case Kind::Char:
        return float(payload_.charValue);
    case Kind::Bool:
        return payload_.boolValue ? 1.0f : 0.0f;
    }
    return 0.0f;
}

bool skValue::asBool() const
{
    switch (kind_) {
    case Kind::Object:
        return target().asBool();
    case Kind::String:
        // Only exactly "1" or "true" count as true; "TRUE", "yes" and " 1" are false.
        return payload_.text == "1" || payload_.text == "true";
    case Kind::Int:
        return payload_.intValue != 0;
    case Kind::Float:
        return payload_.floatValue != 0.0f;
    case Kind::Char:
        return payload_.charValue == 't';
    case Kind::Bool:
        return payload_.boolValue;
    }
    return false;
}

char skValue::asChar() const
{
    switch (kind_) {
    case Kind::Object:
        return target().asChar();
    case Kind::String:
        // at() gives '\0' for the empty text.
        return payload_.text.at(0);
    case Kind::Int:
        // Only the low byte is kept: 300 gives 44.
        return char(payload_.intValue & 0xff);
    case Kind::Float:
        return char(skTruncate(payload_.floatValue) & 0xff);
    case Kind::Char:
        return payload_.charValue;
    case Kind::Bool:
        return payload_.boolValue ? 't' : 'f';
    }
    return '\0';
}

skText skValue::asText() const
{
    switch (kind_) {
    case Kind::Object:
        return target().asText();
    case Kind::String:
        return payload_.text;
    case Kind::Int:
        return skText::fromInt(payload_.intValue);
    case Kind::Float:
        return skText::fromFloat(payload_.floatValue);
    case Kind::Char:
        return skText::fromChar(payload_.charValue);
    case Kind::Bool:
        return payload_.boolValue ? trueText() : falseText();
    }
    return skText();
}

namespace {

// An Object on the left is read in the right operand's own kind.
bool objectEquals(const skObject& left, const skValue& right)
{
    switch (right.kind()) {
    case skValue::Kind::String:
        return left.asText() == right.textValue();
    case skValue::Kind::Int:
        return left.asInt() == right.intValue();
    case skValue::Kind::Float:
        return left.asFloat() == right.floatValue();
    case skValue::Kind::Char:
        return left.asChar() == right.charValue();
    case skValue::Kind::Bool:
        return left.asBool() == right.boolValue();
    case skValue::Kind::Object:
        // Both operands Object is handled by the caller, so this case only ends the switch.
        break;
    }
    return false;
}

}  // namespace

bool skValue::operator==(const skValue& right) const
{
    switch (kind_) {
    case Kind::Object:
        if (right.kind_ != Kind::Object)
            return objectEquals(target(), right);
        // A null object pointer is only the same as another null pointer.
        return object() ? object()->sameAs(right.object()) : right.object() == nullptr;
    case Kind::String:
        if (right.kind_ == Kind::String)
            return payload_.text == right.payload_.text;
        // Any other kind on the right is turned into text and compared by characters.
        return payload_.text == right.asText();
    case Kind::Int:
        return right.asInt() == payload_.intValue;
    case Kind::Float:
        // A NaN on either side never compares equal.
        return right.asFloat() == payload_.floatValue;
    case Kind::Char:
        return right.asChar() == payload_.charValue;
    case Kind::Bool:
        return right.asBool() == payload_.boolValue;
    }
    return false;
}
