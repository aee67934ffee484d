// A quota's composition reads as it is written or names its first fault: the
// readers stop at the first negative code and index their tables by the
// leading number of a code, so any other composition would be costed at
// nothing, or at part of itself, without a word.

#include "common/composition_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using composition::FaultKind;

std::string Pairs(int count) {
  std::string line = "10001";
  for (int i = 0; i < count; ++i) line += ",1,1";
  return line;
}

TEST(CompositionText, ADataLineReadsAsWrittenOrNamesItsFirstFault) {
  struct Case {
    std::string line;
    FaultKind kind;
    const char* words;
  };
  const Case cases[] = {
      {"10001,1,12.5,165,0.3,600,2,-1", FaultKind::None, ""},
      {"10001,1,(1.03),165,.3,-1,286.89", FaultKind::None, ""},
      {"10001，1，（1.03），165，.3，-1，286.89", FaultKind::None, ""},
      {"10001,1,0.5,-1,", FaultKind::None, ""},  // a separator at the end starts no field
      {"10001, 1 , 0.5 ,-1", FaultKind::None, ""},
      {"10001,1,0.5,,,2,1,-1", FaultKind::None, ""},  // an empty pair
      {"10001,0,0,2,1,-1", FaultKind::None, ""},
      {"110001,-1", FaultKind::None, ""},
      {"10001,10010,1,-1", FaultKind::None, ""},
      {Pairs(99) + ",-1", FaultKind::None, ""},
      {"10001,20000,1,-1", FaultKind::Code, "工料机代号20000不是1～10010之间的整数"},
      {"10001,10011,1,-1", FaultKind::Code, "工料机代号10011不是1～10010之间的整数"},
      {"10001,-3,1,2,1,-1", FaultKind::Code, "工料机代号-3不是1～10010之间的整数"},
      {"10001,1e999,1,-1", FaultKind::Code, "工料机代号1e999不是1～10010之间的整数"},
      {"10001,abc,1,-1", FaultKind::Code, "工料机代号abc不是1～10010之间的整数"},
      {"10001,1.5,1,-1", FaultKind::Code, "工料机代号1.5不是1～10010之间的整数"},
      {"10001,12a,1,-1", FaultKind::Code, "工料机代号12a不是1～10010之间的整数"},
      {"10001,0,5,-1", FaultKind::Code, "工料机代号0不是1～10010之间的整数"},
      {"10001,,5,-1", FaultKind::Code, "工料机代号0不是1～10010之间的整数"},
      {"10001,1,abc,-1", FaultKind::Quantity, "工料机代号1的数量abc不是数值"},
      {"10001,1,1e999,-1", FaultKind::Quantity, "工料机代号1的数量1e999不是数值"},
      {"10001,-1,5,1,0.6,-1", FaultKind::AfterEnd, "结束标记-1之后还有工料机数据"},
      {"10001,1,0.6,-1,5,2,1,-1", FaultKind::AfterEnd, "结束标记-1之后还有工料机数据"},
      {"10001,1,0.5", FaultKind::NoEnd, "200个字段内没有结束标记-1"},
      {"10001", FaultKind::NoEnd, "200个字段内没有结束标记-1"},
      {Pairs(100) + ",-1", FaultKind::NoEnd, "200个字段内没有结束标记-1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line.substr(0, 40));
    const composition::Fault fault = composition::Check(c.line, 2);
    EXPECT_EQ(fault.kind, c.kind);
    EXPECT_EQ(composition::Words(fault), c.words);
  }
}

// An adjusted row keeps its composition without the quota's number; a
// table of known codes makes a code it lacks a fault too.
TEST(CompositionText, AnAdjustedCompositionAndAKnownTableAreCheckedAlike) {
  EXPECT_FALSE(composition::Check("14,2,-1", 1));
  EXPECT_EQ(composition::Check("-3,2,-1", 1).kind, FaultKind::Code);
  const auto known = [](int code) { return code == 1 || code == 2; };
  EXPECT_FALSE(composition::Check("1,0.6,2,14.8,-1", 1, known));
  const composition::Fault unknown = composition::Check("1,0.6,5000,1,-1", 1, known);
  EXPECT_EQ(unknown.kind, FaultKind::UnknownCode);
  EXPECT_EQ(composition::Words(unknown), "没有工料机代号5000");
}

}  // namespace
