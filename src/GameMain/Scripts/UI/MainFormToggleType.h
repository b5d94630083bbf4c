// The five pages of the main screen's bottom bar: defined once, with the game events that carry it.
#pragma once
#include "GameMain/Scripts/Event/GameEvents.h"
