#include "common/capitals.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/app.h"
#include "platform/scripted_host.h"

namespace {

class ChineseCapitals : public ::testing::Test {
 protected:
  ui::ScriptedHost host;
  std::unique_ptr<App> app = std::make_unique<App>(host);
};

struct Case {
  const char* amount;
  const char* capitals;
};

TEST_F(ChineseCapitals, ConvertsAmountsKeepingTheirBlanks) {
  const Case cases[] = {
      {"123.00", " 壹佰贰拾叁圆整 "},
      {"100.00", " 壹佰圆整 "},
      {"105.00", " 壹佰零伍圆整 "},
      {"10.00", " 壹拾圆整 "},
      {"1100.00", " 壹仟壹佰圆整 "},
      {"10010.00", " 壹萬零壹拾圆整 "},
      {"100000.00", " 壹拾萬圆整 "},
      {"101000.00", " 壹拾萬壹仟圆整 "},
      {"1000000.00", " 壹佰萬圆整 "},
      {"12345.67", " 壹萬贰仟叁佰肆拾伍圆陆角 柒分 "},
      {"1005.30", " 壹仟零伍圆叁角 零分 "},
      {"20000.05", " 贰萬圆零角 伍分 "},
      {"5.20", " 伍圆贰角 零分 "},
      {"0.50", "  伍角 零分 "},
      {"0.00", "  整 "},
      // An all-zero ten-thousands group writes no 萬 after 億.
      {"100000000.00", " 壹億圆整 "},
      {"100000001.00", " 壹億零壹圆整 "},
      {"100010000.00", " 壹億零壹萬圆整 "},
      {"1000000000000.00", " 壹萬億圆整 "},
      // Sixteen integer digits are the most that convert.
      {"1000000000000000.00", " 壹仟萬億圆整 "},
      // Written with two decimals first, rounded half away from zero.
      {"100", " 壹佰圆整 "},
      {"1.5", " 壹圆伍角 零分 "},
      {"9.999", " 壹拾圆整 "},
      {"0.125", "  壹角 叁分 "},
      {"2.675", " 贰圆陆角 捌分 "},
      // Not a number: nothing, and no message.
      {"", ""},
      {"abc", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(modpubvar::AmountToChineseCapitals(*app, c.amount), c.capitals)
        << "amount '" << c.amount << "'";
  }
  EXPECT_TRUE(host.Messages().empty());
}

TEST_F(ChineseCapitals, RefusesMoreThanSixteenIntegerDigits) {
  const char* tooLarge[] = {"10000000000000000.00", "12345678901234567", "00000000000000001.5"};
  for (const char* amount : tooLarge) {
    SCOPED_TRACE(amount);
    host.ClearRecords();
    EXPECT_EQ(modpubvar::AmountToChineseCapitals(*app, amount), "");
    ASSERT_EQ(host.Messages().size(), 1u);
    const auto& box = host.Messages()[0];
    EXPECT_EQ(box.prompt, "数目太大，无法换算！请输入一亿亿以下的数字 ");
    EXPECT_EQ(box.title, "错误提示 ");
    EXPECT_EQ(box.icon, ui::MsgIcon::Information);
    EXPECT_EQ(box.buttons, ui::MsgButtons::OK);
  }
}

}  // namespace
