#include "simscript/skNodeObject.h"

#include "simscript/skCallContext.h"
#include "simscript/skEvaluator.h"
#include "simscript/skException.h"
#include "simscript/skMethodText.h"
#include "simscript/skNodeEnumerator.h"
#include "simscript/skRecycler.h"

#include <typeinfo>
#include <vector>

namespace {

struct NodeObjectNames {
    skText numChildren = skText("numChildren").interned();
    skText label = skText("label").interned();
    skText enumerate = skText("enumerate").interned();
};

// Built at start-up rather than on first use: getField compares every name it
// is asked for with two of these, and a guarded static costs more than that.
const NodeObjectNames nodeObjectNames;

const NodeObjectNames& names()
{
    return nodeObjectNames;
}

// How deep below a node its descendants go (1 for children), and how many there are.
struct TreeExtent {
    int depth = 0;
    int count = 0;
};

// Stops counting once the limits are passed; the depth it explores is bounded
// by the limit on every tree.
void measure(const skNode& node, int level, TreeExtent& extent)
{
    for (int i = 0; i < node.numChildren() && extent.count <= skNodeObject::maxCopiedNodes; ++i) {
        ++extent.count;
        if (level > extent.depth)
            extent.depth = level;
        measure(*node.child(i), level + 1, extent);
    }
}

[[noreturn]] void refuseCopy(const char* message, int line)
{
    throw skBoundsException(skText::fromStatic(message), skText::fromStatic("simscript/skNodeObject"), line);
}

}  // namespace

skNodeObject::skNodeObject(const skText& location, skNode* node, bool ownsNode, int depth)
    : location_(location), node_(node), ownsNode_(ownsNode), depth_(depth)
{
    if (node_ && !ownsNode_)
        node_->hold();
}

skNodeObject::skNodeObject(const skNodeObject& parent, skNode* child, const skText& name, int index)
    : location_(parent.location()), pendingName_(name), pendingIndex_(index), locationPending_(true), node_(child),
      ownsNode_(false), depth_(parent.depth_ + 1)
{
    node_->hold();
}

const skText& skNodeObject::location() const
{
    if (locationPending_) {
        location_ = pendingIndex_ >= 0 ? location_ + "[" + skText::fromInt(pendingIndex_) + "]"
                                       : skText::join(location_, ":", pendingName_);
        locationPending_ = false;
        pendingName_ = skText();
    }
    return location_;
}

void* skNodeObject::operator new(std::size_t size)
{
    return size == sizeof(skNodeObject) ? skRecycler<sizeof(skNodeObject)>::allocate() : ::operator new(size);
}

void skNodeObject::operator delete(void* memory, std::size_t size) noexcept
{
    if (size == sizeof(skNodeObject))
        skRecycler<sizeof(skNodeObject)>::release(memory);
    else
        ::operator delete(memory);
}

skNodeObject::~skNodeObject()
{
    if (methods_)
        ++knownMethodEpoch_;
    methods_.reset();
    if (!node_)
        return;
    if (ownsNode_)
        skNode::dispose(node_);
    else
        skNode::release(node_);
}

// ---- conversions: the node's text

int skNodeObject::asInt() const
{
    return node_ ? node_->toInt() : skObject::asInt();
}

bool skNodeObject::asBool() const
{
    return node_ ? node_->text() == "true" : skObject::asBool();
}

char skNodeObject::asChar() const
{
    return node_ ? node_->text().at(0) : skObject::asChar();
}

skText skNodeObject::asText() const
{
    return node_ ? node_->text() : skObject::asText();
}

float skNodeObject::asFloat() const
{
    return node_ ? node_->toFloat() : skObject::asFloat();
}

// ---- fields and elements: the node's children

bool skNodeObject::getField(const skText& name, const skText&, skValue& value)
{
    if (!node_)
        return false;
    if (name == names().numChildren) {
        value.setInt(node_->numChildren());
        return true;
    }
    if (name == names().label) {
        value.setText(node_->label());
        return true;
    }
    skNode* const child = node_->findChild(name);
    if (!child)
        return false;
    value = skValue(new skNodeObject(*this, child, name, -1), true);
    return true;
}

bool skNodeObject::setField(const skText& name, const skText&, const skValue& value)
{
    skNode* const target = node_ ? node_->findChild(name) : nullptr;
    return target && store(*target, value);
}

const skNode* skNodeObject::fieldNode() const
{
    return node_;
}

// A subclass may take names in getField before this class sees them.
const skNode* skNodeObject::viewedField(const skText& name) const
{
    return typeid(*this) == typeid(skNodeObject) ? childField(name) : nullptr;
}

const skKnownMethod* skNodeObject::knownMethod(const skText& name) const
{
    return typeid(*this) == typeid(skNodeObject) ? ownMethod(name) : nullptr;
}

// "enumerate" is taken before the methods.
const skKnownMethod* skNodeObject::ownMethod(const skText& name) const
{
    if (!methods_ || name == names().enumerate)
        return nullptr;
    return methods_->lookup(name);
}

const skNode* skNodeObject::childField(const skText& name) const
{
    if (!node_ || name == names().numChildren || name == names().label)
        return nullptr;
    return node_->findChild(name);
}

// A negative index reaches the child list's own bounds check.
bool skNodeObject::getElement(const skValue& index, const skText&, skValue& value)
{
    const int position = index.asInt();
    if (!node_ || position >= node_->numChildren())
        return false;
    value = skValue(new skNodeObject(*this, node_->child(position), skText(), position), true);
    return true;
}

bool skNodeObject::setElement(const skValue& index, const skText&, const skValue& value)
{
    const int position = index.asInt();
    if (!node_ || position >= node_->numChildren())
        return false;
    return store(*node_->child(position), value);
}

// A node object's children are copied in (the target keeps its label and
// text); any other value becomes the target's text. The copies are made before
// the old children go, since the source may be this very tree.
bool skNodeObject::store(skNode& target, const skValue& value)
{
    const skNodeObject* const source =
        value.object() && value.object()->objectKind() == 1 ? dynamic_cast<const skNodeObject*>(value.object())
                                                            : nullptr;
    if (!source) {
        storeText(target, value);
        return true;
    }
    std::vector<std::unique_ptr<skNode>> copies;
    if (const skNode* from = source->node_) {
        TreeExtent extent;
        measure(*from, 1, extent);
        if (extent.count > maxCopiedNodes)
            refuseCopy("Node tree too large in assignment", __LINE__);
        if (depth_ + 1 + extent.depth > maxTreeDepth)
            refuseCopy("Node tree too deep in assignment", __LINE__);
        for (int i = 0; i < from->numChildren(); ++i)
            copies.push_back(from->child(i)->copy());
    }
    target.deleteChildren();
    for (std::unique_ptr<skNode>& copy : copies)
        target.addChild(std::move(copy));
    return true;
}

// Numbers go in as numbers: the node makes their text when it is read as text.
void skNodeObject::storeText(skNode& target, const skValue& value)
{
    switch (value.kind()) {
    case skValue::Kind::Int:
        target.setInt(value.intValue());
        break;
    case skValue::Kind::Float:
        target.setFloat(value.floatValue());
        break;
    default:
        target.setText(value.asText());
        break;
    }
}

// ---- methods

bool skNodeObject::callMethod(const skText& name, const skValist& arguments, skValue& result, skCallContext& context)
{
    if (name == names().enumerate && arguments.entries() <= 1) {
        const skText qualifier = arguments.entries() == 1 ? arguments[0].asText() : skText();
        result = skValue(new skNodeEnumerator(node_, depth_, qualifier), true);
        return true;
    }
    if (!node_)
        return skObject::callMethod(name, arguments, result, context);
    if (methods_) {
        if (const skKnownMethod* method = methods_->lookup(name)) {
            context.evaluator().executeMethod(method->location, this, *method->tree, arguments, result, context);
            return true;
        }
    }
    return runScriptMethod(name, arguments, result, context);
}

namespace {

// The method's node stays alive through its own run even when the script
// replaces the children of the node that holds it.
class HeldNode {
public:
    explicit HeldNode(skNode& node) : node_(node) { node_.hold(); }
    HeldNode(const HeldNode&) = delete;
    HeldNode& operator=(const HeldNode&) = delete;
    ~HeldNode() { skNode::release(&node_); }

private:
    skNode& node_;
};

}  // namespace

// The first call of a method parses it; the tree is kept once it has run.
bool skNodeObject::runScriptMethod(const skText& name, const skValist& arguments, skValue& result,
                                   skCallContext& context)
{
    skNode* const child = node_->findChild(name);
    if (!child)
        return skObject::callMethod(name, arguments, result, context);
    const HeldNode held(*child);
    const skText methodLocation = skText::join(location(), ":", name);
    if (const std::shared_ptr<const skAstMethod> kept = child->parsedMethod()) {
        cache(name, kept, methodLocation);
        context.evaluator().executeMethod(methodLocation, this, *kept, arguments, result, context);
        return true;
    }
    const skText source = child->text();
    skMethodText method;
    if (!skMethodText::split(source, method))
        return skObject::callMethod(name, arguments, result, context);
    std::unique_ptr<skAstMethod> parsed;
    context.evaluator().executeText(methodLocation, this, method.body, method.parameters, arguments, result, context,
                                    &parsed);
    if (!parsed)
        return true;
    const std::shared_ptr<const skAstMethod> tree(std::move(parsed));
    child->keepParsedMethod(source, tree);
    cache(name, tree, methodLocation);
    return true;
}

// Only an object that owns its tree lives long enough for its own cache to pay;
// views find the tree on the node. A recursive first call may have cached the
// method already; that tree stays.
void skNodeObject::cache(const skText& name, const std::shared_ptr<const skAstMethod>& tree, const skText& location)
{
    if (!ownsNode_)
        return;
    if (!methods_)
        methods_ = std::make_unique<skTNameTable<skKnownMethod>>(3);
    if (!methods_->lookup(name)) {
        methods_->insert(name.interned(), new skKnownMethod{tree, location});
        ++knownMethodEpoch_;
    }
}

const skAstMethod* skNodeObject::cachedMethod(const skText& name) const
{
    if (const skKnownMethod* method = methods_ ? methods_->lookup(name) : nullptr)
        return method->tree.get();
    const skNode* const child = node_ ? node_->findChild(name) : nullptr;
    return child ? child->parsedMethod().get() : nullptr;
}

skText skNodeObject::methodSource(const skText& location) const
{
    const int colon = location.lastIndexOf(':');
    const skText name = colon < 0 ? location : location.substr(colon + 1);
    const skNode* const child = node_ ? node_->findChild(name) : nullptr;
    return child ? skMethodText::source(child->text()) : skText();
}

// ---- identity, iteration, inspection

bool skNodeObject::sameAs(const skObject* other) const
{
    if (other && other->objectKind() == objectKind() && node_) {
        const skNodeObject* const that = dynamic_cast<const skNodeObject*>(other);
        return that && that->node_ && node_->equals(*that->node_);
    }
    return asText() == (other ? other->asText() : skText());
}

std::unique_ptr<skIterator> skNodeObject::makeIterator()
{
    return std::make_unique<skNodeEnumerator>(node_, depth_, skText());
}

std::unique_ptr<skIterator> skNodeObject::makeIterator(const skText& qualifier)
{
    return std::make_unique<skNodeEnumerator>(node_, depth_, qualifier);
}

void skNodeObject::listFields(skNameTable& fields) const
{
    for (int i = 0; node_ && i < node_->numChildren(); ++i) {
        skNode* const child = node_->child(i);
        fields.insert(child->label(), new skValue(makeChild(child->label(), child, false, depth_ + 1).release(), true));
    }
}

std::unique_ptr<skNodeObject> skNodeObject::makeChild(const skText& location, skNode* node, bool ownsNode,
                                                      int depth) const
{
    return std::make_unique<skNodeObject>(location, node, ownsNode, depth);
}
