#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/Driver.h"
#include "platform/ui/Ui.h"
#include "ui/DemoForm.h"

namespace kvx::ui::demo {

// A context on a manual clock, answered by a driver, with the demo form shown.
class UiFixture : public ::testing::Test {
 protected:
  UiFixture() : clockOwned(new ManualClock), clock(*clockOwned), ui(std::unique_ptr<Clock>(clockOwned)), driver(ui) {}
  void TearDown() override { EXPECT_TRUE(driver.Errors().empty()) << driver.Errors().front(); }
  DemoForm& ShowDemo() {
    DemoForm& f = ui.Get<DemoForm>();
    f.Show();
    ui.DoEvents();
    f.Events.clear();
    return f;
  }
  ManualClock* clockOwned;
  ManualClock& clock;
  UiContext ui;
  Driver driver;
};

}  // namespace kvx::ui::demo
