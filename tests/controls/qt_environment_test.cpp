// The Qt application of the whole view test program: created before the first test and destroyed
// after the last one (the tests run on the offscreen platform), and set up as the program sets up
// its own. A test program of Qt widgets needs exactly one; it is made here only when none exists
// yet.
#include <gtest/gtest.h>
#include <QApplication>

#include <memory>

#include "ui/window_application.h"

namespace kesh::test {
namespace {

class QtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (QApplication::instance() != nullptr) return;
    application_ = std::make_unique<QApplication>(argc_, argv_);
    PrepareWindowApplication();  // as the program does
  }
  void TearDown() override { application_.reset(); }

 private:
  int argc_ = 1;
  char name_[16] = "kesh_view_tests";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> application_;
};

[[maybe_unused]] ::testing::Environment* const kQtEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace
}  // namespace kesh::test

// Fontconfig keeps some of what it parses and what Qt hands it for the application's own fonts
// until the process ends; the leak checker of the sanitizer build is told so.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
