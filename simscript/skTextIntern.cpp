#include "simscript/skText.h"

#include <string_view>
#include <unordered_set>

// Knows every live interned body by its content, without holding it: a body
// leaves the pool when its last handle lets go, so names built while a script
// runs (through "@", for locals, for lookups) cost memory only while they are
// in use. While any copy of a name lives, its body is the only interned body
// with that content, so the body's pointer identifies the content.
class skInternPool {
public:
    static skInternPool& instance()
    {
        // Never destroyed: texts in static objects may outlive any destruction order.
        static skInternPool* const pool = new skInternPool;
        return *pool;
    }

    skText intern(const skText& text)
    {
        if (text.empty() || text.body_->interned)
            return text;
        const auto found = bodies_.find(view(text.body_));
        if (found != bodies_.end())
            return share(*found);
        // A not-owned body may point at memory that dies; the pool needs its own copy.
        skText canonical = text.body_->notOwned ? skText(text.c_str(), text.length()) : text;
        bodies_.insert(canonical.body_);
        canonical.body_->interned = true;
        return canonical;
    }

    // The live interned text with these characters, else the empty text.
    skText find(std::string_view chars) const noexcept
    {
        const auto found = bodies_.find(chars);
        return found == bodies_.end() ? skText() : share(*found);
    }

    void forget(skText::Body* body) noexcept { bodies_.erase(body); }

    skText intern(std::string_view chars)
    {
        if (chars.empty())
            return skText();
        const auto found = bodies_.find(chars);
        if (found != bodies_.end())
            return share(*found);
        return intern(skText(chars.data(), int(chars.size())));
    }

private:
    static std::string_view view(const skText::Body* body)
    {
        return {body->chars, body->length};
    }
    static skText share(skText::Body* body)
    {
        skText::retain(body);
        return skText(body);
    }

    struct ContentHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view chars) const noexcept
        {
            return std::hash<std::string_view>()(chars);
        }
        std::size_t operator()(const skText::Body* body) const noexcept { return (*this)(view(body)); }
    };
    struct ContentEqual {
        using is_transparent = void;
        static std::string_view of(std::string_view chars) { return chars; }
        static std::string_view of(const skText::Body* body) { return view(body); }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const noexcept
        {
            return of(a) == of(b);
        }
    };

    std::unordered_set<skText::Body*, ContentHash, ContentEqual> bodies_;
};

skText skText::interned() const
{
    return skInternPool::instance().intern(*this);
}

skText skText::intern(const char* chars, int length)
{
    if (!chars || length <= 0)
        return skText();
    return skInternPool::instance().intern(std::string_view(chars, std::size_t(length)));
}

skText skText::knownInterned() const noexcept
{
    if (empty() || body_->interned)
        return *this;
    return skInternPool::instance().find(std::string_view(body_->chars, body_->length));
}

void skText::forgetInterned(Body* body) noexcept
{
    skInternPool::instance().forget(body);
}
