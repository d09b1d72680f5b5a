#include "survey/SurveyState.h"
