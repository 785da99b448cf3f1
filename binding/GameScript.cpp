/*
 * Runs script files with the engine's commands added to their own methods, and loads them.
 * loadGameScript builds the object from the scripts media path, sets its order and name, then
 * registers it as an interpreter global under that name. runOrder and callByName both go through
 * run, which advances the timers and calls callMethod. callMethod sends names found in the hash
 * manager's command list to runCommand and everything else to skFileObject. A failed call logs its
 * lines and posts the quit request; deactivate, also reached from the destructor, removes the
 * global again.
 */
#include "binding/GameScript.h"

#include "binding/Commands.h"
#include "engine/Engine.h"
#include "core/HashManager.h"
#include "simscript/skEvaluator.h"
#include "simscript/skException.h"

namespace {

// The length is passed explicitly because a string_view need not end in a null character.
skText internedName(std::string_view name) { return skText::intern(name.data(), static_cast<int>(name.size())); }

// The view borrows the text's buffer, so it is valid only while that skText lives.
std::string_view view(const skText& text) { return {text.c_str(), static_cast<std::size_t>(text.length())}; }

}  // namespace

GameScript::GameScript(const skText& path, skCallContext& context) : skFileObject(path, context) {}

GameScript::~GameScript() {
    if (active) deactivate();
}

void GameScript::deactivate() {
    active = false;
    // Removal is skipped when the engine or its interpreter is already gone, for example during
    // shutdown.
    if (theEngine && theEngine->interpreter) theEngine->interpreter->removeGlobal(internedName(scriptName.view()));
}

void GameScript::setOrder(std::string_view order) {
    order_.assign(order);
    // The interned name is rebuilt from the stored copy each time, so orderName_ always matches
    // order_.
    orderName_ = internedName(order_.view());
}

void GameScript::runOrder() { run(orderName_, MissingMethod::Ignored); }

void GameScript::callByName(const char* method) {
    // `method` must be a non-null, null-terminated string, since strlen reads it.
    run(skText::intern(method, static_cast<int>(std::strlen(method))), MissingMethod::Fails);
}

// Every error ends the program after this frame, with its cause in the log.
void GameScript::run(skText method, MissingMethod missing) {
    Engine& engine = *theEngine;
    // Both timers advance before the call, so they still count this frame when the method is
    // missing or throws.
    timer += static_cast<float>(engine.frameTime);
    elapsed += static_cast<float>(engine.frameTime);
    skCallContext context(*engine.interpreter);
    const skValist noArguments;
    skValue result;
    try {
        const bool handled = callMethod(method, noArguments, result, context);
        // A false return means no command and no script method had the name; only callByName turns
        // that into an error.
        if (!handled && missing == MissingMethod::Fails) {
            throw skRuntimeException(location(), 0, "Method " + method + " not found\n");
        }
    } catch (const skRuntimeException& error) {
        engine.log("Runtime Error - Order:", view(method));
        engine.log(view(error.message()));
        engine.postQuitMessage();
    } catch (const skParseException& error) {
        engine.log("Parse Error - Order:", view(method));
        engine.log(view(error.message()));
        engine.postQuitMessage();
    } catch (...) {
        // This handler has no message to show, so it logs the script's name and its current order
        // instead of the method.
        engine.log("Low Level Script Error - Order:", scriptName.view());
        engine.log(order_.view());
        engine.postQuitMessage();
    }
}

bool GameScript::callMethod(const skText& name, const skValist& arguments, skValue& result, skCallContext& context) {
    Engine& engine = *theEngine;
    // Without a hash manager every name reads as number 0, which means "not a command" and goes to
    // the script's own methods.
    const int number = engine.hashManager ? engine.hashManager->commands.lookup(view(name)) : 0;
    if (number == 0) return skFileObject::callMethod(name, arguments, result, context);
    CommandCall call{engine, *this, arguments, result};
    runCommand(number, call);
    // A command counts as handled whatever it did.
    return true;
}

namespace {

// The error lines of a failed game or pawn script; menu and trigger scripts report every failure alike.
void logLoadError(Engine& engine, ScriptKind kind, std::string_view firstOrder, const skText& message) {
    if (kind != ScriptKind::Game && kind != ScriptKind::Pawn) return;
    engine.log("Runtime Error - Order:", firstOrder);
    engine.log(view(message));
}

void logLoadFailure(Engine& engine, ScriptKind kind, std::string_view name, const std::string& path) {
    switch (kind) {
        case ScriptKind::Menu: engine.log("Could Not Menu Script", path); break;
        case ScriptKind::Trigger: engine.log("Failed To Load Trigger Script."); break;
        case ScriptKind::Game:
        case ScriptKind::Pawn:
            engine.log("Could Not Load Script:", name);
            // Only a failed game script ends the program; a pawn script that fails to load just
            // yields null.
            if (kind == ScriptKind::Game) engine.postQuitMessage();
            break;
    }
}

}  // namespace

std::unique_ptr<GameScript> loadGameScript(Engine& engine, std::string_view fileName, std::string_view name,
                                           std::string_view firstOrder, ScriptKind kind) {
    const std::string path = engine.mediaPath("scripts", fileName);
    skCallContext context(*engine.interpreter);
    std::unique_ptr<GameScript> script;
    try {
        // Either exception is logged only for game and pawn scripts, and the failure lines then
        // follow from logLoadFailure below.
        script = std::make_unique<GameScript>(skText(path.c_str()), context);
    } catch (const skException& error) {
        logLoadError(engine, kind, firstOrder, error.message());
    } catch (const skBoundsException& error) {
        logLoadError(engine, kind, firstOrder, error.message());
    } catch (...) {
        // Any other failure fails the load without lines of its own.
    }
    if (!script) {
        logLoadFailure(engine, kind, name, path);
        return nullptr;
    }
    script->setOrder(firstOrder);
    script->scriptName.assign(name);
    // The global holds the raw pointer, while the returned unique_ptr owns the script; deactivate
    // or the destructor takes the global away again.
    engine.interpreter->addGlobal(internedName(script->scriptName.view()), skValue(script.get(), false));
    return script;
}
