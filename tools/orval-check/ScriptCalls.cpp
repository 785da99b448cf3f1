#include "tools/orval-check/ScriptCalls.h"

#include "simscript/skAstNode.h"

namespace {

void collectChain(const skAstIdChain& chain, std::vector<ScriptCall>& calls) {
    bool first = true;
    for (const skAstIdPart* part : chain) {
        if (part->isCall()) {
            ScriptCall call{part->name().c_str(), part->line(), !first, {}};
            const skAstList& arguments = *part->arguments();
            if (!arguments.empty() && arguments[0]->kind() == skAstKind::StringLiteral)
                call.textArgument = arguments[0]->as<skAstStringLiteral>()->text().c_str();
            calls.push_back(std::move(call));
            collectCalls(&arguments, calls);
        }
        collectCalls(part->index(), calls);
        first = false;
    }
}

}  // namespace

void collectCalls(const skAstNode* node, std::vector<ScriptCall>& calls) {
    if (!node) return;
    switch (node->kind()) {
    case skAstKind::List:
        for (const skAstNode* item : *node->as<skAstList>()) collectCalls(item, calls);
        break;
    case skAstKind::IdChain:
        collectChain(*node->as<skAstIdChain>(), calls);
        break;
    case skAstKind::Not:
    case skAstKind::Negate:
        collectCalls(node->as<skAstUnary>()->operand(), calls);
        break;
    case skAstKind::If: {
        const auto* branch = node->as<skAstIf>();
        collectCalls(branch->condition(), calls);
        collectCalls(branch->thenBlock(), calls);
        collectCalls(branch->elseBlock(), calls);
        break;
    }
    case skAstKind::While:
        collectCalls(node->as<skAstWhile>()->condition(), calls);
        collectCalls(node->as<skAstWhile>()->body(), calls);
        break;
    case skAstKind::Return:
        collectCalls(node->as<skAstReturn>()->value(), calls);
        break;
    case skAstKind::Assign:
        collectCalls(node->as<skAstAssign>()->target(), calls);
        collectCalls(node->as<skAstAssign>()->value(), calls);
        break;
    case skAstKind::CallStatement:
        collectCalls(node->as<skAstCallStatement>()->call(), calls);
        break;
    case skAstKind::Case:
        collectCalls(node->as<skAstCase>()->value(), calls);
        collectCalls(node->as<skAstCase>()->body(), calls);
        break;
    case skAstKind::Switch: {
        const auto* choice = node->as<skAstSwitch>();
        collectCalls(choice->selector(), calls);
        collectCalls(choice->cases(), calls);
        collectCalls(choice->defaultBody(), calls);
        break;
    }
    case skAstKind::Foreach:
        collectCalls(node->as<skAstForeach>()->collection(), calls);
        collectCalls(node->as<skAstForeach>()->body(), calls);
        break;
    case skAstKind::For: {
        const auto* loop = node->as<skAstFor>();
        collectCalls(loop->start(), calls);
        collectCalls(loop->end(), calls);
        collectCalls(loop->step(), calls);
        collectCalls(loop->body(), calls);
        break;
    }
    case skAstKind::Method:
        collectCalls(node->as<skAstMethod>()->body(), calls);
        break;
    case skAstKind::Empty:
    case skAstKind::StringLiteral:
    case skAstKind::IntLiteral:
    case skAstKind::FloatLiteral:
    case skAstKind::CharLiteral:
    case skAstKind::IdPart:
    case skAstKind::Break:
        break;
    default:  // every two-operand operator
        collectCalls(node->as<skAstBinary>()->left(), calls);
        collectCalls(node->as<skAstBinary>()->right(), calls);
        break;
    }
}
