#pragma once
// CalcArea: the area of the polygon formed by the records of the current
// Point view, in record order.
namespace zorel {
class UiServices;
}
namespace zorel::data {
class Table;
}

namespace zorel::survey {

// Square metres, not rounded. The shoelace formula on coordinates shifted by
// whole kilometres below the smallest X and Y of the view, so points far from
// the origin lose no precision. One record gives 0. Leaves the view on its
// last record; services the message queue once per record.
double calcArea(data::Table& view, UiServices& ui);

} // namespace zorel::survey
