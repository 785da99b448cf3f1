/*
 * Writes a node as tree-node text: its label, then its escaped text in brackets if it has any,
 * then its children between braces, each one level deeper. Tabs indent only when indent is set.
 */
#include "simscript/skNode.h"

#include <ostream>

namespace {

void writeTabs(std::ostream& out, bool indent, int depth)
{
    if (indent)
        for (int i = 0; i < depth; ++i)
            out << '\t';
}

// Backslashes first, so the escapes added for brackets are not doubled again.
skText escaped(const skText& text)
{
    return text.replaceAll("\\", "\\\\").replaceAll("]", "\\]").replaceAll("[", "\\[");
}

}  // namespace

void skNode::write(std::ostream& out, bool indent, int depth) const
{
    writeTabs(out, indent, depth);
    out << label_;
    if (!text().empty())
        out << " [" << escaped(text()) << "] ";
    if (numChildren() > 0) {
        out << '\n';
        writeTabs(out, indent, depth);
        out << " {\n";
        for (int i = 0; i < numChildren(); ++i)
            (*children_)[i]->write(out, indent, depth + 1);
        writeTabs(out, indent, depth);
        out << " }\n";
    }
    // Each node ends with its own newline, which comes after the closing brace when it has
    // children.
    out << '\n';
}
