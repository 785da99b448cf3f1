#pragma once

#include "core/FixedName.h"
#include "simscript/skFileObject.h"

class Engine;

// Every script the engine runs (the game script, the menu script, pawn and trigger scripts): a script
// file object that adds the engine's fields and commands to what its source defines. It is driven by
// its order, the name of the method each run calls.
class GameScript : public skFileObject {
public:
    GameScript(const skText& path, skCallContext& context);
    // Unregisters the script's global name while it is still active.
    ~GameScript() override;

    // Adds the frame time to the timer and the elapsed time, then calls the order. Any error is logged
    // with its three lines and ends the program after this frame.
    void runOrder();
    // The same for a named method instead of the order; here a method the script does not have is
    // an error like any other, since the caller named it on purpose.
    void callByName(const char* method);

    // Engine commands first, by name; every other name goes to the script's own methods.
    bool callMethod(const skText& name, const skValist& arguments, skValue& result, skCallContext& context) override;
    // The engine's fields; names the engine does not know are the script's own fields.
    bool getField(const skText& name, const skText& attribute, skValue& value) override;
    bool setField(const skText& name, const skText& attribute, const skValue& value) override;

    // Stops the script for good: its global name goes and its owner no longer runs it.
    void deactivate();

    // The method each run calls; at most 127 characters.
    const FixedName<128>& order() const { return order_; }
    void setOrder(std::string_view order);

    float timer = 0.0f;
    float elapsed = 0.0f;
    Name32 scriptName;
    bool removeRequested = false;
    bool active = true;

private:
    // An order that names no method does nothing: a script may be a state machine with idle states.
    enum class MissingMethod { Ignored, Fails };
    // By value: the order may change while its method runs.
    void run(skText method, MissingMethod missing);

    FixedName<128> order_;
    skText orderName_;  // the order as an interned name, ready for the method cache
};

// How a failed load is reported, by the kind of script.
enum class ScriptKind { Game, Pawn, Menu, Trigger };

// Loads "scripts/<fileName>", sets its order and name and registers it as a global under `name`.
// Null when it fails, after the failure lines of its kind: game and pawn scripts log the error and
// "Could Not Load Script:" (a failed game script also posts the quit request); a menu script logs
// "Could Not Menu Script" and the path; a trigger script "Failed To Load Trigger Script.".
std::unique_ptr<GameScript> loadGameScript(Engine& engine, std::string_view fileName, std::string_view name,
                                           std::string_view firstOrder, ScriptKind kind);
