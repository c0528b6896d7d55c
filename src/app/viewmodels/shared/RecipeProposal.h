#pragma once

// The import sheet receives the core's proposal whole.
#include "core/onboarding/RecipeProposal.h"
