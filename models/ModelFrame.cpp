/*
 * Frees the frames below through a work list: each popped frame's links are moved out first, so
 * its own destructor finds nothing to recurse into.
 */
#include "models/ModelFrame.h"

ModelFrame::~ModelFrame() {
    std::vector<std::unique_ptr<ModelFrame>> pending;
    if (sibling) pending.push_back(std::move(sibling));
    if (child) pending.push_back(std::move(child));
    while (!pending.empty()) {
        std::unique_ptr<ModelFrame> frame = std::move(pending.back());
        pending.pop_back();
        if (frame->sibling) pending.push_back(std::move(frame->sibling));
        if (frame->child) pending.push_back(std::move(frame->child));
    }
}
