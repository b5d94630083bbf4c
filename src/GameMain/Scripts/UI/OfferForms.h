// Registers the shop page, its cells and the offer popups with the layout loader, under the type
// names their layout files use.
#pragma once

namespace Quillo {

void RegisterOfferForms();

}  // namespace Quillo
