/*
 * Walks a parsed script method recursively and fills a MethodNames with three things. These are
 * the calls written in it, the names it reads at the head of a chain, and the names that become
 * its locals. Calls and reads keep the parser's own line numbers. Locals go into a set that the
 * caller applies after the whole walk. So a name assigned or looped over anywhere in the method
 * hides reads of it everywhere in that method, even reads before the assignment.
 */
#include "tools/orval-check/ScriptCalls.h"

#include "simscript/skAstNode.h"

namespace {

// Names the language gives a meaning of its own; "@name" is read through the text held in `name`.
bool isReadByName(const std::string& name) {
    // An empty name, a "@name", and true, false, null and self are never recorded as reads.
    return !name.empty() && name[0] != '@' && name != "true" && name != "false" && name != "null" && name != "self";
}

// `assigned`: the chain is the target of an assignment, so a lone name there makes a local.
void collectChain(const skAstIdChain& chain, bool assigned, MethodNames& names) {
    // Only a bare "a = ..." makes a local, and nothing else is collected from that target. For
    // "a.b = ...", the chain goes through the walk below, so a is recorded as a read.
    if (assigned && chain.single()) {
        names.locals.insert(chain.first()->name().c_str());
        return;
    }
    // Only the first part of a chain is read by name or called on the script itself. For
    // "x.Fire()", x is a read and Fire is a call with qualified set.
    bool first = true;
    for (const skAstIdPart* part : chain) {
        if (part->isCall()) {
            // Only the first argument is examined. A string literal fills textArgument; any other
            // first argument sets computedArgument; with no arguments both stay empty and false.
            ScriptCall call{part->name().c_str(), part->line(), !first, {}};
            const skAstList& arguments = *part->arguments();
            if (!arguments.empty() && arguments[0]->kind() == skAstKind::StringLiteral)
                call.textArgument = arguments[0]->as<skAstStringLiteral>()->text().c_str();
            else
                call.computedArgument = !arguments.empty();
            names.calls.push_back(std::move(call));
            // The arguments are walked too, so calls and reads nested inside them are collected.
            collectMethodNames(&arguments, names);
        } else if (first && isReadByName(part->name().c_str())) {
            names.reads.push_back({part->name().c_str(), part->line()});
        }
        // Every part's index expression is walked, so for a[i] the name i is also a read. A part
        // without an index passes null, which the walk ignores.
        collectMethodNames(part->index(), names);
        first = false;
    }
}

}  // namespace

void collectMethodNames(const skAstNode* node, MethodNames& names) {
    // A null child, such as a missing else block or step, contributes nothing.
    if (!node) return;
    switch (node->kind()) {
    case skAstKind::List:
        for (const skAstNode* item : *node->as<skAstList>()) collectMethodNames(item, names);
        break;
    case skAstKind::IdChain:
        collectChain(*node->as<skAstIdChain>(), false, names);
        break;
    case skAstKind::Not:
    case skAstKind::Negate:
        collectMethodNames(node->as<skAstUnary>()->operand(), names);
        break;
    case skAstKind::If: {
        const auto* branch = node->as<skAstIf>();
        collectMethodNames(branch->condition(), names);
        collectMethodNames(branch->thenBlock(), names);
        collectMethodNames(branch->elseBlock(), names);
        break;
    }
    case skAstKind::While:
        collectMethodNames(node->as<skAstWhile>()->condition(), names);
        collectMethodNames(node->as<skAstWhile>()->body(), names);
        break;
    case skAstKind::Return:
        collectMethodNames(node->as<skAstReturn>()->value(), names);
        break;
    case skAstKind::Assign:
        collectChain(*node->as<skAstAssign>()->target(), true, names);
        collectMethodNames(node->as<skAstAssign>()->value(), names);
        break;
    case skAstKind::CallStatement:
        collectMethodNames(node->as<skAstCallStatement>()->call(), names);
        break;
    case skAstKind::Case:
        collectMethodNames(node->as<skAstCase>()->value(), names);
        collectMethodNames(node->as<skAstCase>()->body(), names);
        break;
    case skAstKind::Switch: {
        const auto* choice = node->as<skAstSwitch>();
        collectMethodNames(choice->selector(), names);
        collectMethodNames(choice->cases(), names);
        collectMethodNames(choice->defaultBody(), names);
        break;
    }
    case skAstKind::Foreach:
        // Loop variables become locals for the whole method, not only for the loop body.
        names.locals.insert(node->as<skAstForeach>()->variable().c_str());
        collectMethodNames(node->as<skAstForeach>()->collection(), names);
        collectMethodNames(node->as<skAstForeach>()->body(), names);
        break;
    case skAstKind::For: {
        const auto* loop = node->as<skAstFor>();
        names.locals.insert(loop->variable().c_str());
        collectMethodNames(loop->start(), names);
        collectMethodNames(loop->end(), names);
        collectMethodNames(loop->step(), names);
        collectMethodNames(loop->body(), names);
        break;
    }
    case skAstKind::Method:
        collectMethodNames(node->as<skAstMethod>()->body(), names);
        break;
    // These nodes hold no names to collect. A bare IdPart is reached only through its chain.
    case skAstKind::Empty:
    case skAstKind::StringLiteral:
    case skAstKind::IntLiteral:
    case skAstKind::FloatLiteral:
    case skAstKind::CharLiteral:
    case skAstKind::IdPart:
    case skAstKind::Break:
        break;
    // Any kind not listed above is treated as a two-operand node. A new node kind with another
    // shape needs its own case.
    default:  // every two-operand operator
        collectMethodNames(node->as<skAstBinary>()->left(), names);
        collectMethodNames(node->as<skAstBinary>()->right(), names);
        break;
    }
}
