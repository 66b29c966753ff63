/*
 * Keeps the command table as one map from id to handler, reached only through Handlers;
 * registering an empty handler removes the id instead of storing it.
 */
#include "base/Commands.h"

#include <map>
#include <utility>

namespace orvex {
namespace {

// A function-local static is built on first use, so registering from other static initialisers
// cannot find it unbuilt.
std::map<int, CommandHandler>& Handlers() {
    static std::map<int, CommandHandler> handlers;
    return handlers;
}

}  // namespace

void RegisterCommand(int id, CommandHandler handler) {
    // An empty std::function removes the id, so HasCommandHandler is false for it afterwards.
    if (handler) Handlers()[id] = std::move(handler);
    else Handlers().erase(id);
}

bool DispatchCommand(int id) {
    auto found = Handlers().find(id);
    if (found == Handlers().end()) return false;
    // A copy: the handler may re-register commands while it runs.
    CommandHandler handler = found->second;
    handler();
    return true;
}

bool HasCommandHandler(int id) { return Handlers().count(id) != 0; }

void ClearCommandHandlers() { Handlers().clear(); }

}  // namespace orvex
