// Registers the battle and main screens (and the HUD's floating texts) with the layout loader,
// under the type names their layout files use.
#pragma once

namespace Quillo {

void RegisterScreenForms();

}  // namespace Quillo
