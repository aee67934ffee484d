#pragma once
// The amounts of the summary tables that print whole yuan (2表, and 01-1表
// in ten thousands): each total its amount rounded, shared out over the
// lines it sums (an item over its 目, a chapter over its items, 第一至四项
// 合计 over the four items, 投标价 over its parts), each line its amount
// rounded up or down so that the page adds up; a heading with quota rows
// directly under it is a line.

#include <vector>

class App;

namespace report {

// By sheet row; a quota row's is 0.
std::vector<double> SummaryYuan(App& app);

}  // namespace report
