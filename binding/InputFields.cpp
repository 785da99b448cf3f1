/*
 * Connects script field names to the input controller. Three static tables map names to readable
 * fields, to plain settings and to key bindings. addInputFieldNames publishes all three with their
 * access. readInputField consults only the readable table, and setInputField tries settings before
 * bindings. A known name is reported as handled even without an input controller, so it never
 * falls through to the script's own fields.
 */
#include "binding/InputFields.h"

#include <unordered_map>

#include "binding/FieldNames.h"
#include "engine/Engine.h"
#include "input/InputController.h"

namespace {

enum class Readable { MouseX, MouseY, ControlMethod, SaveKeyData };

const std::unordered_map<std::string_view, Readable>& readableFields() {
    // Built once, on the first call; the keys view string literals, which live for the whole
    // program.
    static const std::unordered_map<std::string_view, Readable> fields = {
        {"MouseX", Readable::MouseX},
        {"MouseY", Readable::MouseY},
        {"controlMethod", Readable::ControlMethod},
        {"SaveKeyData", Readable::SaveKeyData},
    };
    return fields;
}

// The settable names other than the key bindings.
enum class Setting { MouseSensitivity, ControlChoice };

const std::unordered_map<std::string_view, Setting>& settings() {
    static const std::unordered_map<std::string_view, Setting> fields = {
        {"setMouseSens", Setting::MouseSensitivity},
        {"controlChoice", Setting::ControlChoice},
    };
    return fields;
}

const std::unordered_map<std::string_view, Binding>& bindingFields() {
    static const std::unordered_map<std::string_view, Binding> fields = {
        {"FireKey", Binding::Fire},
        {"MoveStraightKey", Binding::MoveStraight},
        {"MoveBackKey", Binding::MoveBack},
        {"StrafeLeftKey", Binding::StrafeLeft},
        {"StrafeRightKey", Binding::StrafeRight},
        {"TurnRightKey", Binding::TurnRight},
        {"TurnLeftKey", Binding::TurnLeft},
        {"SwitchWeaponKey", Binding::SwitchWeapon},
        {"ZoomInKey", Binding::ZoomIn},
        {"ZoomOutKey", Binding::ZoomOut},
        {"LookUpKey", Binding::LookUp},
        {"LookDownKey", Binding::LookDown},
        {"MenuKey", Binding::Menu},
        {"StartKey", Binding::Start},
        {"ArrowLeftKey", Binding::ArrowLeft},
        {"ArrowRightKey", Binding::ArrowRight},
        {"ArrowUpKey", Binding::ArrowUp},
        {"ArrowDownKey", Binding::ArrowDown},
        {"PeekLeftKey", Binding::PeekLeft},
        {"PeekRightKey", Binding::PeekRight},
        {"JumpKey", Binding::Jump},
        {"CrouchKey", Binding::Crouch},
        {"ActionKey", Binding::Action},
        {"EscapeKey", Binding::Escape},
    };
    return fields;
}

skValue readField(Readable field, InputController* input) {
    switch (field) {
        case Readable::MouseX: return skValue(input ? input->cursorX() : 0);
        case Readable::MouseY: return skValue(input ? input->cursorY() : 0);
        case Readable::ControlMethod: return skValue(input ? input->bindings().controlChoice : 0);
        // Reading this field saves the bindings and answers whether that succeeded; without a
        // controller it reads false.
        case Readable::SaveKeyData: return skValue(input && input->saveBindings());
    }
    // Reached only for a value outside the enum, giving an empty value.
    return skValue();
}

}  // namespace

void addInputFieldNames(std::vector<FieldName>& names) {
    addFieldNames(readableFields(), FieldAccess::Read, names);
    addFieldNames(settings(), FieldAccess::Set, names);
    addFieldNames(bindingFields(), FieldAccess::Set, names);
}

bool readInputField(Engine& engine, std::string_view name, skValue& value) {
    const auto found = readableFields().find(name);
    // Setting and binding names are not readable here, so reading "setMouseSens" returns false.
    if (found == readableFields().end()) return false;
    value = readField(found->second, engine.input.get());
    return true;
}

bool setInputField(Engine& engine, std::string_view name, const skValue& value) {
    InputController* input = engine.input.get();
    if (const auto setting = settings().find(name); setting != settings().end()) {
        // The name is still reported as handled, so the assignment is dropped rather than stored
        // as a script field.
        if (!input) return true;
        if (setting->second == Setting::MouseSensitivity) {
            input->mouseSensitivity = value.asFloat();
        } else {
            input->bindings().controlChoice = value.asInt();
        }
        return true;
    }
    const auto binding = bindingFields().find(name);
    if (binding == bindingFields().end()) return false;
    // The binding slot takes the value converted by asInt, for example 2.7 assigned to "JumpKey".
    if (input) input->bindings()[binding->second] = value.asInt();
    return true;
}
