// Registers the layout component types of the form base, the small forms and the UI widgets.
#pragma once

namespace Quillo {

void RegisterUIClasses();

}  // namespace Quillo
