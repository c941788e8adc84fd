#pragma once

#include "WizardLoadingProgress.h"
#include "WizardPlan.h"

class TDM;

// The loading page's view of the running program: the chosen services' accounts still loading
// (Facebook friends, Instagram follows), the refresh of the sources in use, the scheduler's
// entries and the sources' short names.
WizardLoadingHooks DataModuleLoadingHooks(TDM& dm, const WizardPlan& plan);
