// Every procedure of the game, for the class registration.
#pragma once
#include "GameMain/Scripts/Procedure/ProcedureCheckResources.h"
#include "GameMain/Scripts/Procedure/ProcedureCheckVersion.h"
#include "GameMain/Scripts/Procedure/ProcedureInitResources.h"
#include "GameMain/Scripts/Procedure/ProcedureLaunch.h"
#include "GameMain/Scripts/Procedure/ProcedureLevel.h"
#include "GameMain/Scripts/Procedure/ProcedureLoadingScene.h"
#include "GameMain/Scripts/Procedure/ProcedureMenu.h"
#include "GameMain/Scripts/Procedure/ProcedurePreload.h"
#include "GameMain/Scripts/Procedure/ProcedureSplash.h"
#include "GameMain/Scripts/Procedure/ProcedureUpdateResources.h"
#include "GameMain/Scripts/Procedure/ProcedureUpdateVersion.h"
