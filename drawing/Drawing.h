#pragma once
// The drawing model (placeholder until the drawing layer lands).
namespace zorel::drawing {
struct Drawing {};
} // namespace zorel::drawing
