#pragma once
// Results of the computations kept between commands.
namespace zorel::survey {

struct SurveyState {
    int adjustedCase = 0, adjustedTraverse = 0;
    int computedCase = 0, computedTraverse = 0;
};

} // namespace zorel::survey
