// Registers the improve page, its card, skill and rune popups and their cells with the layout
// loader, under the type names their layout files use.
#pragma once

namespace Quillo {

void RegisterImproveForms();

}  // namespace Quillo
