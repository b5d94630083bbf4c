// The five pages of the main screen's bottom bar (defined with the events that carry them).
#pragma once
#include "GameMain/Scripts/Event/GameEvents.h"
