#pragma once
// The shape of 16表's report table and the heading of its printed sheet,
// for the preview and 到Excel alike: a sheet per grade, all items under it.

#include <string>

namespace report::table16 {

inline constexpr int kItems = 16;      // item rows 1 to 16
inline constexpr int kGrades = 4;      // grade k's formula and price: columns 2k and 2k + 1
inline constexpr int kRemarkCol = 10;  // the remark, in row 1

// "甲类工" for grade 1 … "初级工" for grade 4; empty for any other.
std::string GradeName(int grade);

inline constexpr const char* kRegion = "地区 类别";
inline constexpr const char* kGradeHead = "定额人工等级";
inline constexpr const char* kHeads[] = {"序号", "项    目", "计算式", "单价(元)"};

}  // namespace report::table16
