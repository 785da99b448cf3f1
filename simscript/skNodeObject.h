#pragma once

#include "simscript/skAstNode.h"
#include "simscript/skKnownMethod.h"
#include "simscript/skNameTable.h"
#include "simscript/skNode.h"
#include "simscript/skObject.h"
#include "simscript/skText.h"

#include <cstddef>
#include <cstdint>
#include <memory>

// A script object viewing a node tree: the node's children are its fields and
// methods, its text its own value. A method is a child whose text holds a
// parameter list in parentheses and a body in braces; it is parsed on its first
// successful call and the tree kept with the method's node, where every view
// of the node finds it (views are made afresh for each a.m() or self[i].m()).
// An object that owns its tree also keeps its methods in its own cache.
//
// A host class (the engine's game script) overrides getField, setField and
// callMethod to add its own fields and commands; for every name it does not
// know it calls this class's operation with the same arguments and returns its
// answer, so the script's fields, methods and the built-ins stay reachable.
//
// Child objects (from fields, elements, enumerators) are short-lived views of
// nodes owned by the object at the root of the tree. A node that a view still
// holds survives its removal from the tree until the view lets go.
class skNodeObject : public skObject {
public:
    // Deepest and largest a tree may become through assignments of one node
    // object to a field of another (each copies the source's children).
    static constexpr int maxTreeDepth = 256;
    static constexpr int maxCopiedNodes = 100000;

    // depth is the node's depth below the root of its tree.
    skNodeObject(const skText& location, skNode* node, bool ownsNode, int depth = 0);
    ~skNodeObject() override;

    // Views are made and dropped at a high rate: their memory is recycled.
    static void* operator new(std::size_t size);
    static void operator delete(void* memory, std::size_t size) noexcept;

    // The file path for a file object; the parent's location with ":" and the
    // field name, or "[" index "]", for children (built when first asked for:
    // most views never need it).
    const skText& location() const;
    // May be null.
    skNode* node() const noexcept { return node_; }
    int depth() const noexcept { return depth_; }

    int objectKind() const override { return 1; }
    int asInt() const override;
    bool asBool() const override;
    char asChar() const override;
    skText asText() const override;
    float asFloat() const override;

    bool setField(const skText& name, const skText& attribute, const skValue& value) override;
    const skNode* fieldNode() const override;
    const skNode* viewedField(const skText& name) const override;
    const skKnownMethod* knownMethod(const skText& name) const override;
    // Changes whenever an object that keeps methods in its own cache is
    // destroyed or caches another method. Cached methods are never dropped or
    // replaced while their object lives, so what knownMethod answered at one
    // epoch, the object at the same address answers while the epoch holds.
    static std::uint64_t knownMethodEpoch() noexcept { return knownMethodEpoch_; }
    bool setElement(const skValue& index, const skText& attribute, const skValue& value) override;
    bool getField(const skText& name, const skText& attribute, skValue& value) override;
    bool getElement(const skValue& index, const skText& attribute, skValue& value) override;
    bool callMethod(const skText& name, const skValist& arguments, skValue& result, skCallContext& context) override;
    bool sameAs(const skObject* other) const override;
    std::unique_ptr<skIterator> makeIterator() override;
    std::unique_ptr<skIterator> makeIterator(const skText& qualifier) override;
    skText methodSource(const skText& location) const override;
    void listFields(skNameTable& fields) const override;

    // A plain view of a child node.
    std::unique_ptr<skNodeObject> makeChild(const skText& location, skNode* node, bool ownsNode, int depth) const;

    // The cached tree of a method, null when it has not been parsed (or failed to).
    const skAstMethod* cachedMethod(const skText& name) const;

protected:
    // The child getField(name) views, for the classes whose getField is this one.
    const skNode* childField(const skText& name) const;
    // The method callMethod(name) runs from the own cache, for the classes
    // whose callMethod is this one.
    const skKnownMethod* ownMethod(const skText& name) const;

private:
    static inline std::uint64_t knownMethodEpoch_ = 0;

    // A view of child, whose location is this one's with the name or index added.
    skNodeObject(const skNodeObject& parent, skNode* child, const skText& name, int index);

    bool store(skNode& target, const skValue& value);
    static void storeText(skNode& target, const skValue& value);
    bool runScriptMethod(const skText& name, const skValist& arguments, skValue& result, skCallContext& context);
    void cache(const skText& name, const std::shared_ptr<const skAstMethod>& tree, const skText& location);

    mutable skText location_;
    // For a view whose location is not built yet: the field name, or the index.
    mutable skText pendingName_;
    mutable int pendingIndex_ = -1;
    mutable bool locationPending_ = false;
    skNode* node_;
    bool ownsNode_;
    int depth_;
    std::unique_ptr<skTNameTable<skKnownMethod>> methods_;
};
