// Registers the game's classes that the framework creates by full name (procedures, data
// managers). Static libraries drop self-registering objects, so registration is one explicit call.
#pragma once
#include <string>
#include <vector>

namespace Quillo {

void RegisterGameClasses();
// Hands the engine the game's name (its data directory), content paths and sorting layers; called
// first at start-up, before anything reads them.
void ConfigureEngine();
// The procedures the procedure component creates, in the order they are created.
const std::vector<std::string>& AvailableProcedureNames();
// The data managers the data component creates, in walk order (Init, Preload, Load).
const std::vector<std::string>& DataManagerNames();

}  // namespace Quillo
