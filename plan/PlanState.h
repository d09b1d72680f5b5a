#pragma once
// Plan state kept between operations (placeholder until the plan layer lands).
namespace zorel::plan {
struct PlanState {
    bool planShown = false;
};
} // namespace zorel::plan
