#pragma once
// A main sheet filled row by row with the few cells a project-level pass
// reads; amounts are set directly, as the costing pass would leave them.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/app.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/scripted_host.h"

struct SheetRow {
  std::string part = {}, item = {}, section = {}, name = {}, quotaNo = {}, quantity = {},
              rowId = {}, adjust = {}, amount = {};
  std::string setting = {};  // column 23
};

class CalcSheetFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    app_ = std::make_unique<App>(host_);
    ApplyStartupDefaults(app_->pub);
    sheet().SetCols(MainSheet::ColumnCount);
    sheet().SetRows(1);
  }

  App& app() { return *app_; }
  ModPubVar& pub() { return app_->pub; }
  ui::Grid& sheet() { return app_->MainSheet(); }
  std::string Cell(int r, int c) { return sheet().TextMatrix(r, c); }
  std::string Amount(int r) { return Cell(r, MainSheet::Amount); }

  // Appends the row and returns its index.
  int Add(const SheetRow& row) {
    ui::Grid& g = sheet();
    const int r = g.Rows();
    g.SetRows(r + 1);
    g.SetTextMatrix(r, MainSheet::PartNo, row.part);
    g.SetTextMatrix(r, MainSheet::ItemNo, row.item);
    g.SetTextMatrix(r, MainSheet::SectionNo, row.section);
    g.SetTextMatrix(r, MainSheet::Name, row.name);
    g.SetTextMatrix(r, MainSheet::QuotaNo, row.quotaNo);
    g.SetTextMatrix(r, MainSheet::Quantity, row.quantity);
    g.SetTextMatrix(r, MainSheet::RowId, row.rowId);
    g.SetTextMatrix(r, MainSheet::AdjustState, row.adjust);
    g.SetTextMatrix(r, MainSheet::Amount, row.amount);
    g.SetTextMatrix(r, MainSheet::QuotaData, row.setting);
    return r;
  }
  // A quota row of the given amount, added by users (RowId above the presets).
  int Quota(const std::string& amount, const std::string& quotaNo = "10001") {
    return Add({"", "", "", "定额", quotaNo, "", std::to_string(nextId_++), "", amount});
  }

  ui::ScriptedHost host_;
  std::unique_ptr<App> app_;
  int nextId_ = 200;
};
