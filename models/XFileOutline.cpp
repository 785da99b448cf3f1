#include "models/XFileOutline.h"

#include <algorithm>
#include <cmath>

#include "models/XFileInflate.h"
#include "models/XFileTokens.h"

namespace {

// One open object. Only the objects the library reads as frames count as frames: a Frame inside some
// other object is skipped by the library, and so here.
struct OpenObject {
    std::string type;
    int frameDepth = 0;   // frames from the top down to this one; 0 when this is no frame
    int frameIndex = -1;  // into frameMeshNames when this is a frame
    int setIndex = -1;    // into animationSets when this is a top-level animation set
    std::vector<double> numbers;  // the object's own numbers, kept for the lists checked below
};

class Outliner {
public:
    explicit Outliner(XFileOutline& outline) : outline_(outline) {}

    // False once the file is known to be faulty or the tokens stop making sense.
    bool take(const XToken& token) {
        switch (token.kind) {
        case XToken::Kind::Name: header_.push_back(token.text); return true;
        case XToken::Kind::Number: return number(token);
        case XToken::Kind::Open: open(); return outline_.fault.empty();
        case XToken::Kind::Close: header_.clear(); return close();
        default: header_.clear(); return true;
        }
    }

private:
    OpenObject* top() { return open_.empty() ? nullptr : &open_.back(); }

    void open() {
        OpenObject object;
        object.type = header_.empty() ? std::string() : header_.front();
        const std::string name = header_.size() > 1 ? header_[1] : std::string();
        header_.clear();
        const OpenObject* parent = top();
        const bool parentIsFrame = parent && parent->frameDepth > 0;
        if (object.type == "Frame" && (!parent || parentIsFrame)) {
            object.frameDepth = (parent ? parent->frameDepth : 0) + 1;
            if (object.frameDepth > kMaxFrameDepth) outline_.fault = "frames nested deeper than 256";
            object.frameIndex = static_cast<int>(outline_.frameMeshNames.size());
            outline_.frameMeshNames.emplace_back();
        } else if (object.type == "Mesh") {
            nameMesh(parent, name);
        } else if (object.type == "AnimationSet" && !parent) {
            object.setIndex = static_cast<int>(outline_.animationSets.size());
            outline_.animationSets.push_back({name, false});
        } else if (object.type == "Animation" && parent && parent->setIndex >= 0) {
            outline_.animationSets[static_cast<std::size_t>(parent->setIndex)].hasAnimation = true;
        }
        open_.push_back(std::move(object));
    }

    void nameMesh(const OpenObject* parent, const std::string& name) {
        if (!parent) {
            if (!outline_.looseMeshName) outline_.looseMeshName = name;
        } else if (parent->frameIndex >= 0) {
            auto& meshName = outline_.frameMeshNames[static_cast<std::size_t>(parent->frameIndex)];
            if (!meshName) meshName = name;
        }
    }

    // A number right after a type name is the object's name ("Frame 1 {"); any other is data.
    bool number(const XToken& token) {
        if (header_.size() == 1 && !token.text.empty()) {
            header_.push_back(token.text);
            return true;
        }
        header_.clear();
        const double value = token.number;
        OpenObject* object = top();
        if (!object) return true;
        if (object->type == "MeshMaterialList" && object->numbers.empty() && value < 1.0) {
            outline_.fault = "a mesh material list of no materials";
            return false;
        }
        if (object->type == "MeshMaterialList" || object->type == "MeshNormals") object->numbers.push_back(value);
        return true;
    }

    bool close() {
        if (open_.empty()) return true;
        if (open_.back().type == "MeshNormals" && !normalIndicesFit(open_.back().numbers)) {
            outline_.fault = "a face normal index past the normals";
            return false;
        }
        open_.pop_back();
        return true;
    }

    // count; count x (x, y, z); face count; per face: corner count, that many normal indices.
    static bool normalIndicesFit(const std::vector<double>& numbers) {
        if (numbers.empty()) return true;
        const double normals = numbers[0];
        std::size_t at = 1 + 3 * static_cast<std::size_t>(std::max(0.0, std::min(normals, 1e12)));
        if (at >= numbers.size()) return true;  // short lists are the library's to refuse
        const double faces = numbers[at++];
        for (double face = 0; face < faces && at < numbers.size(); ++face) {
            const double corners = numbers[at++];
            for (double corner = 0; corner < corners && at < numbers.size(); ++corner) {
                const double index = numbers[at++];
                if (index < 0 || index >= normals) return false;
            }
        }
        return true;
    }

    XFileOutline& outline_;
    std::vector<OpenObject> open_;
    std::vector<std::string> header_;  // the type and object name since the last data, separator or brace
};

}  // namespace

XFileOutline outlineXFile(const std::string& bytes) {
    if (const std::optional<std::string> plain = inflateXFile(bytes)) return outlineXFile(*plain);
    XFileOutline outline;
    XTokenReader tokens(bytes);
    if (!tokens.readable()) return outline;
    outline.read = true;
    Outliner outliner(outline);
    for (XToken token = tokens.next(); token.kind != XToken::Kind::End; token = tokens.next()) {
        if (token.kind == XToken::Kind::Bad) {
            // The library would read past this point blind, and its nesting with it.
            outline.fault = "a binary token the format does not have";
            break;
        }
        if (!outliner.take(token)) break;
    }
    return outline;
}
